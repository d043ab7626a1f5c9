#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four heavy-weapons packages, each row a skill of the package named in it. Rows of one
// package stand together and are written in table order.
// clang-format off
inline constexpr SkillEntry heavyWeaponsPackages[] {
    {.package = 1, .literal = " Grenade ", .governedBy = Attribute::Dexterity},
    {.package = 1, .literal = " Demolition ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Missile weapons ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Intimidation ", .governedBy = Attribute::Knowledge},
    {.package = 3, .literal = " Blaster artillery ", .governedBy = Attribute::Dexterity},
    {.package = 3, .literal = " Flamethrower ", .governedBy = Attribute::Dexterity},
    {.package = 3, .literal = " Vehicle blasters ", .governedBy = Attribute::Dexterity},
    {.package = 3, .literal = " Walker operation ", .governedBy = Attribute::Mechanical},
    {.package = 4, .literal = " Intimidation ", .governedBy = Attribute::Knowledge},
    {.package = 4, .literal = " Grenade ", .governedBy = Attribute::Dexterity},
    {.package = 4, .literal = " Command ", .governedBy = Attribute::Perception},
};
// clang-format on
static_assert(std::size(heavyWeaponsPackages) == 11);
static_assert(wellFormedPackages(heavyWeaponsPackages));

} // namespace korvessa
