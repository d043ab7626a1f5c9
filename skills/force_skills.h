#pragma once

#include "skills/skill_entry.h"

#include <iterator>
#include <optional>

namespace korvessa {

// The Force skills in the order written. Each opens up at an experience level and stays open
// above it. A rating is weight x level plus either the pips of the governing attribute or a
// small drawn penalty; the penalty is drawn after the skill's name is written.
struct ForceSkill {
    std::string_view literal;
    int fromLevel;
    EntryCondition condition = EntryCondition::Always;
    std::optional<Attribute> governedBy = std::nullopt;
    std::optional<DrawRange> drawnOffset = std::nullopt;
};

// clang-format off
inline constexpr ForceSkill forceSkills[] {
    {.literal = " Sense ", .fromLevel = 1, .drawnOffset = DrawRange {.low = -1, .high = 0}},
    {.literal = " Lightsaber ", .fromLevel = 2, .condition = EntryCondition::NotShaman, .governedBy = Attribute::Dexterity},
    {.literal = " Control ", .fromLevel = 3, .drawnOffset = DrawRange {.low = -2, .high = 0}},
    {.literal = " Scholar: jedi lore ", .fromLevel = 3, .governedBy = Attribute::Knowledge},
    {.literal = " Lightsaber repair ", .fromLevel = 3, .governedBy = Attribute::Technical},
    {.literal = " Alter ", .fromLevel = 4, .drawnOffset = DrawRange {.low = -3, .high = -1}},
    {.literal = " Lightsaber construction ", .fromLevel = 5, .governedBy = Attribute::Technical},
};
// clang-format on
static_assert(std::size(forceSkills) == 7);

// Each row adds exactly one of an attribute and a drawn penalty, and levels never fall.
constexpr bool wellFormedForceSkills() {
    int level = 1;
    for (const ForceSkill& skill : forceSkills) {
        if (skill.governedBy.has_value() == skill.drawnOffset.has_value() ||
            skill.fromLevel < level || !blankFramed(skill.literal)) {
            return false;
        }
        level = skill.fromLevel;
    }
    return true;
}
static_assert(wellFormedForceSkills());

} // namespace korvessa
