/*
 * Tests the mapping of a raw value in [0, 1) onto an inclusive integer range, then
 * SystemRandomSource's seeding and draws. The clock and the entropy are passed in as plain
 * functions that return fixed numbers, so each test decides what they read. With that control, two
 * reseeds at one clock reading must still differ, another reading must change the draws after a
 * reseed, and a throwing entropy function must leave startingSeed using the clock.
 */
#include "engine/random_source.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace korvessa {
namespace {

// Every case fits lo + floor(r × (hi − lo + 1)): r = 0.5 over 1..4 gives 1 + floor(2.0) = 3, and r
// = 0.4999 gives 1 + 1 = 2. The last case spans 2^32 values, more than an int holds: (1 − 2^−24) ×
// 2^32 is 4294967040, and −2147483648 plus that is 2147483392.
TEST(UniformFromRaw, MapsTheRawValueOntoTheRange) {
    struct Case {
        double r;
        int lo;
        int hi;
        int expected;
    };
    // This is 1 − 2^−24; over 1..30 it gives 29.9999982, floored to 29, so the top value 30.
    constexpr double justBelowOne = 0.99999994039535522; // largest single-precision r
    constexpr Case cases[] {
        {.r = 0.0, .lo = 1, .hi = 30, .expected = 1},
        {.r = justBelowOne, .lo = 1, .hi = 30, .expected = 30},
        {.r = 0.5, .lo = 1, .hi = 4, .expected = 3},
        {.r = 0.4999, .lo = 1, .hi = 4, .expected = 2},
        {.r = 0.0, .lo = -12, .hi = -4, .expected = -12},
        {.r = justBelowOne, .lo = -12, .hi = -4, .expected = -4},
        {.r = 0.5, .lo = -1, .hi = 0, .expected = 0},
        {.r = 0.7, .lo = 5, .hi = 5, .expected = 5},
        {.r = justBelowOne, .lo = -2147483647 - 1, .hi = 2147483647, .expected = 2147483392},
    };
    for (const auto& [r, lo, hi, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << r << " lo=" << lo << " hi=" << hi);
        EXPECT_EQ(uniformFromRaw(r, lo, hi), expected);
    }
}

// A clock that never moves, so any difference between draws after reseeds must come from the
// source, not from the time.
std::uint64_t frozenClock() {
    return 1234567;
}

// Ten draws over a million values each make a chance match between two different streams
// negligible.
std::vector<int> drawTen(RandomSource& random) {
    std::vector<int> values;
    for (int index = 0; index < 10; ++index) {
        values.push_back(random.uniform(1, 1000000));
    }
    return values;
}

TEST(SystemRandomSource, ReseedsWithinOneClockTickDoNotRepeatTheDraws) {
    SystemRandomSource random(42, &frozenClock);
    random.reseed();
    const auto afterFirst = drawTen(random);
    random.reseed();
    const auto afterSecond = drawTen(random);
    EXPECT_NE(afterFirst, afterSecond);

    // Two back-to-back reseeds, with no draw between them, still differ from one.
    SystemRandomSource once(42, &frozenClock);
    SystemRandomSource twice(42, &frozenClock);
    once.reseed();
    twice.reseed();
    // Reseeding twice must leave a different state from reseeding once, though no draw and no
    // clock tick come between.
    twice.reseed();
    EXPECT_NE(drawTen(once), drawTen(twice));
}

std::uint64_t otherClock() {
    return 7654321;
}

TEST(SystemRandomSource, TheClockReadingChangesTheDrawsAfterAReseed) {
    SystemRandomSource first(42, &frozenClock);
    SystemRandomSource second(42, &otherClock);
    EXPECT_EQ(drawTen(first), drawTen(second)); // same seed, no reseed: same draws
    // Only after a reseed does the clock reading reach the draws, so the two sources now part.
    first.reseed();
    second.reseed();
    EXPECT_NE(drawTen(first), drawTen(second));
}

std::uint64_t workingEntropy() {
    return 0x0123456789abcdefULL;
}

// A random_device asked for a source the system lacks throws, as it does on a machine without
// an entropy source.
std::uint64_t failingEntropy() {
    std::random_device device("no such entropy source");
    return device();
}

TEST(SystemRandomSource, TheStartingSeedFallsBackToTheClockWhenEntropyFails) {
    std::uint64_t fromClock = 0;
    // The entropy function's throw must not leave startingSeed. The seed must then depend on the
    // clock alone, and the same clock must give the same seed.
    ASSERT_NO_THROW(fromClock = SystemRandomSource::startingSeed(&failingEntropy, &frozenClock));
    EXPECT_EQ(fromClock, SystemRandomSource::startingSeed(&failingEntropy, &frozenClock));
    EXPECT_NE(fromClock, SystemRandomSource::startingSeed(&failingEntropy, &otherClock));
    EXPECT_NE(fromClock, SystemRandomSource::startingSeed(&workingEntropy, &frozenClock));
    // Both the entropy and the clock reach the seed when the entropy works.
    EXPECT_NE(SystemRandomSource::startingSeed(&workingEntropy, &frozenClock),
              SystemRandomSource::startingSeed(&workingEntropy, &otherClock));
}

TEST(SystemRandomSource, DrawsStayInTheirBoundsAndReachBothEnds) {
    SystemRandomSource random(7, &frozenClock);
    std::array<int, 4> seen {};
    for (int index = 0; index < 4000; ++index) {
        const int value = random.uniform(-3, 0);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 0);
        ++seen[static_cast<std::size_t>(value + 3)];
    }
    for (const int hits : seen) {
        EXPECT_GT(hits, 800); // each of the four values about 1000 times
    }
    for (int index = 0; index < 1000; ++index) {
        // nextRaw must stay in the half-open range that uniformFromRaw is given above.
        const double r = random.nextRaw();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

} // namespace
} // namespace korvessa
