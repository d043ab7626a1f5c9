/*
 * Checks the dice formatting helpers, where three pips make one die. diceCode writes whole dice
 * plus leftover pips, and wholeDice rounds to the nearest die. attributeCode matches diceCode but
 * never shows fewer than 1D, so 0D+2 becomes 1D+2.
 */
#include "engine/dice.h"

#include <gtest/gtest.h>

namespace korvessa {
namespace {

TEST(Dice, CodesAndWholeDice) {
    struct Case {
        int pips;
        std::string_view code;
        std::string_view whole;
        std::string_view attribute;
    };
    // 14 pips are 4 dice and 2 left over, giving 4D+2, which rounds up to 5D; 13 pips leave 1 and
    // stay 4D.
    constexpr Case cases[] {
        {.pips = 0, .code = "0D", .whole = "0D", .attribute = "1D"},
        {.pips = 2, .code = "0D+2", .whole = "1D", .attribute = "1D+2"},
        {.pips = 3, .code = "1D", .whole = "1D", .attribute = "1D"},
        {.pips = 4, .code = "1D+1", .whole = "1D", .attribute = "1D+1"},
        {.pips = 5, .code = "1D+2", .whole = "2D", .attribute = "1D+2"},
        {.pips = 6, .code = "2D", .whole = "2D", .attribute = "2D"},
        {.pips = 13, .code = "4D+1", .whole = "4D", .attribute = "4D+1"},
        {.pips = 14, .code = "4D+2", .whole = "5D", .attribute = "4D+2"},
        {.pips = 19, .code = "6D+1", .whole = "6D", .attribute = "6D+1"},
        {.pips = 32767, .code = "10922D+1", .whole = "10922D", .attribute = "10922D+1"},
    };
    for (const auto& [pips, code, whole, attribute] : cases) {
        SCOPED_TRACE(pips);
        EXPECT_EQ(diceCode(pips), code);
        EXPECT_EQ(wholeDice(pips), whole);
        EXPECT_EQ(attributeCode(pips), attribute);
    }
}

TEST(Dice, DecimalHasNoSignBlankOrGrouping) {
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(952), "952");
    EXPECT_EQ(decimal(-1), "-1");
    // The lowest 64-bit value, which has no positive counterpart, still prints in full.
    EXPECT_EQ(decimal(-9223372036854775807LL - 1), "-9223372036854775808");
}

} // namespace
} // namespace korvessa
