/*
 * Writes the equipment line by walking the ordered gear rules once, from top to bottom, against a
 * context built from the character record. A row that applies appends its entry and may draw the
 * gear draw. It then ends the line or continues at the row nextRows gives it.
 */
#include "equipment/equipment.h"

#include "engine/character_record.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "equipment/gear_rule_table.h"

#include <array>

namespace korvessa {
namespace {

constexpr int highestGearDraw = 20;

// The row each row continues at when it applies, resolved once at compile time.
constexpr auto nextRows = [] {
    std::array<std::size_t, std::size(gear::gearRules)> rows {};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& target = gear::gearRules[index].thenGoTo;
        // A row with no jump continues at the row below. A named target resolves to its row index,
        // which the table's static check proves lies further down, so the walk cannot loop.
        rows[index] = target.empty() ? index + 1 : gear::rowNamed(gear::gearRules, target);
    }
    return rows;
}();

} // namespace

bool ownsCredits(CharacterType type) {
    return !gear::livesOffTheLand(type);
}

void writeEquipment(const CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    writer.newLine();
    writer.newLine("EQUIPMENT:");

    gear::GearContext context {.type = record.characterType,
                               .species = record.species,
                               .level = record.level,
                               .furtherRoll = record.furtherSkillRoll,
                               .weight = record.categoryWeight,
                               .variant = record.skillVariant,
                               .pips = record.attributePips};
    std::size_t index = 0;
    while (index < std::size(gear::gearRules)) {
        const gear::GearRule& rule = gear::gearRules[index];
        if (!rule.applies(context)) {
            ++index;
            continue;
        }
        if (rule.drawsGear) {
            // Savages and shamans never reach this row, because the row before it ends their line.
            context.gearDraw = random.uniform(1, highestGearDraw);
        }
        writer.append(rule.entry);
        if (rule.endsLine) {
            return;
        }
        index = nextRows[index];
    }
}

} // namespace korvessa
