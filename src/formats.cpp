#include "formats.hpp"

long lireCases(std::FILE* flux, Grille& grille) {
    grille = Grille{};
    long cases = 0;
    for (int octet = std::fgetc(flux); octet != EOF; octet = std::fgetc(flux)) {
        const int valeur = valeurCase(octet);
        if (valeur < 0) {
            continue;
        }
        if (cases < kNbCases) {
            grille[cases / kCote][cases % kCote] = valeur;
        }
        ++cases;
    }
    return cases;
}
