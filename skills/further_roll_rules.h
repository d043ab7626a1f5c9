#pragma once

#include "engine/character_type.h"
#include "skills/skill_entry.h"

#include <iterator>
#include <optional>

namespace korvessa {

// Types whose further skill is not simply the first roll of 1 to 10. The first roll is always
// made; then a type either rolls again in a narrower range (savages and shamans only learn the
// bodily skills from 7 up, a doctor never gambles and has its own first aid) or takes a fixed
// row with no further draw. The gambler's gambling is its trade, so it is rated level plus
// attribute plus a bonus instead of twice the level plus attribute like everyone else.
struct FurtherRollRule {
    CharacterType type;
    std::optional<DrawRange> reroll = std::nullopt;
    int fixedRoll = 0; // used when nothing is rerolled
    int levelFactor = 2;
    int bonus = 0;
};

inline constexpr int furtherSkillRollCount = 10;

// clang-format off
inline constexpr FurtherRollRule furtherRollRules[] {
    {.type = CharacterType::Gambler, .fixedRoll = 1, .levelFactor = 1, .bonus = 6},
    {.type = CharacterType::Doctor, .reroll = DrawRange {.low = 3, .high = 10}},
    {.type = CharacterType::Shaman, .reroll = DrawRange {.low = 7, .high = 10}},
    {.type = CharacterType::Savage, .reroll = DrawRange {.low = 7, .high = 10}},
};
// clang-format on
static_assert(std::size(furtherRollRules) == 4);

constexpr bool furtherRollRulesStayOnTheTable() {
    for (const FurtherRollRule& rule : furtherRollRules) {
        const bool inRange =
            rule.reroll ? rule.reroll->low >= 1 && rule.reroll->high <= furtherSkillRollCount &&
                              rule.reroll->low <= rule.reroll->high
                        : rule.fixedRoll >= 1 && rule.fixedRoll <= furtherSkillRollCount;
        if (!inRange) {
            return false;
        }
    }
    return true;
}
static_assert(furtherRollRulesStayOnTheTable());

// The type's rule; a type without a row keeps its first roll and the usual rating.
constexpr FurtherRollRule furtherRollRule(CharacterType type) {
    for (const FurtherRollRule& rule : furtherRollRules) {
        if (rule.type == type) {
            return rule;
        }
    }
    return {.type = type};
}

} // namespace korvessa
