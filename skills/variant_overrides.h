#pragma once

#include "engine/character_record.h"

#include <iterator>

namespace korvessa {

// Species that always end up with one package of a category. The package is still drawn
// first, so the draws that follow are the same as for any other species.
struct VariantOverride {
    Species species;
    SkillCategory category;
    int package;
};

// clang-format off
inline constexpr VariantOverride variantOverrides[] {
    {.species = Species::Gamorian, .category = SkillCategory::HeavyWeapons, .package = 4},
    {.species = Species::Gamorian, .category = SkillCategory::Combat, .package = 1},
};
// clang-format on
static_assert(std::size(variantOverrides) == 2);

} // namespace korvessa
