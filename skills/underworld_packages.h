#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four underworld packages, each row a skill of the package named in it. Rows of one
// package stand together and are written in table order.
// clang-format off
inline constexpr SkillEntry underworldPackages[] {
    {.package = 1, .literal = " Con ", .governedBy = Attribute::Perception},
    {.package = 1, .literal = " Forgery ", .governedBy = Attribute::Perception},
    {.package = 1, .literal = " Hide ", .governedBy = Attribute::Perception},
    {.package = 2, .literal = " Pick pocket ", .governedBy = Attribute::Dexterity},
    {.package = 2, .literal = " Sneak ", .governedBy = Attribute::Perception},
    {.package = 2, .literal = " Streetwise ", .governedBy = Attribute::Knowledge},
    {.package = 2, .literal = " Climbing/Jumping ", .governedBy = Attribute::Strength},
    // "Investegation" is the game's own spelling.
    {.package = 3, .literal = " Investegation ", .governedBy = Attribute::Perception},
    {.package = 3, .literal = " Persuasion ", .governedBy = Attribute::Perception},
    {.package = 3, .literal = " Con ", .governedBy = Attribute::Perception},
    {.package = 4, .literal = " Sneak ", .governedBy = Attribute::Perception},
    {.package = 4, .literal = " Security ", .governedBy = Attribute::Technical},
    {.package = 4, .literal = " Climbing/Jumping ", .governedBy = Attribute::Strength},
};
// clang-format on
static_assert(std::size(underworldPackages) == 13);
static_assert(wellFormedPackages(underworldPackages));

} // namespace korvessa
