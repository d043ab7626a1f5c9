/*
 * Checks the gear rule table in two ways. Small hand-made tables, each breaking one rule, must
 * fail rulesAreWellFormed at compile time. The real gearRules table is pinned at run time by its
 * row count, its line ends and jumps, two named rows and the text of its entries.
 */
#include "equipment/gear_rule_table.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>

namespace korvessa::gear {
namespace {

// The checker itself must refuse the faults it exists for.
constexpr GearRule danglingJump[] {
    {.applies = always, .thenGoTo = "nowhere"},
    {.applies = always, .drawsGear = true},
};
constexpr GearRule backwardJump[] {
    {.label = "top", .applies = always, .drawsGear = true},
    {.applies = always, .thenGoTo = "top"},
};
constexpr GearRule twoLabels[] {
    {.label = "same", .applies = always},
    {.label = "same", .applies = always, .drawsGear = true},
};
// A single row that draws no gear, rejected because no row of the table draws.
constexpr GearRule noDraw[] {{.applies = always}};
// The checks run at compile time. Each faulty table but noDraw has a row that draws gear, so each
// fails for its one fault alone: a missing label, a jump back to an earlier row, or a repeated
// label.
static_assert(!rulesAreWellFormed(danglingJump));
static_assert(!rulesAreWellFormed(backwardJump));
static_assert(!rulesAreWellFormed(twoLabels));
static_assert(!rulesAreWellFormed(noDraw));

// The counts fix the table's shape: 120 rows, 3 that end the line and 6 that jump. The two lookups
// show a label reaching the row it names.
TEST(GearRuleTable, RowCountAndCuts) {
    EXPECT_EQ(std::size(gearRules), 120U);
    const auto ends = std::count_if(std::begin(gearRules), std::end(gearRules),
                                    [](const GearRule& rule) { return rule.endsLine; });
    const auto jumps = std::count_if(std::begin(gearRules), std::end(gearRules),
                                     [](const GearRule& rule) { return !rule.thenGoTo.empty(); });
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(jumps, 6);
    EXPECT_EQ(gearRules[rowNamed(gearRules, "blasterCarbine")].entry,
              "blaster carbine (5D,3-25/50/250), ");
    EXPECT_EQ(gearRules[rowNamed(gearRules, "underworldGear")].entry,
              "electronic lockpick (+1D security), ");
}

// Every entry ends with a comma and a blank, except the prefixes that qualify the next entry
// and the hide armour that closes its line; only two entries open with a blank.
TEST(GearRuleTable, EntrySeparators) {
    constexpr std::string_view prefixes[] {"modified (+1D damage) ", "modified (+20% range) ",
                                           "poison covered (4D stun) "};
    int leadingBlanks = 0;
    int prefixCount = 0;
    for (const GearRule& rule : gearRules) {
        const std::string_view entry = rule.entry;
        // Rows without an entry add no text, so they have no separator to check.
        if (entry.empty()) {
            continue;
        }
        SCOPED_TRACE(entry);
        EXPECT_EQ(entry.find_first_of("\r\n"), std::string_view::npos);
        leadingBlanks += entry.starts_with(' ') ? 1 : 0;
        if (std::ranges::find(prefixes, entry) != std::end(prefixes)) {
            ++prefixCount;
        } else if (entry != "animal hide armor (+2 phy.)") {
            EXPECT_TRUE(entry.ends_with(", "));
        }
    }
    EXPECT_EQ(prefixCount, 3);
    // One of the two is the doctor's medic-scanner, which opens its line with a blank.
    EXPECT_EQ(leadingBlanks, 2);
}

TEST(GearRuleTable, FlameRifleHoldsTheHalfSign) {
    const auto* flameRifle = std::ranges::find_if(
        gearRules, [](const GearRule& rule) { return rule.entry.starts_with("flame rifle"); });
    ASSERT_NE(flameRifle, std::end(gearRules));
    EXPECT_EQ(flameRifle->entry, "flame rifle (5D+1 (4D for next 10 rounds unless extinguished) "
                                 "3-5/7/10, FR:\xC2\xBD), ");
}

} // namespace
} // namespace korvessa::gear
