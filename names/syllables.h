#pragma once

#include <iterator>
#include <string_view>

namespace korvessa {

// A name word is one syllable of each table, numbered from 1 by the draws. The second
// table's entry 24 is empty, so some words are a first syllable alone.
inline constexpr std::string_view firstSyllable[] {
    "Drom", "Red", "Lo",  "Gen", "Don", "To",  "Ga",  "D",   "Arn", "Io",
    "Lon",  "Ser", "Ty",  "Ji",  "Mox", "Ti",  "An",  "Sy",  "Ya",  "Gat",
    "Tan",  "Kin", "Mor", "Qa",  "Gin", "Tor", "Gam", "Bom", "Vim", "Al",
};

inline constexpr std::string_view secondSyllable[] {
    "rall", "horn", "rask", "teos", "fonne", "pine", "bon", "la",    "dor",  "din",
    "mel",  "er",   "te",   "darr", "ell",   "unt",  "en",  "or",    "dall", "lan",
    "dif",  "ren",  "ton",  "",     "in",    "ark",  "dov", "tonne", "tor",  "n",
};

static_assert(std::size(firstSyllable) == 30);
static_assert(std::size(secondSyllable) == 30);

} // namespace korvessa
