/*
 * Looks species profiles up by enum value, through direct indexing, or by sheet name, through a
 * linear search. It also copies a profile's base pips and move into a record.
 */
#include "species/profiles.h"

#include "engine/character_record.h"
#include "species/profile_table.h"

#include <algorithm>

namespace korvessa {

std::span<const SpeciesProfile> speciesProfiles() {
    return speciesTable;
}

const SpeciesProfile& speciesProfile(Species species) {
    return speciesTable[static_cast<std::size_t>(species) - 1];
}

const SpeciesProfile* speciesProfile(std::string_view sheetName) {
    // An exact, case-sensitive match on sheetName, so the option-button spelling does not match.
    const auto* found = std::ranges::find(speciesTable, sheetName, &SpeciesProfile::sheetName);
    return found == std::end(speciesTable) ? nullptr : found;
}

void applySpeciesProfile(CharacterRecord& record) {
    const auto& profile = speciesProfile(record.species);
    record.attributePips = profile.basePips;
    record.move = profile.move;
}

} // namespace korvessa
