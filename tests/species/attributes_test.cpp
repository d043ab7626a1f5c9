/*
 * Checks generateAttributes against scripted draws that a ScriptedRandom supplies in the listed
 * order. The results are compared as raw pips or as the line from writeAttributeLine. The cases
 * trace the generator's sequence: two free-pip draws, one bonus draw for each level from 3 on, and
 * then catch-up draws for attributes still at 6 pips or fewer.
 */
#include "engine/character_record.h"
#include "engine/sheet_writer.h"
#include "species/attributes.h"
#include "tests/scripted_random.h"

#include <gtest/gtest.h>

namespace korvessa {
namespace {

using test::draw;
using test::ScriptedRandom;

// Level and type go into the record before generation. The profile supplies the base pips that
// every test here starts from.
CharacterRecord startRecord(Species species, CharacterType type, int level) {
    CharacterRecord record {.level = level, .species = species, .characterType = type};
    applySpeciesProfile(record);
    return record;
}

// Pips print as dice at three pips to a die, so 10 pips read as 3D+1 and 6 pips as 2D.
std::string attributeText(const CharacterRecord& record) {
    SheetWriter writer;
    writeAttributeLine(record, writer);
    return std::string(writer.text());
}

// The Human base is 6 pips in every attribute. A free-pip draw counts attributes in sheet order
// from 1, so 1 picks Dexterity and 4 picks Perception. The bonuses then add 4 to Mechanical and 0
// to Perception, giving Mechanical 10 pips, shown as 3D+1.
TEST(Attributes, HumanSmugglerAtLevelFour) {
    auto record = startRecord(Species::Human, CharacterType::SmugglerPirate, 4);
    ScriptedRandom random({
        draw(0, 6, 1), draw(0, 1, 1), // Dexterity +1
        draw(0, 6, 4), draw(0, 1, 1), // Perception +1
        draw(0, 4, 4),                // level 3: Mechanical +4
        draw(0, 4, 0),                // level 4: Perception +0
    });
    generateAttributes(record, random);
    EXPECT_EQ(attributeText(record),
              "\r\n\r\nDEXTERITY 2D+1, KNOWLEDGE 2D, MECHANICAL 3D+1, PERCEPTION 2D+1, "
              "STRENGTH 2D, TECHNICAL 2D.\r\n");
}

// Givin Pilot at level 2. The first free pip draws 0 and gets no second draw. The second picks 6,
// Technical, and raises it from its base 10 to 11. No bonus draw follows at level 2.
TEST(Attributes, FreePipOfZeroDrawsNothingMore) {
    auto record = startRecord(Species::Givin, CharacterType::Pilot, 2);
    ScriptedRandom random({draw(0, 6, 0), draw(0, 6, 6), draw(0, 1, 1)});
    generateAttributes(record, random);
    EXPECT_EQ(record.attributePips, (AttributePips {{3, 6, 9, 3, 5, 11}}));
}

// Catch-up adds 3 to Perception, taking it from 6 to 9 (shown as 3D), and 2 to Strength, taking it
// from 6 to 8 (shown as 2D+2).
TEST(Attributes, LevelSixDoctorTakesBonusesInOrderThenCatchesUp) {
    auto record = startRecord(Species::Human, CharacterType::Doctor, 6);
    ScriptedRandom random({
        draw(0, 6, 0),
        draw(0, 6, 3),
        draw(0, 1, 1), // Mechanical 7
        draw(0, 4, 4), // Technical 10
        draw(0, 4, 1), // Knowledge 7
        draw(0, 4, 0), // Perception stays 6
        draw(0, 4, 2), // Dexterity 8
        // Catch-up in the order Dexterity, Knowledge, Perception, Strength, Mechanical,
        // Technical: only Perception and Strength are still at 6 or below.
        draw(0, 3, 3),
        draw(0, 3, 2),
    });
    generateAttributes(record, random);
    EXPECT_EQ(attributeText(record),
              "\r\n\r\nDEXTERITY 2D+2, KNOWLEDGE 2D+1, MECHANICAL 2D+1, PERCEPTION 3D, "
              "STRENGTH 2D+2, TECHNICAL 3D+1.\r\n");
}

TEST(Attributes, CatchUpTestsTheValueAfterTheBonuses) {
    // Strength lifted from 6 to 7 by the level-4 bonus is passed over; Mechanical, raised at
    // level 6, is tested last in the catch-up order.
    auto record = startRecord(Species::Human, CharacterType::Soldier, 6);
    // Soldier bonuses at levels 3 to 6 go to Dexterity, Strength, Perception and Mechanical. That
    // leaves four attributes at 6, and each gets a catch-up draw; Knowledge draws 0 and stays at
    // 6.
    ScriptedRandom random({
        draw(0, 6, 0), draw(0, 6, 0), draw(0, 4, 0), // Dexterity stays 6
        draw(0, 4, 1),                               // Strength 7
        draw(0, 4, 0),                               // Perception stays 6
        draw(0, 4, 4),                               // Mechanical 10
        draw(0, 3, 1),                               // Dexterity 7
        draw(0, 3, 0),                               // Knowledge 6
        draw(0, 3, 3),                               // Perception 9
        draw(0, 3, 2),                               // Technical 8
    });
    generateAttributes(record, random);
    EXPECT_EQ(record.attributePips, (AttributePips {{7, 6, 10, 9, 7, 8}}));
}

// Wookiee Strength starts at 13. Both free pips pick 5, Strength, for 15, and the level-4 bonus of
// 4 brings it to 19, which prints as 6D+1 because 19 = 6 × 3 + 1.
TEST(Attributes, WookieeBountyhunterReachesNineteenPipsOfStrength) {
    auto record = startRecord(Species::Wookiee, CharacterType::BountyhunterOutlaw, 4);
    ScriptedRandom random({
        draw(0, 6, 5),
        draw(0, 1, 1),
        draw(0, 6, 5),
        draw(0, 1, 1),
        draw(0, 4, 0),
        draw(0, 4, 4),
    });
    generateAttributes(record, random);
    EXPECT_EQ(record.attributePips[Attribute::Strength], 19);
    EXPECT_NE(attributeText(record).find(" STRENGTH 6D+1,"), std::string::npos);
}

TEST(Attributes, BonusDrawsPerLevel) {
    // Levels 1 and 2 get no bonus, 3 and 4 one each; the catch-up starts at 5.
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        auto record = startRecord(Species::Bith, CharacterType::Savage, level);
        std::vector<test::Step> steps {draw(0, 6, 0), draw(0, 6, 0)};
        // Adds one zero bonus per level from 3 on, so level 4 scripts two free-pip draws and two
        // bonus draws.
        for (int bonus = 3; bonus <= level; ++bonus) {
            steps.push_back(draw(0, 4, 0));
        }
        ScriptedRandom random(steps);
        generateAttributes(record, random);
        // With every draw at 0 nothing moves, so the pips must still equal the Bith base.
        EXPECT_EQ(record.attributePips, speciesProfile(Species::Bith).basePips);
    }
}

} // namespace
} // namespace korvessa
