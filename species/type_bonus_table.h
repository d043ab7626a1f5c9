#pragma once

#include "engine/character_record.h"

#include <array>
#include <iterator>

namespace korvessa {

// For each type, in the order of its draw number, the attribute that levels 3, 4, 5 and 6
// each raise by a drawn 0 to 4 pips; a level raises its own and all lower levels' attributes.
struct TypeBonus {
    CharacterType type;
    std::array<Attribute, 4> raisedFromLevel3;
};

// clang-format off
inline constexpr TypeBonus typeBonusTable[] {
    {.type = CharacterType::BountyhunterOutlaw, .raisedFromLevel3 = {Attribute::Dexterity, Attribute::Strength, Attribute::Perception, Attribute::Mechanical}},
    {.type = CharacterType::Forceuser, .raisedFromLevel3 = {Attribute::Dexterity, Attribute::Knowledge, Attribute::Perception, Attribute::Mechanical}},
    {.type = CharacterType::Mechanic, .raisedFromLevel3 = {Attribute::Technical, Attribute::Mechanical, Attribute::Dexterity, Attribute::Knowledge}},
    {.type = CharacterType::Merchant, .raisedFromLevel3 = {Attribute::Perception, Attribute::Knowledge, Attribute::Mechanical, Attribute::Dexterity}},
    {.type = CharacterType::Pilot, .raisedFromLevel3 = {Attribute::Mechanical, Attribute::Technical, Attribute::Dexterity, Attribute::Perception}},
    {.type = CharacterType::Scout, .raisedFromLevel3 = {Attribute::Perception, Attribute::Dexterity, Attribute::Strength, Attribute::Mechanical}},
    {.type = CharacterType::SmugglerPirate, .raisedFromLevel3 = {Attribute::Mechanical, Attribute::Perception, Attribute::Dexterity, Attribute::Technical}},
    {.type = CharacterType::Soldier, .raisedFromLevel3 = {Attribute::Dexterity, Attribute::Strength, Attribute::Perception, Attribute::Mechanical}},
    {.type = CharacterType::ThiefAgent, .raisedFromLevel3 = {Attribute::Dexterity, Attribute::Perception, Attribute::Technical, Attribute::Mechanical}},
    {.type = CharacterType::Gambler, .raisedFromLevel3 = {Attribute::Perception, Attribute::Knowledge, Attribute::Dexterity, Attribute::Mechanical}},
    {.type = CharacterType::Doctor, .raisedFromLevel3 = {Attribute::Technical, Attribute::Knowledge, Attribute::Perception, Attribute::Dexterity}},
    {.type = CharacterType::Shaman, .raisedFromLevel3 = {Attribute::Dexterity, Attribute::Strength, Attribute::Perception, Attribute::Knowledge}},
    {.type = CharacterType::Savage, .raisedFromLevel3 = {Attribute::Dexterity, Attribute::Strength, Attribute::Perception, Attribute::Knowledge}},
};
// clang-format on
static_assert(std::size(typeBonusTable) == characterTypeCount);

// At levels 5 and 6 every attribute still at 6 pips or fewer catches up, in this order
// (Mechanical after Strength, unlike on the sheet).
inline constexpr Attribute catchUpOrder[] {Attribute::Dexterity,  Attribute::Knowledge,
                                           Attribute::Perception, Attribute::Strength,
                                           Attribute::Mechanical, Attribute::Technical};

} // namespace korvessa
