/*
 * Checks the name line built from scripted syllable draws, and checks that both syllable tables
 * hold 30 distinct entries with an empty one among the second syllables.
 */
#include "engine/sheet_writer.h"
#include "names/name_generator.h"
#include "names/syllables.h"
#include "tests/scripted_random.h"

#include <gtest/gtest.h>
#include <set>

namespace korvessa {
namespace {

using test::nameSteps;
using test::ScriptedRandom;

TEST(NameLine, TwoWordsEachAfterItsOwnReseed) {
    struct Case {
        int first1, second1, first2, second2;
        std::string_view line;
    };
    // Each row gives the four scripted syllable draws, first and second per word, and the exact
    // line they must produce, trailing blank included.
    constexpr Case cases[] {
        {1, 1, 7, 28, "NAME: Dromrall Gatonne "},
        {7, 24, 8, 24, "NAME: Ga D "},     // the empty second syllable
        {3, 30, 11, 24, "NAME: Lon Lon "}, // two spellings of one word
        {30, 29, 24, 1, "NAME: Altor Qarall "},
    };
    for (const auto& [first1, second1, first2, second2, line] : cases) {
        SCOPED_TRACE(line);
        SheetWriter writer;
        ScriptedRandom random(nameSteps(first1, second1, first2, second2));
        writeName(writer, random);
        EXPECT_EQ(writer.text(), line);
    }
}

TEST(NameLine, SyllableTablesHaveNoMergedEntries) {
    // Building sets drops duplicates, so a repeated table entry would bring the count below 30.
    const std::set<std::string_view> first(std::begin(firstSyllable), std::end(firstSyllable));
    const std::set<std::string_view> second(std::begin(secondSyllable), std::end(secondSyllable));
    EXPECT_EQ(first.size(), 30U);
    EXPECT_EQ(second.size(), 30U);
    EXPECT_EQ(secondSyllable[23], "");
}

} // namespace
} // namespace korvessa
