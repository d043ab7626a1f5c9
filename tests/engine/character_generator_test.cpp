/*
 * Tests CharacterGenerator::generate and the helpers it is built from. Whole runs use a seeded
 * SystemRandomSource and check the sheet text by counting substrings. Option checks use a
 * ScriptedRandom with an empty script, and memory checks set an AllocationLimit to a multiple of
 * reservedBytesPerSheet. The helper tests script the exact draw range each helper must ask for, so
 * a changed range or an extra draw fails them.
 */
#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "tests/allocation_limit.h"
#include "tests/scripted_random.h"
#include "tests/sheet_text.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace korvessa {
namespace {

using test::AllocationLimit;
using test::draw;
using test::occurrences;
using test::onlyCrLfBreaks;
using test::reseed;
using test::ScriptedRandom;

// One generator, writer and source serve every run of a test, so a run sees the writer and random
// state that the run before it left.
class GeneratorRun : public ::testing::Test {
protected:
    // Records a failure if the run returned an error, and returns a copy of the text so that later
    // runs into the same writer cannot change it.
    std::string run(GenerationOptions options) {
        const auto error = generator.generate(options, writer, random);
        EXPECT_FALSE(error.has_value());
        return std::string(writer.text());
    }

    CharacterGenerator generator;
    SheetWriter writer;
    SystemRandomSource random {2024};
};

TEST_F(GeneratorRun, CountsGiveThatManySheetsAndAtLeastOne) {
    struct Case {
        std::string count;
        std::size_t sheets;
    };
    // Counts of zero or below, down to the sixteen-bit minimum, still give one sheet; surrounding
    // blanks and a plus sign are accepted, so " +12 " gives twelve.
    const Case cases[] {{"1", 1}, {"0", 1}, {"-5", 1}, {"-32768", 1}, {"3", 3}, {" +12 ", 12}};
    // A separator stands on its own line with a blank line on each side, and the next sheet's NAME
    // line follows it directly.
    const std::string separatorLine = "\r\n\r\n" + std::string(sheetSeparator) + "\r\n\r\nNAME: ";
    for (const auto& [count, sheets] : cases) {
        SCOPED_TRACE(count);
        const auto text = run({.count = count});
        EXPECT_TRUE(text.starts_with("NAME: "));
        // The last sheet closes with exactly three CRLFs, not four, so nothing trails it.
        EXPECT_TRUE(text.ends_with("\r\n\r\n\r\n"));
        EXPECT_FALSE(text.ends_with("\r\n\r\n\r\n\r\n"));
        EXPECT_EQ(occurrences(text, "NAME: "), sheets);
        EXPECT_EQ(occurrences(text, "\r\nTYPE: "), sheets);
        // n sheets carry n - 1 separators: none before the first sheet or after the last.
        EXPECT_EQ(occurrences(text, sheetSeparator), sheets - 1);
        EXPECT_EQ(occurrences(text, separatorLine), sheets - 1);
        EXPECT_TRUE(onlyCrLfBreaks(text));
    }
}

TEST_F(GeneratorRun, EachRunReplacesTheLastOne) {
    run({.species = Species::Bith, .count = "4"});
    // Only the second run's two sheets remain; nothing from the four Bith sheets survives.
    const auto text = run({.species = Species::Gran, .count = "2"});
    EXPECT_EQ(occurrences(text, "NAME: "), 2U);
    EXPECT_EQ(occurrences(text, "Bith"), 0U);
}

TEST_F(GeneratorRun, FixedChoicesHoldForEverySheet) {
    // Both refinements are set alongside a fixed species and type, and all 200 sheets must still
    // keep the fixed choices.
    const auto text = run({.level = 3,
                           .species = Species::Devaronian,
                           .mostlyHumans = true,
                           .characterType = CharacterType::Shaman,
                           .noShamansOrSavages = true,
                           .count = "200"});
    EXPECT_EQ(occurrences(text, "\r\nTYPE: Devaronian shaman\r\n"), 200U);
    EXPECT_EQ(occurrences(text, "\r\nSEX: Male \r\n"), 200U); // every Devaronian is male
}

TEST_F(GeneratorRun, RandomChoicesVaryWithinOneRun) {
    // With 300 sheets, each checked species, type and sex should appear; a run that drew once and
    // reused the result for every sheet would fail.
    const auto text = run({.count = "300"});
    EXPECT_GT(occurrences(text, "\r\nTYPE: Human "), 0U);
    EXPECT_GT(occurrences(text, "\r\nTYPE: Twi\xC2\xB4lek "), 0U);
    EXPECT_GT(occurrences(text, " shaman\r\n"), 0U);
    EXPECT_GT(occurrences(text, "\r\nSEX: Female \r\n"), 0U);
}

// A run that outgrew its reservation would copy its whole text to grow; a fresh writer's
// capacity shows whether it did. The longest sheets come from a Givin bounty hunter or outlaw at
// the top level, whose runs are longer than 1 KiB a sheet.
TEST(GeneratorReservation, TheLargestRunsFitWithoutMovingTheirText) {
    struct Case {
        const char* name;
        GenerationOptions options;
        std::size_t longerThan; // bytes the run's text must exceed, so the case is a real test
    };
    // The first case's bound of 1 KiB per sheet shows that the run really came close to its
    // reservation; the random case only has to exceed zero bytes.
    const Case cases[] {
        {"longest sheets",
         {.level = 6,
          .species = Species::Givin,
          .characterType = CharacterType::BountyhunterOutlaw,
          .count = "32767"},
         std::size_t {32767} * 1024},
        {"random options", {.level = 6, .count = "32767"}, 0},
    };
    for (const auto& [name, options, longerThan] : cases) {
        SCOPED_TRACE(name);
        SheetWriter writer;
        SystemRandomSource random {7};
        ASSERT_FALSE(CharacterGenerator {}.generate(options, writer, random));
        // 32767 is the largest count parseCount accepts, so this is the largest reservation any
        // run can make.
        EXPECT_EQ(writer.capacity(), std::size_t {32767} * reservedBytesPerSheet);
        EXPECT_GT(writer.text().size(), longerThan);
    }
}

TEST_F(GeneratorRun, BadCountsMakeNoSheetAndSayWhatACountMustBe) {
    // Pre-filled text shows that a refused count also clears what the writer held.
    writer.append("text of an earlier run");
    // Non-numbers, a decimal, an exponent and values one past each end of the sixteen-bit range
    // all give the same message.
    for (const std::string count : {"", "abc", "5.5", "32768", "-32769", "1e9"}) {
        SCOPED_TRACE(count);
        const auto error = generator.generate({.count = count}, writer, random);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message,
                  "The number of characters must be a whole number from -32768 to 32767.");
        EXPECT_EQ(writer.text(), "");
    }
}

TEST(GenerateEntry, ChoicesOutsideTheTablesAreRefusedBeforeAnyDraw) {
    struct Case {
        const char* name;
        GenerationOptions options;
        std::string_view message;
    };
    // Each table is probed one step past both ends and at a far value, so an off-by-one or a check
    // on only one side fails a case.
    const Case cases[] {
        {"level 0", {.level = 0}, levelRangeMessage},
        {"level 7", {.level = 7}, levelRangeMessage},
        {"lowest level", {.level = INT_MIN}, levelRangeMessage},
        {"species 0", {.species = static_cast<Species>(0)}, unknownSpeciesMessage},
        {"species 19", {.species = static_cast<Species>(19)}, unknownSpeciesMessage},
        {"species 255", {.species = static_cast<Species>(255)}, unknownSpeciesMessage},
        {"type 0", {.characterType = static_cast<CharacterType>(0)}, unknownTypeMessage},
        {"type 14", {.characterType = static_cast<CharacterType>(14)}, unknownTypeMessage},
        // A bad choice is named before a bad count, and a refusal ignores "Random" refinements.
        {"level and count", {.level = 9, .count = "abc"}, levelRangeMessage},
        {"type with refinement",
         {.characterType = static_cast<CharacterType>(99), .noShamansOrSavages = true},
         unknownTypeMessage},
    };
    for (const auto& [name, options, message] : cases) {
        SCOPED_TRACE(name);
        SheetWriter writer;
        writer.append("text of an earlier run");
        ScriptedRandom random({}); // any draw or reseed fails the test
        const auto error = CharacterGenerator {}.generate(options, writer, random);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, message);
        // A refused run still empties the writer, although it draws nothing.
        EXPECT_EQ(writer.text(), "");
    }
}

// Level 1 and 6 are paired with the species and types drawn as 1 and as the top number, so both
// ends of every table are accepted.
TEST(GenerateEntry, TheTablesOwnEndsAreAccepted) {
    const GenerationOptions cases[] {
        {.level = 1,
         .species = Species::Rodian,
         .characterType = CharacterType::BountyhunterOutlaw},
        {.level = 6, .species = Species::Human, .characterType = CharacterType::Savage},
    };
    for (const auto& options : cases) {
        SCOPED_TRACE(options.level);
        SheetWriter writer;
        SystemRandomSource random {7};
        EXPECT_FALSE(CharacterGenerator {}.generate(options, writer, random).has_value());
        EXPECT_TRUE(writer.text().starts_with("NAME: "));
    }
}

TEST(GenerateEntry, ARunThatDoesNotFitInMemoryLeavesNoTextAndDrawsNothing) {
    // A run reserves room for every sheet before its first draw; a limit of 1024 sheets' room
    // lets 1000 through and not 1100.
    struct Case {
        std::string count;
        bool fits;
    };
    // Under a limit of 1024 sheets' room, 1000 sheets fit, 1100 do not, and 32767 is far over.
    const Case cases[] {{"1000", true}, {"1100", false}, {"32767", false}};
    for (const auto& [count, fits] : cases) {
        SCOPED_TRACE(count);
        SheetWriter writer;
        writer.append("text of an earlier run");
        SystemRandomSource production {11};
        // RecordingRandom logs each step it passes to the production source, so the test can prove
        // that a refused run drew nothing.
        test::RecordingRandom random(production);
        std::optional<RunError> error;
        {
            // The limit ends with this block, so the checks and the follow-up run below allocate
            // freely.
            const AllocationLimit limit(1024 * reservedBytesPerSheet);
            error = CharacterGenerator {}.generate({.count = count}, writer, random);
            // The reservation must be the run's only request over the threshold: one refusal when
            // it does not fit, none when it does.
            EXPECT_EQ(AllocationLimit::refusals(), fits ? 0 : 1);
        }
        if (fits) {
            EXPECT_FALSE(error.has_value());
            EXPECT_EQ(occurrences(writer.text(), "NAME: "), 1000U);
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message,
                  "There is not enough memory for this many characters: try a smaller number.");
        EXPECT_EQ(writer.text(), "");
        EXPECT_TRUE(random.steps().empty());
        // The same writer and source make the next, smaller run as usual.
        EXPECT_FALSE(CharacterGenerator {}.generate({.count = "2"}, writer, random).has_value());
        EXPECT_EQ(occurrences(writer.text(), "NAME: "), 2U);
    }
}

TEST(GenerateEntry, ARunSaysItStartsOnceItsRoomIsHadBeforeItsFirstDraw) {
    // Told with the room had, the writer empty and nothing drawn; a refused run never tells.
    struct Case {
        const char* name;
        GenerationOptions options;
        std::size_t limit; // 0: no limit
        // Expected argument of the single starting call, or nullopt when the run must fail before
        // it.
        std::optional<std::size_t> told;
    };
    // Counts of 0 and -32768 report one sheet's room, matching the single sheet those counts make.
    const Case cases[] {
        {"3 sheets", {.count = "3"}, 0, 3 * reservedBytesPerSheet},
        {"count 0 still makes one", {.count = "0"}, 0, reservedBytesPerSheet},
        {"lowest count", {.count = "-32768"}, 0, reservedBytesPerSheet},
        {"largest count", {.count = "32767"}, 0, 32767 * reservedBytesPerSheet},
        {"bad count", {.count = "abc"}, 0, std::nullopt},
        {"bad level", {.level = 9, .count = "3"}, 0, std::nullopt},
        {"does not fit", {.count = "1100"}, 1024 * reservedBytesPerSheet, std::nullopt},
    };
    for (const auto& [name, options, limit, told] : cases) {
        SCOPED_TRACE(name);
        SheetWriter writer;
        writer.append("text of an earlier run");
        SystemRandomSource production {11};
        test::RecordingRandom random(production);
        std::vector<std::size_t> calls;
        const RunStarting starting = [&](std::size_t mostBytes) {
            calls.push_back(mostBytes);
            EXPECT_TRUE(random.steps().empty());
            EXPECT_EQ(writer.text(), "");
            // Capacity may exceed the reported size, so only a lower bound is checked.
            EXPECT_GE(writer.capacity(), mostBytes);
        };
        std::optional<RunError> error;
        {
            // The no-limit cases leave limited empty, so no threshold is set for them.
            std::optional<AllocationLimit> limited;
            if (limit != 0) {
                limited.emplace(limit);
            }
            error = CharacterGenerator {}.generate(options, writer, random, starting);
        }
        EXPECT_EQ(error.has_value(), !told.has_value());
        // A successful run calls the callback once; any refusal calls it never.
        EXPECT_EQ(calls, told ? std::vector<std::size_t> {*told} : std::vector<std::size_t> {});
    }
}

// mostlyHumans widens the draw from 1..18 to 1..70, and every number from 18 up gives Human, so
// humans come up 53 times in 70 instead of once in 18.
TEST(ChooseSpecies, DrawsAfterAReseedAndMapsHighNumbersToHuman) {
    struct Case {
        bool mostlyHumans;
        int drawn;
        Species expected;
    };
    constexpr Case cases[] {
        {false, 1, Species::Rodian}, {false, 6, Species::Twilek}, {false, 17, Species::Weequay},
        {false, 18, Species::Human}, {true, 1, Species::Rodian},  {true, 17, Species::Weequay},
        {true, 18, Species::Human},  {true, 53, Species::Human},  {true, 70, Species::Human},
    };
    for (const auto& [mostlyHumans, drawn, expected] : cases) {
        SCOPED_TRACE(testing::Message() << mostlyHumans << " " << drawn);
        ScriptedRandom random({reseed(), draw(1, mostlyHumans ? 70 : 18, drawn)});
        EXPECT_EQ(chooseSpecies({.mostlyHumans = mostlyHumans}, random), expected);
    }
}

TEST(ChooseSpecies, AChosenSpeciesDrawsNothing) {
    // An empty script proves that a fixed species uses no draw, even with mostlyHumans set.
    ScriptedRandom random({});
    EXPECT_EQ(chooseSpecies({.species = Species::Gran, .mostlyHumans = true}, random),
              Species::Gran);
}

// Without shamans or savages the draw runs 1..11 and leaves out 12 (shaman) and 13 (savage).
TEST(ChooseType, NoShamansOrSavagesNarrowsTheDraw) {
    struct Case {
        bool noShamansOrSavages;
        int drawn;
        CharacterType expected;
    };
    constexpr Case cases[] {
        {false, 1, CharacterType::BountyhunterOutlaw},
        {false, 12, CharacterType::Shaman},
        {false, 13, CharacterType::Savage},
        {true, 1, CharacterType::BountyhunterOutlaw},
        {true, 11, CharacterType::Doctor},
    };
    for (const auto& [noShamansOrSavages, drawn, expected] : cases) {
        SCOPED_TRACE(drawn);
        ScriptedRandom random({draw(1, noShamansOrSavages ? 11 : 13, drawn)});
        EXPECT_EQ(chooseType({.noShamansOrSavages = noShamansOrSavages}, random), expected);
    }
    // A fixed type draws nothing, even when the refinement would exclude it.
    ScriptedRandom chosen({});
    EXPECT_EQ(
        chooseType({.characterType = CharacterType::Savage, .noShamansOrSavages = true}, chosen),
        CharacterType::Savage);
}

// A 4 on 1..4 gives female, one chance in four. A Devaronian still takes the draw but stays male,
// so later draws line up the same for every species.
TEST(SexLine, QuarterFemaleExceptDevaroniansWhoStillDraw) {
    struct Case {
        Species species;
        int drawn;
        std::string_view line;
    };
    constexpr Case cases[] {
        {Species::Human, 1, "\r\nSEX: Male "},    {Species::Human, 3, "\r\nSEX: Male "},
        {Species::Human, 4, "\r\nSEX: Female "},  {Species::Devaronian, 4, "\r\nSEX: Male "},
        {Species::Twilek, 4, "\r\nSEX: Female "},
    };
    for (const auto& [species, drawn, line] : cases) {
        SCOPED_TRACE(drawn);
        SheetWriter writer;
        ScriptedRandom random({draw(1, 4, drawn)});
        writeSexLine({.species = species}, writer, random);
        EXPECT_EQ(writer.text(), line);
    }
}

TEST(TypeLine, SpeciesNameBlankAndTypeText) {
    SheetWriter writer;
    writeTypeLine({.species = Species::MonCalamari, .characterType = CharacterType::SmugglerPirate},
                  writer);
    // Like the sex line, the type line begins with CRLF, which ends the line before it instead of
    // its own.
    EXPECT_EQ(writer.text(), "\r\nTYPE: Mon Calamari smuggler/pirate");
}

} // namespace
} // namespace korvessa
