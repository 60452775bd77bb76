// stub
#include "crayon.hpp"
namespace sudoku::echelle {}
namespace sudoku::echelle {
bool chercherNu(int, const Crayon&, Pas&) {
    return false;
}
bool chercherCache(int, const Crayon&, Pas&) {
    return false;
}
}  // namespace sudoku::echelle
