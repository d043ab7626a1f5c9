/*
 * Maps each character type to its weight in nine skill categories and turns a type's row into the
 * CategoryValues that writeSkills stores in the record. The lookup indexes rows directly by type
 * value minus one. weightRowsFollowTypes checks that order at compile time.
 */
#pragma once

#include "engine/character_record.h"

#include <iterator>

namespace korvessa {

// How strongly each type has each skill category, 1 to 4; a category left out is one the
// type does not have. Rows follow the types' draw numbers.
struct TypeWeights {
    CharacterType type;
    // Every weight defaults to 0, which writeSkills treats as a category the type lacks and skips
    // entirely.
    int heavyWeapons = 0;
    int combat = 0;
    int underworld = 0;
    int starship = 0;
    int repair = 0;
    int knowledge = 0;
    int wilderness = 0;
    int force = 0;
    int medicine = 0;
};

// clang-format off
inline constexpr TypeWeights weightTable[] {
    {.type = CharacterType::BountyhunterOutlaw, .heavyWeapons = 2, .combat = 3, .underworld = 1},
    {.type = CharacterType::Forceuser, .combat = 1, .force = 4},
    {.type = CharacterType::Mechanic, .combat = 1, .repair = 3, .knowledge = 2},
    {.type = CharacterType::Merchant, .combat = 1, .underworld = 1, .knowledge = 4},
    {.type = CharacterType::Pilot, .combat = 1, .starship = 3, .repair = 2},
    {.type = CharacterType::Scout, .combat = 3, .wilderness = 3},
    {.type = CharacterType::SmugglerPirate, .combat = 2, .underworld = 2, .starship = 2},
    {.type = CharacterType::Soldier, .heavyWeapons = 3, .combat = 2, .underworld = 1},
    {.type = CharacterType::ThiefAgent, .combat = 1, .underworld = 4, .knowledge = 1},
    {.type = CharacterType::Gambler, .combat = 1, .underworld = 3, .knowledge = 2},
    {.type = CharacterType::Doctor, .knowledge = 2, .medicine = 4},
    {.type = CharacterType::Shaman, .wilderness = 3, .force = 3},
    {.type = CharacterType::Savage, .wilderness = 4},
};
// clang-format on
static_assert(std::size(weightTable) == characterTypeCount);

// Returns false as soon as a row's type value is not its index plus one; the static_assert below
// turns that into a build error.
constexpr bool weightRowsFollowTypes() {
    for (std::size_t index = 0; index < std::size(weightTable); ++index) {
        if (static_cast<std::size_t>(weightTable[index].type) != index + 1) {
            return false;
        }
    }
    return true;
}
static_assert(weightRowsFollowTypes());

constexpr CategoryValues categoryWeights(CharacterType type) {
    const TypeWeights& row = weightTable[static_cast<std::size_t>(type) - 1];
    // Values go out in field order, heavyWeapons through medicine. For the Doctor, row 11 at index
    // 10, this gives {0, 0, 0, 0, 0, 2, 0, 0, 4}.
    return {{row.heavyWeapons, row.combat, row.underworld, row.starship, row.repair, row.knowledge,
             row.wilderness, row.force, row.medicine}};
}

} // namespace korvessa
