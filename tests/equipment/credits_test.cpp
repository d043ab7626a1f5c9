/*
 * Tests writeCreditsAndPoints on a line that already holds equipment. It appends the credits, or
 * nothing for the types without credits, then a blank line and the Force sensitivity, Force points
 * and character points lines, and it stores the credits in the record. Each scripted step gives a
 * draw's bounds and its result, in the order the function must draw them.
 */
#include "engine/character_record.h"
#include "engine/sheet_writer.h"
#include "equipment/credits.h"
#include "skills/weight_table.h"
#include "tests/scripted_random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

using test::draw;
using test::ScriptedRandom;
using enum CharacterType;

// The steps are the credits (20 to 39), a 1 to 10 draw that decides sensitivity, Force points from
// level − 1 to level, and 0 to 2 added to three times the level for character points: the level-3
// pilot gets 9 + 1 = 10. For the pilot, soldier and forceuser, credits are the draw times the
// level, 20 × 3 = 60, and the thief/agent gets 20 × 2 + 1 = 41. Forceuser and shaman Force points
// are doubled, 5 × 2 = 10. Savages and shamans skip the credits draw, so their scripts start at
// the sensitivity draw.
TEST(CreditsAndPoints, LinesDrawsAndStoredCredits) {
    struct Case {
        std::string_view name;
        CharacterType type;
        int level;
        std::vector<test::Step> draws;
        std::string_view text; // after an equipment line of "EQUIPMENT:comlink, "
        int credits;
    };
    const Case cases[] {
        {"pilot at level 3",
         Pilot,
         3,
         {draw(20, 39, 20), draw(1, 10, 8), draw(2, 3, 2), draw(0, 2, 1)},
         "EQUIPMENT:comlink, 60 credits.\r\n\r\nFORCE SENSITIVE?: No\r\nFORCE POINTS?: "
         "2\r\nCHARACTER POINTS: 10",
         60},
        {"merchant at level 6 with the top draw",
         Merchant,
         6,
         {draw(20, 39, 39), draw(1, 10, 9), draw(5, 6, 6), draw(0, 2, 2)},
         "EQUIPMENT:comlink, 952 credits.\r\n\r\nFORCE SENSITIVE?: Yes\r\nFORCE POINTS?: "
         "6\r\nCHARACTER POINTS: 20",
         952},
        {"thief/agent gets one credit more",
         ThiefAgent,
         2,
         {draw(20, 39, 20), draw(1, 10, 10), draw(1, 2, 1), draw(0, 2, 0)},
         "EQUIPMENT:comlink, 41 credits.\r\n\r\nFORCE SENSITIVE?: Yes\r\nFORCE POINTS?: "
         "1\r\nCHARACTER POINTS: 6",
         41},
        {"soldier at level 1 can have no Force points",
         Soldier,
         1,
         {draw(20, 39, 25), draw(1, 10, 1), draw(0, 1, 0), draw(0, 2, 0)},
         "EQUIPMENT:comlink, 25 credits.\r\n\r\nFORCE SENSITIVE?: No\r\nFORCE POINTS?: "
         "0\r\nCHARACTER POINTS: 3",
         25},
        {"forceuser is always sensitive and doubles its points",
         Forceuser,
         1,
         {draw(20, 39, 39), draw(1, 10, 1), draw(0, 1, 1), draw(0, 2, 2)},
         "EQUIPMENT:comlink, 39 credits.\r\n\r\nFORCE SENSITIVE?: Yes\r\nFORCE POINTS?: "
         "2\r\nCHARACTER POINTS: 5",
         39},
        {"forceuser at level 6",
         Forceuser,
         6,
         {draw(20, 39, 20), draw(1, 10, 5), draw(5, 6, 5), draw(0, 2, 0)},
         "EQUIPMENT:comlink, 120 credits.\r\n\r\nFORCE SENSITIVE?: Yes\r\nFORCE POINTS?: "
         "10\r\nCHARACTER POINTS: 18",
         120},
        {"shaman owns no credits and is sensitive",
         Shaman,
         1,
         {draw(1, 10, 1), draw(0, 1, 1), draw(0, 2, 0)},
         "EQUIPMENT:comlink, \r\n\r\nFORCE SENSITIVE?: Yes\r\nFORCE POINTS?: 2\r\nCHARACTER "
         "POINTS: 3",
         0},
        {"savage owns no credits",
         Savage,
         4,
         {draw(1, 10, 9), draw(3, 4, 3), draw(0, 2, 2)},
         "EQUIPMENT:comlink, \r\n\r\nFORCE SENSITIVE?: Yes\r\nFORCE POINTS?: 3\r\nCHARACTER "
         "POINTS: 14",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRecord record {.level = c.level, .characterType = c.type};
        record.categoryWeight = categoryWeights(c.type);
        SheetWriter writer;
        writer.append("EQUIPMENT:comlink, ");
        ScriptedRandom random(c.draws);
        // The writer already holds the equipment text, so the expected text checks that the
        // credits continue that line rather than start a new one.
        writeCreditsAndPoints(record, writer, random);
        EXPECT_EQ(writer.text(), c.text);
        EXPECT_EQ(record.creditsAmount, c.credits);
    }
}

} // namespace
} // namespace korvessa
