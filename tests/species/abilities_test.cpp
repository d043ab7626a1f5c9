/*
 * Checks the lines that close a character sheet: the special-abilities line a species gets, if it
 * has one, and the move line after it. Each case builds a record from its species profile, sets
 * its credits, and compares what writeSpecialAbilitiesAndMove writes into a fresh SheetWriter. The
 * last test checks the ability table itself against the values of the species enum.
 */
#include "engine/character_record.h"
#include "engine/sheet_writer.h"
#include "species/abilities.h"
#include "species/ability_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

// Credits default to 20 and are set only after the profile is applied. Each call writes into its
// own SheetWriter, so the returned text holds nothing but the abilities and move lines.
std::string closingLines(Species species, int credits = 20) {
    CharacterRecord record {.species = species};
    applySpeciesProfile(record);
    record.creditsAmount = static_cast<std::int16_t>(credits);
    SheetWriter writer;
    writeSpecialAbilitiesAndMove(record, writer);
    return std::string(writer.text());
}

// Every expected text begins with \r\n, and a species with no ability row gets only its move line.
// The Aqualish rows pin the credit boundary: 20 and 6 give the Aquatic text, while 5 and 0 give
// the Fins text. Only the Aqualish (5) and the Quarren (10) add a swimming speed.
TEST(SpecialAbilities, QuotedTextsAndMoveLines) {
    struct Case {
        Species species;
        int credits;
        std::string_view text;
    };
    const Case cases[] {
        {Species::Aqualish, 20,
         "\r\nSPECIAL ABILITIES: Aquatic: At home in water.\r\nMOVE: 9 (swimming: 5)"},
        {Species::Aqualish, 6,
         "\r\nSPECIAL ABILITIES: Aquatic: At home in water.\r\nMOVE: 9 (swimming: 5)"},
        {Species::Aqualish, 0,
         "\r\nSPECIAL ABILITIES: Fins: +2D to swimming, -2D when using equipment not designed for "
         "fins\r\nMOVE: 9 (swimming: 5)"},
        {Species::Aqualish, 5,
         "\r\nSPECIAL ABILITIES: Fins: +2D to swimming, -2D when using equipment not designed for "
         "fins\r\nMOVE: 9 (swimming: 5)"},
        {Species::Quarren, 20,
         "\r\nSPECIAL ABILITIES: Aquatic: Quarren can breathe both air and water and can withstand "
         "extreme pressures found in ocean depths.\r\nMOVE: 9 (swimming: 10)"},
        {Species::Twilek, 20,
         "\r\nSPECIAL ABILITIES: Head-tales: Can communicate silently with head-tales.\r\nMOVE: "
         "10"},
        {Species::Wookiee, 0,
         "\r\nSPECIAL ABILITIES: Berserker rage: +2D to damage when brawling, -2D to non-strength "
         "attributes and skills (see Korvessa 2ed. R&E page 218). Climbing claws: +2D to "
         "climbing\r\nMOVE: 11"},
        {Species::Human, 20, "\r\nMOVE: 10"},
        {Species::Rodian, 20, "\r\nMOVE: 10"},
        {Species::Gamorian, 0, "\r\nMOVE: 7"},
        {Species::Ithorian, 20, "\r\nMOVE: 10"},
        {Species::Duros, 20, "\r\nMOVE: 10"},
        {Species::Devaronian, 20, "\r\nMOVE: 8"},
    };
    for (const auto& [species, credits, text] : cases) {
        // Puts the species name into any failure message, since all cases share one loop.
        SCOPED_TRACE(speciesProfile(species).sheetName);
        EXPECT_EQ(closingLines(species, credits), text);
    }
}

// The longer texts: one line, the named abilities in order, a closing full stop, and a move
// line without swimming.
TEST(SpecialAbilities, LongerTextsNameTheirAbilitiesInOrder) {
    struct Case {
        Species species;
        std::vector<std::string_view> names;
        std::string_view move;
    };
    const Case cases[] {
        {Species::MonCalamari, {"Moist environment:", "Dry environment:", "Aquatic:"}, "MOVE: 9"},
        {Species::Sullustan, {"Enhanced senses:", "Location sense:"}, "MOVE: 10"},
        {Species::Barabel, {"Natural body armor:", "Radiation resistence:", "Vision:"}, "MOVE: 11"},
        {Species::Verpine,
         {"Body armor:", "Microscopic sight:", "Organic telecommunication:", "Technical bonus:"},
         "MOVE: 10"},
        {Species::Bith, {"Vision:", "Scent:", "Manual Dexterity:"}, "MOVE: 5"},
        {Species::Givin,
         {"Mathematical aptitude:", "Vacuum protection:", "Increased Consumption:"},
         "MOVE: 8"},
        {Species::Weequay, {"Short-Range Communication:"}, "MOVE: 10"},
        {Species::Gran, {"Vision:"}, "MOVE: 10"},
    };
    const std::string_view opening = "\r\nSPECIAL ABILITIES: ";
    for (const auto& [species, names, move] : cases) {
        SCOPED_TRACE(speciesProfile(species).sheetName);
        // Uses the default 20 credits, so none of these species depends on credits here.
        const std::string text = closingLines(species);
        ASSERT_TRUE(text.starts_with(opening));
        // The search starts after the label, so it cannot find the \r\n that opens the text.
        const auto lineEnd = text.find("\r\n", opening.size());
        ASSERT_NE(lineEnd, std::string::npos);
        // Everything from the line break on must be exactly the move line, which rules out a
        // swimming speed.
        EXPECT_EQ(text.substr(lineEnd), "\r\n" + std::string(move));
        const std::string_view line = std::string_view(text).substr(0, lineEnd);
        EXPECT_TRUE(line.ends_with("."));
        // The search starts at 2 to skip the opening \r\n; a break anywhere after it would split
        // the abilities over several lines.
        EXPECT_EQ(line.find_first_of("\r\n", 2), std::string_view::npos);
        // The first ability follows the label directly; each further one starts a sentence.
        EXPECT_EQ(line.substr(opening.size(), names.front().size()), names.front());
        std::size_t at = opening.size();
        for (const auto name : names) {
            // Each search starts where the previous name ended, which enforces the order. For
            // example, Sullustan's "Location sense:" must come after "Enhanced senses:" and be
            // preceded by ". ".
            const auto found = line.find(name, at);
            ASSERT_NE(found, std::string_view::npos) << name;
            EXPECT_TRUE(found == opening.size() || line.substr(found - 2, 2) == ". ") << name;
            at = found + name.size();
        }
    }
}

// Counts table rows per species by indexing with the enum's integer value, so the array has
// speciesCount + 1 slots and the loop treats the values 1 to speciesCount as the species. Twelve
// of them must have a row; the Aqualish must have more than one, and every other species at most
// one.
TEST(SpecialAbilityTable, TwelveSpeciesOneRowEachButTheAqualish) {
    int rows[speciesCount + 1] {};
    for (const SpecialAbility& ability : specialAbilityTable) {
        ++rows[static_cast<int>(ability.species)];
        EXPECT_TRUE(ability.text.starts_with("SPECIAL ABILITIES: ")) << ability.text;
    }
    int species = 0;
    for (int drawNumber = 1; drawNumber <= speciesCount; ++drawNumber) {
        species += rows[drawNumber] > 0 ? 1 : 0;
        EXPECT_EQ(rows[drawNumber] > 1, drawNumber == static_cast<int>(Species::Aqualish));
    }
    EXPECT_EQ(species, 12);
}

} // namespace
} // namespace korvessa
