// Names and bytes in words, for messages.
#include "noms.hpp"

#include "formats.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

// Turns raw bytes into text fit for a message. nomAffichable goes through a whole name and escapes
// its control bytes, while the two decrireOctet functions word only what stands at the start of
// their input. Both of these share decrire and differ just in the MotsDOctet table they give it.
constexpr unsigned char kPremierVisible = 0x21;
constexpr unsigned char kDernierVisible = 0x7E;

// The format must take exactly one integer. The longest result, the French one, is 14 bytes in
// UTF-8 plus the final null, so it fits in 16; snprintf would cut a longer one.
std::string octetEnHexa(unsigned char octet, const char* format) {
    std::array<char, 16> texte{};
    std::snprintf(texte.data(), texte.size(), format, octet);
    return texte.data();
}

// The words of decrireOctet in one language.
struct MotsDOctet {
    const char* marque;  // a byte-order mark
    const char* apostrophe;
    const char* ouvrant;  // around a visible byte
    const char* fermant;
    const char* autre;  // the format of any other byte
};

constexpr MotsDOctet kEnAnglais = {"a UTF-8 byte-order mark", "the quote \"'\"", "'", "'",
                                   "the byte 0x%02X"};
constexpr MotsDOctet kEnFrancais = {"une marque d’ordre des octets UTF-8", "l’apostrophe « ' »",
                                    "« ", " »", "l’octet 0x%02X"};

std::string decrire(std::string_view depuis, const MotsDOctet& mots) {
    if (depuis.starts_with(kMarqueUtf8)) {
        return mots.marque;
    }
    // Empty input is described as byte 0x00, since front() needs at least one character.
    const auto octet = static_cast<unsigned char>(depuis.empty() ? '\0' : depuis.front());
    // Comes before the visible range, which holds the quote too and would give three quotes in a
    // row.
    if (octet == '\'') {
        return mots.apostrophe;
    }
    if (octet >= kPremierVisible && octet <= kDernierVisible) {
        return mots.ouvrant + std::string(1, static_cast<char>(octet)) + mots.fermant;
    }
    return octetEnHexa(octet, mots.autre);
}

}  // namespace

std::string nomAffichable(std::string_view nom) {
    std::string texte;
    for (const char ch : nom) {
        // Where char is signed, UTF-8 bytes would be negative, compare below the space and be
        // escaped.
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
    return decrire(depuis, kEnAnglais);
}

std::string decrireOctetEnFrancais(std::string_view depuis) {
    return decrire(depuis, kEnFrancais);
}

}  // namespace sudoku
