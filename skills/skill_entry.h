#pragma once

#include "engine/attribute.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace korvessa {

// Skills of a package category are drawn as one of this many numbered packages.
inline constexpr int packageCount = 4;

// When a skill is written, beyond its category and package being the character's.
enum class EntryCondition {
    Always,
    NotScout,          // a scout leaves the skill out
    NotShaman,         // a shaman leaves the skill out
    WithoutUnderworld, // only for a character with no Underworld weight
};

// How a rating in pips is shown.
enum class DiceForm {
    DiceCode,  // whole dice and the remaining pips: 4D+1
    WholeDice, // rounded to the nearest die: 4D
};

// The bounds of a draw, both included.
struct DrawRange {
    int low;
    int high;
};

// One row of a package table: the package it belongs to, the skill as shown on the sheet and
// the attribute whose pips its rating starts from.
struct SkillEntry {
    int package;
    std::string_view literal; // shown as written, blanks included
    Attribute governedBy;
    EntryCondition condition = EntryCondition::Always;
};

// A package: its rows in the order they are written.
using SkillPackage = std::span<const SkillEntry>;

// The rows of one package number; a table keeps each package's rows together.
constexpr SkillPackage packageSkills(std::span<const SkillEntry> table, int package) {
    std::size_t first = 0;
    while (first < table.size() && table[first].package != package) {
        ++first;
    }
    std::size_t last = first;
    while (last < table.size() && table[last].package == package) {
        ++last;
    }
    return table.subspan(first, last - first);
}

// Skills stand side by side on one line, parted only by their own blanks: one before the
// name and one after it, never two.
constexpr bool blankFramed(std::string_view literal) {
    return literal.size() >= 3 && literal.front() == ' ' && literal.back() == ' ' &&
           literal[1] != ' ' && literal[literal.size() - 2] != ' ';
}

// Each of the four packages is present, numbered 1 to 4 in order, and every literal is
// framed by single blanks.
constexpr bool wellFormedPackages(std::span<const SkillEntry> table) {
    int expected = 1;
    for (const SkillEntry& entry : table) {
        if (entry.package == expected + 1) {
            ++expected;
        }
        if (entry.package != expected || !blankFramed(entry.literal)) {
            return false;
        }
    }
    return expected == packageCount;
}

} // namespace korvessa
