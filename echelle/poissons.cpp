// stub
#include "crayon.hpp"
namespace sudoku::echelle {}
namespace sudoku::echelle {
bool chercherPoisson(int, const Crayon&, Pas&) {
    return false;
}
}  // namespace sudoku::echelle
