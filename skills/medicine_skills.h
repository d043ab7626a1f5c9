#pragma once

#include "skills/skill_entry.h"

#include <iterator>
#include <optional>

namespace korvessa {

// Every medic knows first aid, rated from the level rather than the weight: level plus
// Technical plus a fixed 12 pips. It is written before the advanced variant is drawn.
struct FirstAidSkill {
    std::string_view literal;
    Attribute governedBy;
    int bonus;
};
inline constexpr FirstAidSkill medicineFirstAid {
    .literal = " first aid ", .governedBy = Attribute::Technical, .bonus = 12};

// Advanced medicine comes in three variants; below this level only the first is open, though
// the variant is drawn all the same.
inline constexpr int medicineVariantCount = 3;
inline constexpr int advancedMedicineFromLevel = 4;

// The advanced skills, written in table order when the drawn variant lies in the row's range.
// A rating is weight x level plus a fixed bonus and, for some rows, a penalty drawn after the
// name is written. No attribute counts.
struct MedicineSkill {
    std::string_view literal;
    int fromVariant;
    int toVariant;
    int bonus = 0;
    std::optional<DrawRange> drawnOffset = std::nullopt;
    DiceForm form = DiceForm::DiceCode;
};

// clang-format off
inline constexpr MedicineSkill medicineSkills[] {
    {.literal = " (A) Medicine ", .fromVariant = 1, .toVariant = 1},
    {.literal = " (A) Medicine ", .fromVariant = 2, .toVariant = 3, .drawnOffset = DrawRange {.low = -12, .high = -4}},
    {.literal = " (A) Medicine: medicines ", .fromVariant = 2, .toVariant = 2, .bonus = 3},
    {.literal = " (A) Medicine: surgery ", .fromVariant = 3, .toVariant = 3, .bonus = 3, .form = DiceForm::WholeDice},
    {.literal = " (A) Medicine: cyborging ", .fromVariant = 3, .toVariant = 3, .bonus = 3},
};
// clang-format on
static_assert(std::size(medicineSkills) == 5);

constexpr bool wellFormedMedicineSkills() {
    for (const MedicineSkill& skill : medicineSkills) {
        if (skill.fromVariant < 1 || skill.toVariant > medicineVariantCount ||
            skill.fromVariant > skill.toVariant || !blankFramed(skill.literal)) {
            return false;
        }
    }
    return blankFramed(medicineFirstAid.literal);
}
static_assert(wellFormedMedicineSkills());

} // namespace korvessa
