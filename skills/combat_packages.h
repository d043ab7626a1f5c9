#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four combat packages, each row a skill of the package named in it. Packages 2 and 4
// hold the same skills but stay apart, since the equipment differs between them.
// clang-format off
inline constexpr SkillEntry combatPackages[] {
    {.package = 1, .literal = " Melee combat ", .governedBy = Attribute::Dexterity},
    {.package = 1, .literal = " Melee parry ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Blaster ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Dodge ", .governedBy = Attribute::Dexterity},
    {.package = 3, .literal = " Brawling ", .governedBy = Attribute::Strength},
    {.package = 3, .literal = " Brawling parry ", .governedBy = Attribute::Dexterity},
    {.package = 3, .literal = " Blaster ", .governedBy = Attribute::Dexterity},
    {.package = 3, .literal = " Dodge ", .governedBy = Attribute::Dexterity},
    {.package = 4, .literal = " Blaster ", .governedBy = Attribute::Dexterity},
    {.package = 4, .literal = " Dodge ", .governedBy = Attribute::Dexterity},
};
// clang-format on
static_assert(std::size(combatPackages) == 10);
static_assert(wellFormedPackages(combatPackages));

} // namespace korvessa
