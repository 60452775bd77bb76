// A stream closed when it goes out of scope.
#pragma once

#include <cstdio>
#include <memory>

namespace sudoku {

struct CloreFichier {
    void operator()(std::FILE* flux) const { std::fclose(flux); }
};
using Fichier = std::unique_ptr<std::FILE, CloreFichier>;

}  // namespace sudoku
