#pragma once

#include "engine/attribute.h"
#include "engine/character_type.h"
#include "engine/enum_array.h"
#include "species/profiles.h"

#include <cstdint>

namespace korvessa {

// Experience level, 1 ("Trained") to 6 ("Major hero/villan"). Never written on the sheet.
using ExperienceLevel = int;
inline constexpr ExperienceLevel lowestLevel = 1;
inline constexpr ExperienceLevel highestLevel = 6;

// The skill categories in the order in which their skills stand on the skills line.
enum class SkillCategory : std::uint8_t {
    HeavyWeapons,
    Combat,
    Underworld,
    Starship,
    Repair,
    Knowledge,
    Wilderness,
    Force,
    Medicine,
};
inline constexpr std::size_t skillCategoryCount = 9;

using CategoryValues = EnumArray<SkillCategory, int, skillCategoryCount>;

// The working state of one character. A fresh record, every number 0, starts each
// character, so nothing passes from one character to the next.
struct CharacterRecord {
    ExperienceLevel level = 0;
    Species species = Species::Human;
    CharacterType characterType = CharacterType::BountyhunterOutlaw;
    AttributePips attributePips {};
    int move = 0;
    CategoryValues categoryWeight {}; // 0 when the type lacks the category
    CategoryValues skillVariant {};   // package drawn; 0 when none was drawn or it is not kept
    int furtherSkillRoll = 0;
    std::int16_t creditsAmount = 0;
};

} // namespace korvessa
