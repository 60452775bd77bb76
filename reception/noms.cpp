// Names on one line, for messages.
#include "noms.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

std::string nomAffichable(std::string_view nom) {
    // DEL, a control byte as those below the space are.
    constexpr unsigned char kEffacement = 0x7F;
    std::string texte;
    for (const char ch : nom) {
        const auto octet = static_cast<unsigned char>(ch);
        switch (octet) {
        case '\n': texte += "\\n"; break;
        case '\t': texte += "\\t"; break;
        case '\r': texte += "\\r"; break;
        default:
            if (octet < ' ' || octet == kEffacement) {
                std::array<char, 8> hexa{};
                std::snprintf(hexa.data(), hexa.size(), "\\x%02X", octet);
                texte += hexa.data();
            } else {
                texte += ch;
            }
        }
    }
    return texte;
}

}  // namespace sudoku
