#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four starship packages, each row a skill of the package named in it. Rows of one
// package stand together and are written in table order.
// clang-format off
inline constexpr SkillEntry starshipPackages[] {
    {.package = 1, .literal = " Space transports ", .governedBy = Attribute::Mechanical},
    {.package = 1, .literal = " Astrogation ", .governedBy = Attribute::Mechanical},
    {.package = 1, .literal = " Sensors ", .governedBy = Attribute::Mechanical},
    {.package = 2, .literal = " Starfighter piloting ", .governedBy = Attribute::Mechanical},
    {.package = 2, .literal = " Starship gunnery ", .governedBy = Attribute::Mechanical},
    {.package = 2, .literal = " Starship shields ", .governedBy = Attribute::Mechanical},
    {.package = 3, .literal = " Astrogation ", .governedBy = Attribute::Mechanical},
    {.package = 3, .literal = " Starfighter piloting ", .governedBy = Attribute::Mechanical},
    {.package = 3, .literal = " Starship shields ", .governedBy = Attribute::Mechanical},
    {.package = 3, .literal = " Starship gunnery ", .governedBy = Attribute::Mechanical},
    {.package = 4, .literal = " Astrogation ", .governedBy = Attribute::Mechanical},
    {.package = 4, .literal = " Starfighter piloting ", .governedBy = Attribute::Mechanical},
    {.package = 4, .literal = " Starship gunnery ", .governedBy = Attribute::Mechanical},
    {.package = 4, .literal = " Space transports ", .governedBy = Attribute::Mechanical},
    {.package = 4, .literal = " Planetary systems ", .governedBy = Attribute::Knowledge},
};
// clang-format on
static_assert(std::size(starshipPackages) == 15);
static_assert(wellFormedPackages(starshipPackages));

} // namespace korvessa
