#include "engine/character_generator.h"

#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "equipment/credits.h"
#include "equipment/equipment.h"
#include "names/name_generator.h"
#include "skills/skills.h"
#include "species/abilities.h"
#include "species/attributes.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <span>

namespace korvessa {
namespace {

// With "Mostly humans" the species draw runs to 70, and every number from 18 up is a Human.
constexpr int mostlyHumansDrawLimit = 70;
// "No shamans or savages" leaves out the two types numbered last.
constexpr int typesWithoutShamansOrSavages = 11;
void writeCharacter(const GenerationOptions& options, bool anotherFollows, SheetWriter& writer,
                    RandomSource& random) {
    CharacterRecord record {.level = options.level};
    record.species = chooseSpecies(options, random);
    record.characterType = chooseType(options, random);
    applySpeciesProfile(record);
    writeName(writer, random);
    writeTypeLine(record, writer);
    writeSexLine(record, writer, random);
    generateAttributes(record, random);
    writeAttributeLine(record, writer);
    writeSkills(record, writer, random);
    writeEquipment(record, writer, random);
    writeCreditsAndPoints(record, writer, random);
    writeSpecialAbilitiesAndMove(record, writer);

    writer.newLine();
    if (anotherFollows) {
        writer.newLine(sheetSeparator);
    }
    writer.newLine();
    writer.newLine();
}

template <typename Row, typename Value>
bool listed(std::span<const Row> table, Value value, Value Row::*field) {
    return std::ranges::find(table, value, field) != table.end();
}

// The stages index the species and type tables without a check, so a choice outside them would
// read past their end and write a garbage sheet. The window only offers valid choices; the
// engine's other callers are refused here, before the first draw.
std::optional<RunError> refusedChoice(const GenerationOptions& options) {
    if (options.level < lowestLevel || options.level > highestLevel) {
        return RunError {levelRangeMessage};
    }
    if (options.species && !listed(speciesProfiles(), *options.species, &SpeciesProfile::species)) {
        return RunError {unknownSpeciesMessage};
    }
    if (options.characterType &&
        !listed(characterTypes(), *options.characterType, &CharacterTypeInfo::type)) {
        return RunError {unknownTypeMessage};
    }
    return std::nullopt;
}

} // namespace

Species chooseSpecies(const GenerationOptions& options, RandomSource& random) {
    if (options.species) {
        return *options.species;
    }
    random.reseed();
    const int drawn =
        random.uniform(1, options.mostlyHumans ? mostlyHumansDrawLimit : speciesCount);
    return drawn >= static_cast<int>(Species::Human) ? Species::Human : static_cast<Species>(drawn);
}

CharacterType chooseType(const GenerationOptions& options, RandomSource& random) {
    if (options.characterType) {
        return *options.characterType;
    }
    const int drawn = random.uniform(1, options.noShamansOrSavages ? typesWithoutShamansOrSavages
                                                                   : characterTypeCount);
    return static_cast<CharacterType>(drawn);
}

void writeTypeLine(const CharacterRecord& record, SheetWriter& writer) {
    writer.newLine("TYPE: ");
    writer.append(speciesProfile(record.species).sheetName);
    writer.append(" ");
    writer.append(characterTypeInfo(record.characterType).sheetText);
}

void writeSexLine(const CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    int drawn = random.uniform(1, 4);
    if (record.species == Species::Devaronian) {
        drawn = 1; // every Devaronian met off their world is male
    }
    writer.newLine(drawn == 4 ? "SEX: Female " : "SEX: Male ");
}

std::optional<RunError> CharacterGenerator::generate(const GenerationOptions& options,
                                                     SheetWriter& writer, RandomSource& random,
                                                     const RunStarting& starting) const {
    writer.clear();
    if (auto refused = refusedChoice(options)) {
        return refused;
    }
    const auto count = parseCount(options.count);
    if (!count) {
        return RunError {countRangeMessage};
    }
    // The test follows the character, so a count of 0 or less still makes one.
    int remaining = *count;
    try {
        const std::size_t mostBytes =
            static_cast<std::size_t>(std::max(remaining, 1)) * reservedBytesPerSheet;
        writer.reserve(mostBytes);
        if (starting) {
            starting(mostBytes);
        }
        do {
            writeCharacter(options, remaining > 1, writer, random);
            --remaining;
        } while (remaining > 0);
        // Whoever shows the text copies it while the writer still holds it.
        writer.releaseUnusedPages();
    } catch (const std::bad_alloc&) {
        // A run that does not fit leaves no partial text behind, and gives back what it took
        // so that the caller has room to tell the user.
        writer.release();
        return RunError {notEnoughMemoryMessage};
    }
    return std::nullopt;
}

} // namespace korvessa
