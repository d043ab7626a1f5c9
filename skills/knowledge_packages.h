#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The four packages of the knowledge category, each row a skill of the package named in it,
// written in table order. Every package has " Bargain ", the one that rests on Perception.
// clang-format off
inline constexpr SkillEntry knowledgePackages[] {
    {.package = 1, .literal = " Bargain ", .governedBy = Attribute::Perception},
    {.package = 1, .literal = " Buisiness ", .governedBy = Attribute::Knowledge},
    {.package = 1, .literal = " Value ", .governedBy = Attribute::Knowledge},
    {.package = 2, .literal = " Bargain ", .governedBy = Attribute::Perception},
    {.package = 2, .literal = " Alien species ", .governedBy = Attribute::Knowledge},
    {.package = 2, .literal = " Cultures ", .governedBy = Attribute::Knowledge},
    {.package = 2, .literal = " Languages ", .governedBy = Attribute::Knowledge},
    {.package = 3, .literal = " Alien species ", .governedBy = Attribute::Knowledge},
    {.package = 3, .literal = " Bargain ", .governedBy = Attribute::Perception},
    {.package = 3, .literal = " Languages ", .governedBy = Attribute::Knowledge},
    {.package = 3, .literal = " Value ", .governedBy = Attribute::Knowledge},
    {.package = 4, .literal = " Cultures ", .governedBy = Attribute::Knowledge},
    {.package = 4, .literal = " Bargain ", .governedBy = Attribute::Perception},
    {.package = 4, .literal = " Value ", .governedBy = Attribute::Knowledge},
};
// clang-format on
static_assert(std::size(knowledgePackages) == 14);
static_assert(wellFormedPackages(knowledgePackages));

} // namespace korvessa
