// stub
#include "crayon.hpp"
namespace sudoku::echelle {}
namespace sudoku::echelle {
bool chercherChaine(const Crayon&, Pas&) {
    return false;
}
}  // namespace sudoku::echelle
