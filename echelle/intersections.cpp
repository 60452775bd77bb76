// stub
#include "crayon.hpp"
namespace sudoku::echelle {}
namespace sudoku::echelle {
bool chercherPointage(const Crayon&, Pas&) {
    return false;
}
bool chercherReduction(const Crayon&, Pas&) {
    return false;
}
}  // namespace sudoku::echelle
