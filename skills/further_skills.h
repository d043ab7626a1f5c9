#pragma once

#include "skills/skill_entry.h"

#include <iterator>

namespace korvessa {

// The one further skill every character has, picked by a roll of 1 to 10: the row with that
// roll. The equipment stage reads the same roll, so the numbering is part of the data.
struct FurtherSkill {
    int roll;
    std::string_view literal;
    Attribute governedBy;
};

// clang-format off
inline constexpr FurtherSkill furtherSkills[] {
    {.roll = 1, .literal = " Gambling ", .governedBy = Attribute::Perception},
    {.roll = 2, .literal = " First aid ", .governedBy = Attribute::Technical},
    {.roll = 3, .literal = " Communications ", .governedBy = Attribute::Mechanical},
    {.roll = 4, .literal = " Repulsorlift opr. ", .governedBy = Attribute::Mechanical},
    {.roll = 5, .literal = " Swoop opr. ", .governedBy = Attribute::Mechanical},
    {.roll = 6, .literal = " Law enforcement ", .governedBy = Attribute::Knowledge},
    {.roll = 7, .literal = " Swimming ", .governedBy = Attribute::Strength},
    {.roll = 8, .literal = " Running ", .governedBy = Attribute::Dexterity},
    {.roll = 9, .literal = " Willpower ", .governedBy = Attribute::Knowledge},
    {.roll = 10, .literal = " Stamina ", .governedBy = Attribute::Strength},
};
// clang-format on
static_assert(std::size(furtherSkills) == 10);

constexpr bool furtherRowsFollowRolls() {
    for (std::size_t index = 0; index < std::size(furtherSkills); ++index) {
        if (static_cast<std::size_t>(furtherSkills[index].roll) != index + 1 ||
            !blankFramed(furtherSkills[index].literal)) {
            return false;
        }
    }
    return true;
}
static_assert(furtherRowsFollowRolls());

} // namespace korvessa
