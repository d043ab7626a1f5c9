#pragma once

#include "engine/character_record.h"
#include "skills/combat_packages.h"
#include "skills/heavy_weapons_packages.h"
#include "skills/knowledge_packages.h"
#include "skills/repair_packages.h"
#include "skills/skill_entry.h"
#include "skills/starship_packages.h"
#include "skills/underworld_packages.h"
#include "skills/wilderness_packages.h"

#include <iterator>

namespace korvessa {

// How a category's skills are chosen: one of four drawn packages, or the category's own steps.
enum class CategoryKind {
    Packages,
    Force,
    Medicine,
};

// The nine categories in the order their skills stand on the line. A package category
// keeps its drawn package number for the equipment when keepsVariant is set; the starship and
// knowledge draws only pick the skills.
struct CategoryRow {
    SkillCategory category;
    CategoryKind kind = CategoryKind::Packages;
    std::span<const SkillEntry> packages = {};
    bool keepsVariant = false;
};

// clang-format off
inline constexpr CategoryRow categoryOrder[] {
    {.category = SkillCategory::HeavyWeapons, .packages = heavyWeaponsPackages, .keepsVariant = true},
    {.category = SkillCategory::Combat, .packages = combatPackages, .keepsVariant = true},
    {.category = SkillCategory::Underworld, .packages = underworldPackages, .keepsVariant = true},
    {.category = SkillCategory::Starship, .packages = starshipPackages},
    {.category = SkillCategory::Repair, .packages = repairPackages, .keepsVariant = true},
    {.category = SkillCategory::Knowledge, .packages = knowledgePackages},
    {.category = SkillCategory::Wilderness, .packages = wildernessPackages, .keepsVariant = true},
    {.category = SkillCategory::Force, .kind = CategoryKind::Force},
    {.category = SkillCategory::Medicine, .kind = CategoryKind::Medicine},
};
// clang-format on
static_assert(std::size(categoryOrder) == skillCategoryCount);

constexpr bool everyCategoryOnceInOrder() {
    for (std::size_t index = 0; index < std::size(categoryOrder); ++index) {
        const CategoryRow& row = categoryOrder[index];
        const bool hasPackages = row.kind == CategoryKind::Packages;
        if (static_cast<std::size_t>(row.category) != index ||
            hasPackages == row.packages.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(everyCategoryOnceInOrder());

} // namespace korvessa
