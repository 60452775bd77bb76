// Messages on standard error, composed and written in one place.
#include "messages.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace sudoku {

// The messageDe functions and messageErreur only build a line, its newline included. signalerDe
// and signalerErreur build one the same way and pass it to signaler, which sends it to stderr in a
// single fwrite and adds nothing.
void signaler(std::string_view lignes) {
    std::fwrite(lignes.data(), 1, lignes.size(), stderr);
}

std::string messageDe(const char* programme, std::string_view texte) {
    std::string message = programme;
    message += ": ";
    message += texte;
    message += '\n';
    return message;
}

std::string messageDeLigne(std::string_view nom, long ligne, std::string_view raison,
                           long colonne) {
    std::string message(nom);
    message += ':';
    message += std::to_string(ligne);
    if (colonne > 0) {
        message += ':';
        message += std::to_string(colonne);
    }
    message += ": ";
    message += raison;
    message += '\n';
    return message;
}

// Taking the code as a parameter lets a caller save errno before a cleanup call overwrites it.
std::string messageErreur(const char* programme, std::string_view nom, int code) {
    return std::string(programme) + ": " + std::string(nom) + ": " + std::strerror(code) + "\n";
}

void signalerDe(const char* programme, std::string_view texte) {
    signaler(messageDe(programme, texte));
}

// Reads errno on entry, so call it before anything else that may set errno.
void signalerErreur(const char* programme, std::string_view nom) {
    signaler(messageErreur(programme, nom, errno));
}

}  // namespace sudoku
