// Names and bytes in words, for messages.
#include "noms.hpp"

#include "formats.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

constexpr unsigned char kPremierVisible = 0x21;
constexpr unsigned char kDernierVisible = 0x7E;

std::string octetEnHexa(unsigned char octet, const char* format) {
    std::array<char, 16> texte{};
    std::snprintf(texte.data(), texte.size(), format, octet);
    return texte.data();
}

}  // namespace

std::string nomAffichable(std::string_view nom) {
    std::string texte;
    for (const char ch : nom) {
        const auto octet = static_cast<unsigned char>(ch);
        switch (octet) {
        case '\n': texte += "\\n"; break;
        case '\t': texte += "\\t"; break;
        case '\r': texte += "\\r"; break;
        default:
            texte +=
                octet < ' ' || octet == 0x7F ? octetEnHexa(octet, "\\x%02X") : std::string(1, ch);
        }
    }
    return texte;
}

std::string decrireOctet(std::string_view depuis) {
    if (depuis.starts_with(kMarqueUtf8)) {
        return "a UTF-8 byte-order mark";
    }
    const auto octet = static_cast<unsigned char>(depuis.empty() ? '\0' : depuis.front());
    if (octet == '\'') {
        return "the quote \"'\"";
    }
    if (octet >= kPremierVisible && octet <= kDernierVisible) {
        return std::string("'") + static_cast<char>(octet) + "'";
    }
    return octetEnHexa(octet, "the byte 0x%02X");
}

}  // namespace sudoku
