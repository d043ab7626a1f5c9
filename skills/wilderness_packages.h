#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four wilderness packages, each row a skill of the package named in it, written in table
// order unless its condition fails. A scout fights with its own combat skills, so package 1
// gives it no melee pair; climbing is left out for a character that has underworld skills.
// clang-format off
inline constexpr SkillEntry wildernessPackages[] {
    {.package = 1, .literal = " Beast riding ", .governedBy = Attribute::Mechanical},
    {.package = 1, .literal = " Melee combat ", .governedBy = Attribute::Dexterity, .condition = EntryCondition::NotScout},
    {.package = 1, .literal = " Melee parry ", .governedBy = Attribute::Dexterity, .condition = EntryCondition::NotScout},
    {.package = 1, .literal = " Survival ", .governedBy = Attribute::Knowledge},
    {.package = 1, .literal = " Thrown weapons ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Beast riding ", .governedBy = Attribute::Mechanical},
    {.package = 2, .literal = " Bows ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Search: tracking ", .governedBy = Attribute::Perception},
    {.package = 2, .literal = " Brawling ", .governedBy = Attribute::Strength},
    {.package = 2, .literal = " Brawling parry ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Survival ", .governedBy = Attribute::Knowledge},
    {.package = 3, .literal = " Climbing/Jumping ", .governedBy = Attribute::Strength, .condition = EntryCondition::WithoutUnderworld},
    {.package = 3, .literal = " Search: tracking ", .governedBy = Attribute::Perception},
    {.package = 3, .literal = " Survival ", .governedBy = Attribute::Knowledge},
    {.package = 3, .literal = " Bows ", .governedBy = Attribute::Dexterity},
    {.package = 4, .literal = " Melee combat ", .governedBy = Attribute::Dexterity},
    {.package = 4, .literal = " Melee parry ", .governedBy = Attribute::Dexterity},
    {.package = 4, .literal = " Survival ", .governedBy = Attribute::Knowledge},
};
// clang-format on
static_assert(std::size(wildernessPackages) == 18);
static_assert(wellFormedPackages(wildernessPackages));

} // namespace korvessa
