// stub
#include "crayon.hpp"
namespace sudoku::echelle {}
namespace sudoku::echelle {
bool chercherXYWing(const Crayon&, Pas&) {
    return false;
}
bool chercherXYZWing(const Crayon&, Pas&) {
    return false;
}
}  // namespace sudoku::echelle
