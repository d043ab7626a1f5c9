#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four repair packages, each row a skill of the package named in it, written in table
// order. Every repair skill rests on Technical.
// clang-format off
inline constexpr SkillEntry repairPackages[] {
    {.package = 1, .literal = " Armor repair ", .governedBy = Attribute::Technical},
    {.package = 1, .literal = " Blaster repair ", .governedBy = Attribute::Technical},
    {.package = 1, .literal = " Starship weapon repair ", .governedBy = Attribute::Technical},
    {.package = 2, .literal = " Droid repair ", .governedBy = Attribute::Technical},
    {.package = 2, .literal = " Droid programming ", .governedBy = Attribute::Technical},
    {.package = 2, .literal = " Computer programming repair ", .governedBy = Attribute::Technical},
    {.package = 3, .literal = " Capital starship repair ", .governedBy = Attribute::Technical},
    {.package = 3, .literal = " Space transports repair ", .governedBy = Attribute::Technical},
    {.package = 3, .literal = " Starfighter repair ", .governedBy = Attribute::Technical},
    {.package = 4, .literal = " Droid repair ", .governedBy = Attribute::Technical},
    {.package = 4, .literal = " Ground vehicle repair ", .governedBy = Attribute::Technical},
    {.package = 4, .literal = " Repulsorlift repair ", .governedBy = Attribute::Technical},
};
// clang-format on
static_assert(std::size(repairPackages) == 12);
static_assert(wellFormedPackages(repairPackages));

} // namespace korvessa
