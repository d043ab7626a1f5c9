/*
 * Raises a character's attribute pips in three drawn stages and writes the attribute line. Each
 * stage adds to whatever pips the record already holds. The catch-up stage reads the totals left
 * by the first two stages.
 */
#include "species/attributes.h"

#include "engine/dice.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "species/type_bonus_table.h"

namespace korvessa {
namespace {

constexpr int freePipPasses = 2;
constexpr int firstBonusLevel = 3;
constexpr int firstCatchUpLevel = 5;
constexpr int catchUpCeiling = 6; // attributes at this many pips or fewer catch up

// Adds the pips and narrows the sum back to the stored 16-bit type.
void raise(CharacterRecord& record, Attribute attribute, int pips) {
    record.attributePips[attribute] =
        static_cast<std::int16_t>(record.attributePips[attribute] + pips);
}

constexpr bool bonusRowsFollowTypes() {
    for (std::size_t index = 0; index < std::size(typeBonusTable); ++index) {
        if (static_cast<std::size_t>(typeBonusTable[index].type) != index + 1) {
            return false;
        }
    }
    return true;
}
static_assert(bonusRowsFollowTypes());

struct AttributeLabel {
    Attribute attribute;
    std::string_view label;
};

// The attribute line after its opening "DEXTERITY ": each further label stands after a comma.
constexpr AttributeLabel laterLabels[] {
    {.attribute = Attribute::Knowledge, .label = ", KNOWLEDGE "},
    {.attribute = Attribute::Mechanical, .label = ", MECHANICAL "},
    {.attribute = Attribute::Perception, .label = ", PERCEPTION "},
    {.attribute = Attribute::Strength, .label = ", STRENGTH "},
    {.attribute = Attribute::Technical, .label = ", TECHNICAL "},
};

} // namespace

void generateAttributes(CharacterRecord& record, RandomSource& random) {
    for (int pass = 0; pass < freePipPasses; ++pass) {
        // 0 means the pass gives nothing, and then nothing more is drawn in it.
        const int attributeNumber = random.uniform(0, 6);
        if (attributeNumber != 0) {
            // Draws 1 to 6 select the attribute whose enum value is one less; that attribute then
            // gets 0 or 1 pip.
            raise(record, static_cast<Attribute>(attributeNumber - 1), random.uniform(0, 1));
        }
    }

    // Indexed by type value minus one, which bonusRowsFollowTypes checks at compile time.
    const auto& bonus = typeBonusTable[static_cast<std::size_t>(record.characterType) - 1];
    // The loop runs through min(level, 6). A level-4 character raises the first two listed
    // attributes by 0 to 4 pips each, and a level-2 character raises none.
    for (int level = firstBonusLevel; level <= record.level && level < firstBonusLevel + 4;
         ++level) {
        raise(record, bonus.raisedFromLevel3[static_cast<std::size_t>(level - firstBonusLevel)],
              random.uniform(0, 4));
    }

    if (record.level >= firstCatchUpLevel) {
        for (const Attribute attribute : catchUpOrder) {
            // Pips are checked at the moment of the check, after both earlier stages: an attribute
            // at 6 gets 0 to 3 more, one at 7 gets nothing.
            if (record.attributePips[attribute] <= catchUpCeiling) {
                raise(record, attribute, random.uniform(0, 3));
            }
        }
    }
}

void writeAttributeLine(const CharacterRecord& record, SheetWriter& writer) {
    writer.newLine();
    writer.newLine("DEXTERITY ");
    writer.append(attributeCode(record.attributePips[Attribute::Dexterity]));
    // The labels carry their own leading comma, so the values come out separated without extra
    // writes.
    for (const auto& [attribute, label] : laterLabels) {
        writer.append(label);
        writer.append(attributeCode(record.attributePips[attribute]));
    }
    writer.append(".");
    writer.newLine();
}

} // namespace korvessa
