#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "equipment/gear_rule_table.h"
#include "tests/scripted_random.h"
#include "tests/sheet_check.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

using test::draw;
using test::nameSteps;
using test::reseed;
using test::runFault;
using test::script;
using test::ScriptedRandom;

// A level 3 run of two random characters: a Gamorian soldier with credits, then an Aqualish
// savage without.
constexpr std::string_view gamorianSoldierThenAqualishSavage =
    "NAME: Dromrall Gatonne \r\n"
    "TYPE: Gamorian soldier\r\n"
    "SEX: Male \r\n"
    "\r\n"
    "DEXTERITY 3D, KNOWLEDGE 1D, MECHANICAL 1D, PERCEPTION 2D, STRENGTH 4D, TECHNICAL "
    "1D.\r\n"
    "\r\n"
    "SKILLS: Intimidation 4D Grenade 6D Command 5D Melee combat 5D Melee parry 5D Pick "
    "pocket 4D Sneak 3D Streetwise 2D Climbing/Jumping 5D Willpower 3D\r\n"
    "\r\n"
    "EQUIPMENT:5 frag grenades (5D/4D/3D/2D, 3-7/20/40, BR: 0-2/4/6/10), 2 thermal "
    "detonaters (10D/8D/5D/2D, 3-4/7/12, BR: 0-2/8/12/20), modified (+1D damage) "
    "vibroaxe (mod, STR+3D+1), camouflage ponco (+1D sneak, +2D if range > 35 meters), "
    "synthrope, imperial ID, gemstone worth 1,000 credits, survival kit, blast vest and "
    "helmet (+1D phy., +1 ene.), 90 credits.\r\n"
    "\r\n"
    "FORCE SENSITIVE?: No\r\n"
    "FORCE POINTS?: 3\r\n"
    "CHARACTER POINTS: 10\r\n"
    "MOVE: 7\r\n"
    "\r\n"
    "-----------------------------------------------------------------------------\r\n"
    "\r\n"
    "NAME: Altor Qarall \r\n"
    "TYPE: Aqualish savage\r\n"
    "SEX: Female \r\n"
    "\r\n"
    "DEXTERITY 3D+1, KNOWLEDGE 1D+2, MECHANICAL 2D, PERCEPTION 2D, STRENGTH 2D+2, "
    "TECHNICAL 2D.\r\n"
    "\r\n"
    "SKILLS: Melee combat 7D+1 Melee parry 7D+1 Survival 5D+2 Running 5D+1\r\n"
    "\r\n"
    "EQUIPMENT:warhammer (easy, STR+1D+2), animal hides, animal hide armor (+2 phy.)\r\n"
    "\r\n"
    "FORCE SENSITIVE?: Yes\r\n"
    "FORCE POINTS?: 2\r\n"
    "CHARACTER POINTS: 9\r\n"
    "SPECIAL ABILITIES: Fins: +2D to swimming, -2D when using equipment not designed "
    "for fins\r\n"
    "MOVE: 9 (swimming: 5)\r\n"
    "\r\n"
    "\r\n";

// Two random characters, every draw of the run scripted from the species choice to the last
// character point: a Gamorian soldier with credits, then an Aqualish savage without.
TEST(CompleteSheet, GamorianSoldierThenAqualishSavage) {
    ScriptedRandom random(script({
        {reseed(), draw(1, 18, 2), draw(1, 13, 8)}, // Gamorian soldier
        nameSteps(1, 1, 7, 28),
        {draw(1, 4, 1)},                               // male
        {draw(0, 6, 1), draw(0, 1, 1), draw(0, 6, 0)}, // Dexterity +1
        {draw(0, 4, 2)},                               // level 3: Dexterity +2
        {draw(1, 4, 2), draw(1, 4, 3), draw(1, 4, 2)}, // packages 4 and 1 by species, then 2
        {draw(1, 10, 9)},                              // further roll: Willpower
        {draw(1, 20, 9)},                              // gear draw
        {draw(20, 39, 30), draw(1, 10, 3), draw(2, 3, 3), draw(0, 2, 1)},
        {reseed(), draw(1, 18, 8), draw(1, 13, 13)}, // Aqualish savage
        nameSteps(30, 29, 24, 1),
        {draw(1, 4, 4)},                                              // female
        {draw(0, 6, 5), draw(0, 1, 0), draw(0, 6, 6), draw(0, 1, 1)}, // Technical +1
        {draw(0, 4, 4)},                                              // level 3: Dexterity +4
        {draw(1, 4, 4)},                                              // wilderness package 4
        {draw(1, 10, 2), draw(7, 10, 8)},                             // rerolled: Running
        {draw(1, 10, 9), draw(2, 3, 2), draw(0, 2, 0)},               // no credits, no gear draw
    }));
    SheetWriter writer;
    const auto error = CharacterGenerator().generate({.level = 3, .count = "2"}, writer, random);
    ASSERT_FALSE(error.has_value());
    EXPECT_EQ(writer.text(), gamorianSoldierThenAqualishSavage);
}

// The reader behind the fuzz target and the test above: each fault of a kind a wrong engine
// makes, put into the run above, is named, with the sheet and the line it is on.
TEST(CompleteSheet, ReaderNamesEachFault) {
    struct Case {
        std::string_view from;
        std::string_view to;
        std::string_view fault; // how the reader's report begins
        int level = 3;
    };
    const Case cases[] {
        {"", "", "", 3},
        {"", "", "sheet 1: package skill \"Intimidation\"", 4}, // rated for level 3
        {"Dromrall", "Dromrxll", "sheet 1: name line"},
        {"Gamorian soldier", "Gamorian soldiers", "sheet 1: type line"},
        {"STRENGTH 4D,", "STRENGTH 3D+2,", "sheet 1: attribute \"3D+2\""}, // below the base
        {"STRENGTH 4D,", "STRENGTH 1D+4,", "sheet 1: attribute \"1D+4\""},
        {"MECHANICAL 2D,", "MECHANICAL 3D,", "sheet 2: attribute \"3D\""}, // above any raise
        {"Grenade 6D", "Grenade 5D+2", "sheet 1: package skill \"Grenade\""},
        {"Grenade 6D", "Grenade 2D+0", "sheet 1: skills line"},
        {"Grenade 6D", "Grenade -6D", "sheet 1: skills line"},
        {"Pick pocket 4D Sneak 3D Streetwise 2D Climbing/Jumping 5D ", "",
         "sheet 1: package skills not one package per category"},
        {"Melee parry 5D ",
         "Melee parry 5D Melee parry 5D Melee parry 5D Melee parry 5D Melee parry 5D Melee "
         "parry 5D ",
         "sheet 1: package skills not one package per category"}, // six at most
        {"Melee parry 7D+1 Survival 5D+2 ", "",
         "sheet 2: package skills not one package per category"},
        {"Willpower 3D\r\n", "Willpower 3D+1\r\n", "sheet 1: further skill \"Willpower\""},
        {"Running 5D+1", "Gambling 4D", "sheet 2: further skill \"Gambling\""}, // rolls 7 up
        {"synthrope, ", "rope, ", "sheet 1: equipment line"},
        {" 90 credits.", " credits.", "sheet 1: credits"},
        {" 90 credits.", " 900 credits.", "sheet 1: credits"},
        {" 90 credits.", "", "sheet 1: equipment line without credits"},
        {"FORCE POINTS?: 3", "FORCE POINTS?: 03", "sheet 1: Force points"},
        {"CHARACTER POINTS: 9", "CHARACTER POINTS: 12", "sheet 2: character points"},
        {"SPECIAL ABILITIES: Fins: +2D to swimming, -2D when using equipment not designed for fins",
         "SPECIAL ABILITIES: Aquatic: At home in water.", "sheet 2: special abilities"},
        {"MOVE: 7", "MOVE: -7", "sheet 1: move line"},
        {"MOVE: 9 (swimming: 5)", "MOVE: 9", "sheet 2: move line"},
        {"\r\nSKILLS: Melee combat 7D+1 Melee parry 7D+1 Survival 5D+2 Running 5D+1\r\n", "",
         "sheet 2: 13 lines"},
        {"\r\n\r\n----", "\r\n----", "1 sheets where 2"},
    };
    for (const auto& [from, to, fault, level] : cases) {
        SCOPED_TRACE(std::string(to));
        std::string text(gamorianSoldierThenAqualishSavage);
        if (!from.empty()) {
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, from.size(), to);
        }
        const std::string found = runFault(text, {.level = level}, 2);
        EXPECT_TRUE(found.starts_with(fault) && found.empty() == fault.empty()) << found;
    }
}

// Every option combination, several characters a run, from the production source with a fixed
// seed and a clock that stands still: each sheet is read on its own, so anything carried over
// from the sheet before, lost or doubled shows.
TEST(CompleteSheet, EveryOptionCombinationMakesWholeSheets) {
    constexpr int sheetsPerRun = 3;
    SystemRandomSource random(20240611, [] { return std::uint64_t {987654321}; });
    SheetWriter writer;
    const CharacterGenerator generator;

    std::vector<std::optional<Species>> speciesChoices {Random};
    for (const auto& profile : speciesProfiles()) {
        speciesChoices.emplace_back(profile.species);
    }
    std::vector<std::optional<CharacterType>> typeChoices {Random};
    for (const auto& info : characterTypes()) {
        typeChoices.emplace_back(info.type);
    }

    int runs = 0;
    int faults = 0;
    std::vector<bool> seen(std::size(gear::gearRules));
    for (int level = 1; level <= 6; ++level) {
        for (const auto species : speciesChoices) {
            for (const auto type : typeChoices) {
                for (const int boxes : {0, 1, 2, 3}) {
                    const GenerationOptions options {.level = level,
                                                     .species = species,
                                                     .mostlyHumans = (boxes & 1) != 0,
                                                     .characterType = type,
                                                     .noShamansOrSavages = (boxes & 2) != 0,
                                                     .count = std::to_string(sheetsPerRun)};
                    ASSERT_FALSE(generator.generate(options, writer, random).has_value());
                    ++runs;
                    for (std::size_t row = 0; row < seen.size(); ++row) {
                        const auto entry = gear::gearRules[row].entry;
                        seen[row] =
                            seen[row] || writer.text().find(entry) != std::string_view::npos;
                    }
                    const std::string fault = runFault(writer.text(), options, sheetsPerRun);
                    if (!fault.empty() && ++faults <= 3) {
                        ADD_FAILURE() << fault << " at level " << level << ":\n" << writer.text();
                    }
                }
            }
        }
    }
    EXPECT_EQ(runs, 6 * 19 * 14 * 4);
    EXPECT_EQ(faults, 0);
    // Every entry turns up somewhere, but the armoured spacesuit, which needs a type with both
    // the heaviest combat weight and starship skills.
    for (std::size_t row = 0; row < seen.size(); ++row) {
        const auto entry = gear::gearRules[row].entry;
        EXPECT_EQ(seen[row], !entry.starts_with("armored spacesuit")) << entry;
    }
}

} // namespace
} // namespace korvessa
