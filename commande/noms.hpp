// Names and bytes as messages show them, on one line and unambiguous.
#pragma once

#include <string>
#include <string_view>

namespace sudoku {

// `nom` as a message shows it on one line: every control byte written as
// \n, \t, \r or \xHH, everything else, UTF-8 included, kept.
std::string nomAffichable(std::string_view nom);

// The byte at the start of `depuis` in words: 'x' when it is visible, the
// quote "'" for the quote, "the byte 0xHH" otherwise, and "a UTF-8
// byte-order mark" for the three bytes EF BB BF.
std::string decrireOctet(std::string_view depuis);

// The same in French, for the page: « x », l’apostrophe « ' », l’octet
// 0xHH, une marque d’ordre des octets UTF-8.
std::string decrireOctetEnFrancais(std::string_view depuis);

}  // namespace sudoku
