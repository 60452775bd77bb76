// The ladder's stages and rules as the command line names them, in English,
// one table each, and the words of --help that say what each stage holds,
// shared by every companion that takes --rules.
#pragma once

#include "echelle.hpp"

#include <array>
#include <string>
#include <string_view>

namespace sudoku {

// By Etage.
inline constexpr std::array<std::string_view, kNbEtages> kNomsDesEtages = {
    "singles", "intersections", "subsets", "fish", "wings", "chains"};

// By Technique, which is the rank.
inline constexpr std::array<std::string_view, kNbTechniques> kNomsDesRegles = {
    "naked-single", "hidden-single", "pointing",         "claiming",  "naked-pair",
    "x-wing",       "hidden-pair",   "naked-triple",     "swordfish", "hidden-triple",
    "xy-wing",      "xyz-wing",      "naked-quad",       "jellyfish", "hidden-quad",
    "x-chain",      "xy-chain",      "alternating-chain"};

// What each stage holds, for --help: a literal, so that each usage text
// stays one (and the man page, made from it, says the same).
#define SUDOKU_AIDE_ETAGES                                                                         \
    "Stages, each holding the rules of the ones before it:\n"                                      \
    "  singles        naked-single, hidden-single: the two rules of sudoku\n"                      \
    "  intersections  pointing (a digit's places in a box all in one row or\n"                     \
    "                 column), claiming (in a row or column all in one box)\n"                     \
    "  subsets        naked-pair, naked-triple, naked-quad, hidden-pair,\n"                        \
    "                 hidden-triple, hidden-quad, in rows, columns and boxes\n"                    \
    "  fish           x-wing, swordfish, jellyfish, rows over columns and\n"                       \
    "                 columns over rows\n"                                                         \
    "  wings          xy-wing, xyz-wing\n"                                                         \
    "  chains         x-chain (one digit), xy-chain, alternating-chain (the\n"                     \
    "                 two mixed), of any length\n"                                                 \
    "At each step the simplest rule that finds something, in this rank:\n"                         \
    "naked-single, hidden-single, pointing, claiming, naked-pair, x-wing,\n"                       \
    "hidden-pair, naked-triple, swordfish, hidden-triple, xy-wing, xyz-wing,\n"                    \
    "naked-quad, jellyfish, hidden-quad, then the chains, shortest first\n"                        \
    "(x-chain, xy-chain, alternating-chain). No rule guesses, nor assumes\n"                       \
    "that the puzzle has one solution.\n"

constexpr std::string_view nomDe(Etage etage) {
    return kNomsDesEtages[static_cast<std::size_t>(etage)];
}
constexpr std::string_view nomDe(Technique t) {
    return kNomsDesRegles[static_cast<std::size_t>(t)];
}

// The stage or the rule named `nom`, exactly; false if none is.
bool lireNom(std::string_view nom, Etage& etage);
bool lireNom(std::string_view nom, Technique& t);

// The message for an unknown name given to `option`, without the
// program's name: "--rules takes a stage among singles, ... and chains,
// not 'NOM' (see --help)".
std::string refusDEtage(std::string_view option, std::string_view nom);
std::string refusDeRegle(std::string_view option, std::string_view nom);

}  // namespace sudoku
