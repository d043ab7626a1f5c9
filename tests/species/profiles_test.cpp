/*
 * Checks the species profile table and applySpeciesProfile. Every profile must be reachable by
 * both its species and its sheet name and must carry a fixed pip total. The tests also check that
 * a new record starts from the profile's base pips and move.
 */
#include "engine/character_record.h"
#include "species/profiles.h"

#include <gtest/gtest.h>
#include <numeric>
#include <set>

namespace korvessa {
namespace {

// Sums all attribute pips; for example, six attributes of 6 give the Human's 36.
int totalPips(const AttributePips& pips) {
    return std::accumulate(pips.values.begin(), pips.values.end(), 0);
}

TEST(SpeciesTable, EveryProfileAsTabled) {
    const auto profiles = speciesProfiles();
    ASSERT_EQ(profiles.size(), 18U);
    std::set<std::string_view> names;
    for (const auto& profile : profiles) {
        SCOPED_TRACE(profile.sheetName);
        names.insert(profile.sheetName);
        // Both lookups must return this very entry, by reference for the species and by pointer
        // for the name.
        EXPECT_EQ(&speciesProfile(profile.species), &profile);
        EXPECT_EQ(speciesProfile(profile.sheetName), &profile);
        const bool lighter =
            profile.species == Species::Gamorian || profile.species == Species::Twilek;
        // Gamorian and Twilek profiles total 33 pips and every other profile totals 36. No
        // attribute starts below 3 pips, which is 1D.
        EXPECT_EQ(totalPips(profile.basePips), lighter ? 33 : 36);
        for (const auto pips : profile.basePips.values) {
            EXPECT_GE(pips, 3);
        }
    }
    EXPECT_EQ(names.size(), 18U);
    // The name lookup is exact, so this spelling finds nothing; the stored name uses different
    // bytes at that place.
    EXPECT_EQ(speciesProfile("Twi'lek"), nullptr);
    EXPECT_EQ(speciesProfile(Species::Twilek).sheetName, "Twi\xC2\xB4lek");
    EXPECT_EQ(speciesProfile(Species::Twilek).optionButton, "twi\xC2\xB4lek");
    EXPECT_EQ(speciesProfile(Species::MonCalamari).sheetName, "Mon Calamari");
}

TEST(SpeciesTable, ProfileStartsTheRecord) {
    struct Case {
        Species species;
        AttributePips pips;
        int move;
    };
    const Case cases[] {
        {Species::Human, {{6, 6, 6, 6, 6, 6}}, 10},  {Species::Wookiee, {{6, 3, 6, 3, 13, 5}}, 11},
        {Species::Bith, {{4, 7, 7, 7, 4, 7}}, 5},    {Species::Givin, {{3, 6, 9, 3, 5, 10}}, 8},
        {Species::Rodian, {{9, 5, 5, 6, 8, 3}}, 10}, {Species::Quarren, {{8, 3, 9, 3, 4, 9}}, 9},
    };
    // The record takes the profile's base pips and move; for example, the Wookiee gets Strength 13
    // and move 11.
    for (const auto& [species, pips, move] : cases) {
        SCOPED_TRACE(speciesProfile(species).sheetName);
        CharacterRecord record {.species = species};
        applySpeciesProfile(record);
        EXPECT_EQ(record.attributePips, pips);
        EXPECT_EQ(record.move, move);
    }
}

} // namespace
} // namespace korvessa
