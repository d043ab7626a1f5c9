#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "equipment/equipment.h"
#include "equipment/gear_rule_table.h"
#include "skills/weight_table.h"
#include "species/ability_table.h"
#include "tests/scripted_random.h"
#include "tests/sheet_text.h"

#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

using test::draw;
using test::nameSteps;
using test::onlyCrLfBreaks;
using test::reseed;
using test::script;
using test::ScriptedRandom;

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
    EXPECT_EQ(writer.text(),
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
              "\r\n");
}

std::vector<std::string_view> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> pieces;
    for (auto at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
    }
    pieces.push_back(text);
    return pieces;
}

// The whole number that ends a line after its label; -1 when there is none.
int numberAfter(std::string_view line, std::string_view label) {
    if (!line.starts_with(label)) {
        return -1;
    }
    const auto digits = line.substr(label.size());
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

bool inRange(int value, int lo, int hi) {
    return value >= lo && value <= hi;
}

// Reads one sheet on its own against the options of its run; returns what is wrong with it,
// or nothing.
std::string sheetFault(std::string_view sheet, const GenerationOptions& options) {
    const auto lines = split(sheet, "\r\n");
    if (lines.size() != 14 && lines.size() != 15) {
        return "the sheet has " + std::to_string(lines.size()) + " lines";
    }
    const int level = options.level;
    std::size_t at = 0;
    const auto next = [&] { return lines[at++]; };

    const auto name = next();
    if (!name.starts_with("NAME: ") || !name.ends_with(" ") || std::ranges::count(name, ' ') != 3) {
        return "name line";
    }
    const auto typeLine = next();
    const CharacterTypeInfo* type = nullptr;
    const SpeciesProfile* species = nullptr;
    for (const auto& info : characterTypes()) {
        const std::string suffix = " " + std::string(info.sheetText);
        if (typeLine.starts_with("TYPE: ") && typeLine.ends_with(suffix)) {
            type = &info;
            species = speciesProfile(typeLine.substr(6, typeLine.size() - 6 - suffix.size()));
        }
    }
    if (type == nullptr || species == nullptr ||
        (options.species && species->species != *options.species) ||
        (options.characterType && type->type != *options.characterType) ||
        (!options.characterType && options.noShamansOrSavages && !ownsCredits(type->type))) {
        return "type line";
    }
    const auto sex = next();
    if (sex != "SEX: Male " && (sex != "SEX: Female " || species->species == Species::Devaronian)) {
        return "sex line";
    }
    if (next() != "" || !next().starts_with("DEXTERITY ") || next() != "") {
        return "attribute line";
    }
    if (!next().starts_with("SKILLS: ") || next() != "") {
        return "skills line";
    }

    const auto equipment = next();
    const auto weights = categoryWeights(type->type);
    int credits = 0;
    if (!equipment.starts_with("EQUIPMENT:")) {
        return "equipment line";
    }
    if (ownsCredits(type->type)) {
        if (!equipment.ends_with(" credits.")) {
            return "no credits";
        }
        const auto body = equipment.substr(0, equipment.size() - 9);
        const auto digitsFrom = body.find_last_not_of("0123456789") + 1;
        credits = numberAfter(body.substr(digitsFrom), "");
        const int business = weights[SkillCategory::Knowledge];
        const int lo = business > 0 ? (20 * level + business) * business : 20 * level;
        const int hi = business > 0 ? (39 * level + business) * business : 39 * level;
        if (!inRange(credits, lo, hi)) {
            return "credits out of range";
        }
    } else if (equipment.ends_with(" credits.")) {
        return "credits for a type that owns none";
    }
    if (next() != "") {
        return "line after the equipment";
    }

    const bool forceTrained = weights[SkillCategory::Force] > 0;
    const auto sensitive = next();
    if (sensitive != "FORCE SENSITIVE?: Yes" &&
        (sensitive != "FORCE SENSITIVE?: No" || forceTrained)) {
        return "force sensitivity";
    }
    const int forcePoints = numberAfter(next(), "FORCE POINTS?: ");
    const int factor = forceTrained ? 2 : 1;
    if (forcePoints != (level - 1) * factor && forcePoints != level * factor) {
        return "force points";
    }
    if (!inRange(numberAfter(next(), "CHARACTER POINTS: "), 3 * level, 3 * level + 2)) {
        return "character points";
    }

    for (const SpecialAbility& ability : specialAbilityTable) {
        if (ability.species == species->species &&
            inRange(credits, ability.leastCredits, ability.mostCredits)) {
            if (next() != ability.text) {
                return "special abilities";
            }
            break;
        }
    }
    std::string move = "MOVE: " + std::to_string(species->move);
    if (species->species == Species::Aqualish) {
        move += " (swimming: 5)";
    } else if (species->species == Species::Quarren) {
        move += " (swimming: 10)";
    }
    if (at + 1 != lines.size() || next() != move) {
        return "move line or lines after it";
    }
    return {};
}

// Splits a run into its sheets and reads each; returns the first fault, or nothing.
std::string runFault(std::string_view text, const GenerationOptions& options,
                     std::size_t sheetCount) {
    if (!text.starts_with("NAME: ") || !text.ends_with("\r\n\r\n\r\n")) {
        return "the run begins or ends wrongly";
    }
    if (!onlyCrLfBreaks(text)) {
        return "a line break that is not CR LF";
    }
    text.remove_suffix(6);
    const std::string separator = "\r\n\r\n" + std::string(sheetSeparator) + "\r\n\r\n";
    const auto sheets = split(text, separator);
    if (sheets.size() != sheetCount) {
        return std::to_string(sheets.size()) + " sheets";
    }
    for (const auto sheet : sheets) {
        if (auto fault = sheetFault(sheet, options); !fault.empty()) {
            return fault;
        }
    }
    return {};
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
