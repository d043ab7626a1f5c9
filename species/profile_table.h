/*
 * Lists every species' draw number, sheet and option-button names, base attribute pips and move,
 * one row each. Row order matters: speciesProfile reads a species at its enum value minus one.
 * speciesRowsFollowDrawNumbers makes the build fail unless each row's draw number equals its
 * position plus one and its enum value equals that draw number. The Rodian row, for example, sits
 * at index 0 with draw number 1 and base pips 9 + 5 + 5 + 6 + 8 + 3 = 36. The size assertion ties
 * the table to speciesCount, so adding a species means adding both an enum member and a row.
 */
#pragma once

#include "species/profiles.h"

#include <iterator>

namespace korvessa {

// One row per species in the order of its draw number. Base pips are Dexterity, Knowledge,
// Mechanical, Perception, Strength, Technical; most species total 36 pips (12 dice), the
// Gamorian and the Twi´lek 33.
// clang-format off
inline constexpr SpeciesProfile speciesTable[] {
    {.species = Species::Rodian, .drawNumber = 1, .sheetName = "Rodian", .optionButton = "rodian", .basePips = {{9, 5, 5, 6, 8, 3}}, .move = 10},
    {.species = Species::Gamorian, .drawNumber = 2, .sheetName = "Gamorian", .optionButton = "Gamorian", .basePips = {{6, 3, 3, 6, 12, 3}}, .move = 7},
    {.species = Species::Ithorian, .drawNumber = 3, .sheetName = "Ithorian", .optionButton = "ithorian", .basePips = {{6, 8, 4, 7, 6, 5}}, .move = 10},
    {.species = Species::MonCalamari, .drawNumber = 4, .sheetName = "Mon Calamari", .optionButton = "moncalamari", .basePips = {{6, 6, 7, 4, 6, 7}}, .move = 9},
    {.species = Species::Sullustan, .drawNumber = 5, .sheetName = "Sullustan", .optionButton = "sullustan", .basePips = {{6, 4, 9, 6, 6, 5}}, .move = 10},
    // The mark in the name is the acute accent U+00B4, not an apostrophe.
    {.species = Species::Twilek, .drawNumber = 6, .sheetName = "Twi\u00B4lek", .optionButton = "twi\u00B4lek", .basePips = {{6, 6, 5, 7, 6, 3}}, .move = 10},
    {.species = Species::Wookiee, .drawNumber = 7, .sheetName = "Wookiee", .optionButton = "wookiee", .basePips = {{6, 3, 6, 3, 13, 5}}, .move = 11},
    {.species = Species::Aqualish, .drawNumber = 8, .sheetName = "Aqualish", .optionButton = "aqualish", .basePips = {{6, 5, 6, 6, 8, 5}}, .move = 9},
    {.species = Species::Barabel, .drawNumber = 9, .sheetName = "Barabel", .optionButton = "barabel", .basePips = {{6, 4, 5, 7, 10, 4}}, .move = 11},
    {.species = Species::Duros, .drawNumber = 10, .sheetName = "Duros", .optionButton = "duros", .basePips = {{6, 5, 9, 5, 5, 6}}, .move = 10},
    {.species = Species::Verpine, .drawNumber = 11, .sheetName = "Verpine", .optionButton = "verpine", .basePips = {{5, 5, 6, 5, 5, 10}}, .move = 10},
    {.species = Species::Devaronian, .drawNumber = 12, .sheetName = "Devaronian", .optionButton = "devaronian", .basePips = {{6, 6, 5, 8, 6, 5}}, .move = 8},
    {.species = Species::Bith, .drawNumber = 13, .sheetName = "Bith", .optionButton = "bith", .basePips = {{4, 7, 7, 7, 4, 7}}, .move = 5},
    {.species = Species::Givin, .drawNumber = 14, .sheetName = "Givin", .optionButton = "givin", .basePips = {{3, 6, 9, 3, 5, 10}}, .move = 8},
    {.species = Species::Gran, .drawNumber = 15, .sheetName = "Gran", .optionButton = "gran", .basePips = {{7, 4, 5, 9, 7, 4}}, .move = 10},
    {.species = Species::Quarren, .drawNumber = 16, .sheetName = "Quarren", .optionButton = "quarren", .basePips = {{8, 3, 9, 3, 4, 9}}, .move = 9},
    {.species = Species::Weequay, .drawNumber = 17, .sheetName = "Weequay", .optionButton = "weequay", .basePips = {{6, 4, 6, 5, 10, 5}}, .move = 10},
    {.species = Species::Human, .drawNumber = 18, .sheetName = "Human", .optionButton = "human", .basePips = {{6, 6, 6, 6, 6, 6}}, .move = 10},
};
// clang-format on
static_assert(std::size(speciesTable) == speciesCount);

constexpr bool speciesRowsFollowDrawNumbers() {
    for (int index = 0; index < speciesCount; ++index) {
        const auto& row = speciesTable[index];
        // Both the stored draw number and the enum's own value must equal the 1-based position, so
        // moving a row or reordering the enum breaks the build.
        if (row.drawNumber != index + 1 || static_cast<int>(row.species) != row.drawNumber) {
            return false;
        }
    }
    return true;
}
static_assert(speciesRowsFollowDrawNumbers());

} // namespace korvessa
