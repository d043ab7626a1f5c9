/*
 * Drives writeSkills with scripted draws and checks the SKILLS line it writes together with what
 * it leaves in the record: the package variant per category, the category weights and the
 * further-skill roll. character builds a record from level, species, type and attribute pips, and
 * skillsLine runs writeSkills on a fresh SheetWriter with a ScriptedRandom, so each test fixes the
 * exact sequence of draws the code must ask for. TextAtEachDraw wraps the scripted source to
 * capture the line's tail at each draw. Records are changed in place, so a test that reuses one
 * sees what the previous call left there.
 */
#include "engine/character_record.h"
#include "engine/sheet_writer.h"
#include "skills/skills.h"
#include "tests/scripted_random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

using test::draw;
using test::ScriptedRandom;
using test::Step;

// Attribute pips in attribute-line order.
struct Pips {
    // At three pips per die, as the expected ratings below bear out, 10 pips is 3D+1 and 6 pips is
    // 2D.
    int dexterity, knowledge, mechanical, perception, strength, technical;
};

CharacterRecord character(CharacterType type, int level, Pips pips,
                          Species species = Species::Human) {
    // Only level, species and type are set here; the skill fields that writeSkills fills start
    // from the record's defaults.
    CharacterRecord record {.level = level, .species = species, .characterType = type};
    // The casts narrow each pip count to the 16-bit entries AttributePips holds, in the same order
    // as the Pips fields.
    record.attributePips = AttributePips {{
        static_cast<std::int16_t>(pips.dexterity),
        static_cast<std::int16_t>(pips.knowledge),
        static_cast<std::int16_t>(pips.mechanical),
        static_cast<std::int16_t>(pips.perception),
        static_cast<std::int16_t>(pips.strength),
        static_cast<std::int16_t>(pips.technical),
    }};
    return record;
}

std::string skillsLine(CharacterRecord& record, std::vector<Step> steps) {
    SheetWriter writer;
    ScriptedRandom random(std::move(steps));
    // writeSkills both writes the line and updates record, which the caller passed by reference so
    // it can inspect the record afterwards.
    writeSkills(record, writer, random);
    // Copied into a std::string so the result outlives the local writer.
    return std::string(writer.text());
}

// One value per category, in category order: HeavyWeapons, Combat, Underworld, Starship, Repair,
// Knowledge, Wilderness, Force, Medicine.
CategoryValues perCategory(std::array<int, skillCategoryCount> values) {
    return {values};
}

TEST(WriteSkills, WholeLines) {
    // Each case pairs a scripted draw sequence with the full expected line and what the record
    // must hold afterwards.
    struct Case {
        std::string_view name;
        CharacterRecord record;
        // Each step gives the range the code must ask uniform for and the number it then gets, in
        // call order.
        std::vector<Step> draws;
        std::string_view line;
        // Expected skillVariant: in these cases the knowledge and starship packages are written to
        // the line but stay 0 here, as with the pilot and the merchant.
        CategoryValues variants;
        // The recorded further-skill roll, which can differ from the first 1-to-10 draw when a
        // type overrides or rerolls it.
        int furtherRoll;
    };
    // Trace of the first case: package draws 2, 2, 1 pick heavy-weapons 2 (Missile weapons,
    // Intimidation), combat 2 (Blaster, Dodge) and underworld 1 (Con, Forgery, Hide), and roll 8
    // adds Running. In the Gamorian case draws 2 and 3 become heavy-weapons 4 and combat 1, and
    // the gambler's drawn 9 is recorded as 1, with Gambling at 2 + 10 + 6 = 18 pips, 6D.
    const Case cases[] {
        {"bountyhunter of the rating example",
         character(CharacterType::BountyhunterOutlaw, 1, {10, 7, 6, 9, 6, 6}),
         {draw(1, 4, 2), draw(1, 4, 2), draw(1, 4, 1), draw(1, 10, 8)},
         "\r\nSKILLS: Missile weapons 4D Intimidation 3D Blaster 4D+1 Dodge 4D+1 Con 3D+1 "
         "Forgery 3D+1 Hide 3D+1 Running 4D",
         perCategory({2, 2, 1, 0, 0, 0, 0, 0, 0}),
         8},
        {"Gamorian soldier takes heavy-weapons 4 and combat 1 whatever is drawn",
         character(CharacterType::Soldier, 2, {8, 6, 6, 7, 9, 6}, Species::Gamorian),
         {draw(1, 4, 2), draw(1, 4, 3), draw(1, 4, 3), draw(1, 10, 5)},
         "\r\nSKILLS: Intimidation 4D Grenade 4D+2 Command 4D+1 Melee combat 4D Melee parry 4D "
         "Investegation 3D Persuasion 3D Con 3D Swoop opr. 3D+1",
         perCategory({4, 1, 3, 0, 0, 0, 0, 0, 0}),
         5},
        {"soldier at level 3 with packages 4 and 3",
         character(CharacterType::Soldier, 3, {9, 6, 6, 7, 10, 6}),
         {draw(1, 4, 4), draw(1, 4, 3), draw(1, 4, 4), draw(1, 10, 6)},
         "\r\nSKILLS: Intimidation 5D Grenade 6D Command 5D+1 Brawling 5D+1 Brawling parry 5D "
         "Blaster 5D Dodge 5D Sneak 3D+1 Security 3D Climbing/Jumping 4D+1 Law enforcement 4D",
         perCategory({4, 3, 4, 0, 0, 0, 0, 0, 0}),
         6},
        {"pilot with starship package 4; the starship package is not kept",
         character(CharacterType::Pilot, 1, {6, 7, 10, 6, 6, 8}),
         {draw(1, 4, 4), draw(1, 4, 4), draw(1, 4, 3), draw(1, 10, 4)},
         "\r\nSKILLS: Blaster 2D+1 Dodge 2D+1 Astrogation 4D+1 Starfighter piloting 4D+1 "
         "Starship gunnery 4D+1 Space transports 4D+1 Planetary systems 3D+1 Capital starship "
         "repair 3D+1 Space transports repair 3D+1 Starfighter repair 3D+1 Repulsorlift opr. 4D",
         perCategory({0, 4, 0, 0, 3, 0, 0, 0, 0}),
         4},
        {"merchant bargains on Perception; the knowledge package is not kept",
         character(CharacterType::Merchant, 3, {7, 9, 6, 8, 6, 6}),
         {draw(1, 4, 1), draw(1, 4, 2), draw(1, 4, 1), draw(1, 10, 3)},
         "\r\nSKILLS: Melee combat 3D+1 Melee parry 3D+1 Pick pocket 3D+1 Sneak 3D+2 Streetwise "
         "4D Climbing/Jumping 3D Bargain 6D+2 Buisiness 7D Value 7D Communications 4D",
         perCategory({0, 1, 2, 0, 0, 0, 0, 0, 0}),
         3},
        {"mechanic writes repair before knowledge",
         character(CharacterType::Mechanic, 2, {6, 6, 6, 6, 6, 10}),
         {draw(1, 4, 2), draw(1, 4, 2), draw(1, 4, 4), draw(1, 10, 2)},
         "\r\nSKILLS: Blaster 2D+2 Dodge 2D+2 Droid repair 5D+1 Droid programming 5D+1 Computer "
         "programming repair 5D+1 Cultures 3D+1 Bargain 3D+1 Value 3D+1 First aid 4D+2",
         perCategory({0, 2, 0, 0, 2, 0, 0, 0, 0}),
         2},
        {"scout with wilderness package 1 leaves out the melee pair; roll 1 is rated as usual",
         character(CharacterType::Scout, 2, {8, 7, 6, 6, 9, 6}),
         {draw(1, 4, 3), draw(1, 4, 1), draw(1, 10, 1)},
         "\r\nSKILLS: Brawling 5D Brawling parry 4D+2 Blaster 4D+2 Dodge 4D+2 Beast riding 4D "
         "Survival 4D+1 Thrown weapons 4D+2 Gambling 3D+1",
         perCategory({0, 3, 0, 0, 0, 0, 1, 0, 0}),
         1},
        {"savage rerolls its further skill from 7",
         character(CharacterType::Savage, 2, {6, 6, 6, 9, 7, 6}),
         {draw(1, 4, 2), draw(1, 10, 3), draw(7, 10, 8)},
         "\r\nSKILLS: Beast riding 4D+2 Bows 4D+2 Search: tracking 5D+2 Brawling 5D Brawling "
         "parry 4D+2 Survival 4D+2 Running 3D+1",
         perCategory({0, 0, 0, 0, 0, 0, 2, 0, 0}),
         8},
        {"shaman climbs in package 3 and senses with a drawn penalty",
         character(CharacterType::Shaman, 1, {6, 8, 6, 6, 7, 6}),
         {draw(1, 4, 3), draw(-1, 0, -1), draw(1, 10, 2), draw(7, 10, 9)},
         "\r\nSKILLS: Climbing/Jumping 3D+1 Search: tracking 3D Survival 3D+2 Bows 3D Sense 0D+2 "
         "Willpower 3D+1",
         perCategory({0, 0, 0, 0, 0, 0, 3, 0, 0}),
         9},
        {"shaman at level 3 gets the melee pair of package 1 but never a lightsaber",
         character(CharacterType::Shaman, 3, {7, 8, 6, 6, 6, 7}),
         {draw(1, 4, 1), draw(-1, 0, 0), draw(-2, 0, 0), draw(1, 10, 10), draw(7, 10, 7)},
         "\r\nSKILLS: Beast riding 5D Melee combat 5D+1 Melee parry 5D+1 Survival 5D+2 Thrown "
         "weapons 5D+1 Sense 3D Control 3D Scholar: jedi lore 5D+2 Lightsaber repair 5D+1 "
         "Swimming 4D",
         perCategory({0, 0, 0, 0, 0, 0, 1, 0, 0}),
         7},
        {"forceuser at level 6 has all seven Force skills after its combat skills",
         character(CharacterType::Forceuser, 6, {8, 7, 6, 6, 6, 9}),
         {draw(1, 4, 3), draw(-1, 0, -1), draw(-2, 0, -2), draw(-3, -1, -3), draw(1, 10, 10)},
         "\r\nSKILLS: Brawling 4D Brawling parry 4D+2 Blaster 4D+2 Dodge 4D+2 Sense 7D+2 "
         "Lightsaber 10D+2 Control 7D+1 Scholar: jedi lore 10D+1 Lightsaber repair 11D Alter 7D "
         "Lightsaber construction 11D Stamina 6D",
         perCategory({0, 3, 0, 0, 0, 0, 0, 0, 0}),
         10},
        {"gambler always gambles, at level + Perception + 6, with no second draw",
         character(CharacterType::Gambler, 2, {6, 6, 6, 10, 6, 6}),
         {draw(1, 4, 2), draw(1, 4, 1), draw(1, 4, 3), draw(1, 10, 9)},
         "\r\nSKILLS: Blaster 2D+2 Dodge 2D+2 Con 5D+1 Forgery 5D+1 Hide 5D+1 Alien species 3D+1 "
         "Bargain 4D+2 Languages 3D+1 Value 3D+1 Gambling 6D",
         perCategory({0, 2, 1, 0, 0, 0, 0, 0, 0}),
         1},
        {"doctor at level 3 is held to the first medicine variant",
         character(CharacterType::Doctor, 3, {6, 6, 6, 6, 6, 6}),
         {draw(1, 4, 3), draw(1, 3, 3), draw(1, 10, 5), draw(3, 10, 8)},
         "\r\nSKILLS: Alien species 4D Bargain 4D Languages 4D Value 4D first aid 7D (A) Medicine "
         "4D Running 4D",
         perCategory({0, 0, 0, 0, 0, 0, 0, 0, 1}),
         8},
        {"doctor at level 4 with surgery as whole dice",
         character(CharacterType::Doctor, 4, {6, 9, 6, 8, 7, 9}),
         {draw(1, 4, 4), draw(1, 3, 3), draw(-12, -4, -12), draw(1, 10, 1), draw(3, 10, 10)},
         "\r\nSKILLS: Cultures 5D+2 Bargain 5D+1 Value 5D+2 first aid 8D+1 (A) Medicine 1D+1 (A) "
         "Medicine: surgery 6D (A) Medicine: cyborging 6D+1 Stamina 5D",
         perCategory({0, 0, 0, 0, 0, 0, 0, 0, 3}),
         10},
        {"doctor at level 5: surgery rounds 23 pips up to 8D",
         character(CharacterType::Doctor, 5, {6, 6, 6, 6, 6, 6}),
         {draw(1, 4, 2), draw(1, 3, 3), draw(-12, -4, -5), draw(1, 10, 7), draw(3, 10, 3)},
         "\r\nSKILLS: Bargain 5D+1 Alien species 5D+1 Cultures 5D+1 Languages 5D+1 first aid 7D+2 "
         "(A) Medicine 5D (A) Medicine: surgery 8D (A) Medicine: cyborging 7D+2 Communications "
         "5D+1",
         perCategory({0, 0, 0, 0, 0, 0, 0, 0, 3}),
         3},
        {"doctor at level 6 with medicines",
         character(CharacterType::Doctor, 6, {6, 6, 6, 6, 6, 6}),
         {draw(1, 4, 1), draw(1, 3, 2), draw(-12, -4, -4), draw(1, 10, 10), draw(3, 10, 9)},
         "\r\nSKILLS: Bargain 6D Buisiness 6D Value 6D first aid 8D (A) Medicine 6D+2 (A) "
         "Medicine: medicines 9D Willpower 6D",
         perCategory({0, 0, 0, 0, 0, 0, 0, 0, 2}),
         9},
    };
    // In the doctor cases Medicine comes to four pips per level plus the drawn penalty: level 4
    // with −12 gives 16 − 12 = 4 pips, 1D+1, and level 3, with no penalty drawn, 12 pips, 4D. For
    // doctors, shamans and savages the recorded roll is the second further draw, never the first.
    for (const auto& [name, start, draws, line, variants, furtherRoll] : cases) {
        SCOPED_TRACE(name);
        // Copied because cases is const and writeSkills changes the record it is given.
        CharacterRecord record = start;
        EXPECT_EQ(skillsLine(record, draws), line);
        EXPECT_EQ(record.skillVariant, variants);
        EXPECT_EQ(record.furtherSkillRoll, furtherRoll);
    }
}

TEST(WriteSkills, DrawsPerTypeAndLevel) {
    // These steps are shared by every case, which checks which draws are made and in what order,
    // not the line they produce.
    const Step package = draw(1, 4, 1);
    const Step roll = draw(1, 10, 5);
    // The Force penalty ranges: Sense −1 to 0, Control −2 to 0, Alter −3 to −1.
    const Step sense = draw(-1, 0, 0);
    const Step control = draw(-2, 0, -1);
    const Step alter = draw(-3, -1, -2);
    // Shamans and savages draw their further roll again from 7 to 10, doctors from 3 to 10.
    const Step wildReroll = draw(7, 10, 7);
    const Step doctorReroll = draw(3, 10, 4);
    struct Case {
        CharacterType type;
        std::vector<int> levels;
        std::vector<Step> draws;
    };
    // The number of package draws equals the categories among the first seven that carry weight in
    // WeightsFollowTheType: three for most types, two for the scout, one for the forceuser,
    // doctor, shaman and savage. Force types add Sense at level 1, Control from level 3 and Alter
    // at level 6, and the doctor's 1-to-3 medicine variant follows its package.
    const Case cases[] {
        {CharacterType::BountyhunterOutlaw, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::Forceuser, {1}, {package, sense, roll}},
        {CharacterType::Forceuser, {3}, {package, sense, control, roll}},
        {CharacterType::Forceuser, {6}, {package, sense, control, alter, roll}},
        {CharacterType::Mechanic, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::Merchant, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::Pilot, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::Scout, {1, 3, 6}, {package, package, roll}},
        {CharacterType::SmugglerPirate, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::Soldier, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::ThiefAgent, {1, 3, 6}, {package, package, package, roll}},
        {CharacterType::Gambler, {1, 3, 6}, {package, package, package, roll}},
        // Below level 4 the medicine variant is forced to 1, which draws no penalty.
        {CharacterType::Doctor, {1, 3}, {package, draw(1, 3, 3), roll, doctorReroll}},
        {CharacterType::Doctor,
         {6},
         {package, draw(1, 3, 3), draw(-12, -4, -8), roll, doctorReroll}},
        {CharacterType::Shaman, {1}, {package, sense, roll, wildReroll}},
        {CharacterType::Shaman, {3}, {package, sense, control, roll, wildReroll}},
        {CharacterType::Shaman, {6}, {package, sense, control, alter, roll, wildReroll}},
        {CharacterType::Savage, {1, 3, 6}, {package, roll, wildReroll}},
    };
    for (const auto& [type, levels, draws] : cases) {
        for (const int level : levels) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " at level " << level);
            // All attributes at 6 pips, since only the sequence of draws is under test here.
            CharacterRecord record = character(type, level, {6, 6, 6, 6, 6, 6});
            skillsLine(record, draws); // the scripted source fails on any other draw
        }
    }
}

// Notes how the line ended at each draw, so a test can tell whether a number was drawn before
// or after the text it belongs to.
class TextAtEachDraw final : public RandomSource {
public:
    // Holds a reference to the writer, which must outlive this source; the scripted steps are
    // moved in.
    TextAtEachDraw(const SheetWriter& watched, std::vector<Step> steps)
        : writer(watched), scripted(std::move(steps)) {}

    // Captures the line's tail before forwarding, so each ending shows the text written up to the
    // moment of that draw.
    int uniform(int lo, int hi) override {
        const auto text = writer.text();
        // At most the last 20 characters; the min keeps substr's start at 0 while the line is
        // still shorter than that.
        endings.emplace_back(text.substr(text.size() - std::min<std::size_t>(text.size(), 20)));
        return scripted.uniform(lo, hi);
    }
    void reseed() override { scripted.reseed(); }

    // One ending per draw, in call order.
    std::vector<std::string> endings;

private:
    const SheetWriter& writer;
    ScriptedRandom scripted;
};

TEST(WriteSkills, PackagesAreDrawnBeforeTheirTextAndPenaltiesAfterTheirName) {
    struct Case {
        CharacterType type;
        int level;
        std::vector<Step> draws;
        std::vector<std::string> endings;
    };
    // Forceuser at level 4: the package is drawn right after the SKILLS: label, each Force penalty
    // after its name and before its rating, and the further roll once Alter is rated. Doctor: the
    // 1-to-3 medicine variant follows the first aid rating, its penalty follows the Medicine name,
    // and both further draws come after the last medicine rating.
    const Case cases[] {
        {CharacterType::Forceuser,
         4,
         {draw(1, 4, 2), draw(-1, 0, 0), draw(-2, 0, 0), draw(-3, -1, -1), draw(1, 10, 3)},
         {"\r\nSKILLS:", "ge 3D+1 Sense ", "+1 Control ", "air 7D+1 Alter ", "Alter 5D"}},
        {CharacterType::Doctor,
         6,
         {draw(1, 4, 4), draw(1, 3, 2), draw(-12, -4, -4), draw(1, 10, 3), draw(3, 10, 3)},
         {"\r\nSKILLS:", "first aid 8D", "(A) Medicine ", "edicines 9D", "edicines 9D"}},
    };
    for (const auto& [type, level, draws, endings] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        CharacterRecord record = character(type, level, {6, 6, 6, 6, 6, 6});
        SheetWriter writer;
        TextAtEachDraw random(writer, draws);
        writeSkills(record, writer, random);
        // Checked first so the loop below never reads past either vector; a missing or extra draw
        // stops the case here.
        ASSERT_EQ(random.endings.size(), endings.size());
        for (std::size_t index = 0; index < endings.size(); ++index) {
            // ends_with because each captured tail holds up to 20 characters while the expectation
            // is only its last part.
            EXPECT_TRUE(random.endings[index].ends_with(endings[index]))
                << "draw " << index + 1 << " came after \"" << random.endings[index] << '"';
        }
    }
}

TEST(WriteSkills, WeightsFollowTheType) {
    struct Case {
        CharacterType type;
        CategoryValues weights;
    };
    const Case cases[] {
        {CharacterType::BountyhunterOutlaw, {{2, 3, 1, 0, 0, 0, 0, 0, 0}}},
        {CharacterType::Forceuser, {{0, 1, 0, 0, 0, 0, 0, 4, 0}}},
        {CharacterType::Mechanic, {{0, 1, 0, 0, 3, 2, 0, 0, 0}}},
        {CharacterType::Merchant, {{0, 1, 1, 0, 0, 4, 0, 0, 0}}},
        {CharacterType::Pilot, {{0, 1, 0, 3, 2, 0, 0, 0, 0}}},
        {CharacterType::Scout, {{0, 3, 0, 0, 0, 0, 3, 0, 0}}},
        {CharacterType::SmugglerPirate, {{0, 2, 2, 2, 0, 0, 0, 0, 0}}},
        {CharacterType::Soldier, {{3, 2, 1, 0, 0, 0, 0, 0, 0}}},
        {CharacterType::ThiefAgent, {{0, 1, 4, 0, 0, 1, 0, 0, 0}}},
        {CharacterType::Gambler, {{0, 1, 3, 0, 0, 2, 0, 0, 0}}},
        {CharacterType::Doctor, {{0, 0, 0, 0, 0, 2, 0, 0, 4}}},
        {CharacterType::Shaman, {{0, 0, 0, 0, 0, 0, 3, 3, 0}}},
        {CharacterType::Savage, {{0, 0, 0, 0, 0, 0, 4, 0, 0}}},
    };
    // One seeded source is shared by all cases, so each type sees a different stretch of its
    // sequence; the expected weights mention no draw, so they must hold whatever this sequence
    // yields.
    SystemRandomSource source {7};
    for (const auto& [type, weights] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        CharacterRecord record = character(type, 4, {6, 6, 6, 6, 6, 6});
        SheetWriter writer;
        test::RecordingRandom random(source);
        writeSkills(record, writer, random);
        EXPECT_EQ(record.categoryWeight, weights);
    }
}

TEST(WriteSkills, GamorianOverridesOnlyHeavyWeaponsAndCombat) {
    // A Gamorian pilot has no heavy weapons; its combat package becomes 1 and its repair
    // package stays as drawn.
    CharacterRecord record =
        character(CharacterType::Pilot, 1, {6, 6, 6, 6, 6, 6}, Species::Gamorian);
    // Draws in pilot order: combat 4, starship 2, repair 4, roll 5; only combat is overridden, to
    // 1.
    skillsLine(record, {draw(1, 4, 4), draw(1, 4, 2), draw(1, 4, 4), draw(1, 10, 5)});
    // Starship stays 0 because that package is not recorded, as in the pilot case of WholeLines.
    EXPECT_EQ(record.skillVariant, perCategory({0, 1, 0, 0, 4, 0, 0, 0, 0}));
}

TEST(WriteSkills, NothingCarriesOverFromTheCharacterBefore) {
    // The same record made first a thief and then a savage, as a run that reused its record
    // would: the savage must show none of the thief's packages, weights or roll.
    CharacterRecord record = character(CharacterType::ThiefAgent, 2, {6, 6, 6, 6, 6, 6});
    // The thief draws combat 1, underworld 3 and knowledge 2; knowledge is not recorded, hence the
    // 0 in its place.
    skillsLine(record, {draw(1, 4, 1), draw(1, 4, 3), draw(1, 4, 2), draw(1, 10, 4)});
    ASSERT_EQ(record.skillVariant, perCategory({0, 1, 3, 0, 0, 0, 0, 0, 0}));

    // Only the type changes; level, species and pips stay, so any difference in the second line
    // comes from the type and from what writeSkills resets.
    record.characterType = CharacterType::Savage;
    // Wilderness 3 gives Climbing/Jumping, Search: tracking, Survival and Bows; the roll 2 is
    // replaced by the reroll 10, which adds Stamina.
    EXPECT_EQ(skillsLine(record, {draw(1, 4, 3), draw(1, 10, 2), draw(7, 10, 10)}),
              "\r\nSKILLS: Climbing/Jumping 4D+2 Search: tracking 4D+2 Survival 4D+2 Bows 4D+2 "
              "Stamina 3D+1");
    // The thief's combat, underworld and knowledge weights must be cleared, not just overwritten
    // where the savage has weight.
    EXPECT_EQ(record.categoryWeight, perCategory({0, 0, 0, 0, 0, 0, 4, 0, 0}));
    EXPECT_EQ(record.skillVariant, perCategory({0, 0, 0, 0, 0, 0, 3, 0, 0}));
    EXPECT_EQ(record.furtherSkillRoll, 10);
}

} // namespace
} // namespace korvessa
