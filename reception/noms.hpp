// Names as messages show them, on one line and unambiguous.
#pragma once

#include <string>
#include <string_view>

namespace sudoku {

// `nom` as a message shows it on one line: every control byte written as
// \n, \t, \r or \xHH, everything else, UTF-8 included, kept.
std::string nomAffichable(std::string_view nom);

}  // namespace sudoku
