/*
 * Writes the species' special-abilities line when a table row matches. It then writes the MOVE
 * line with a swimming note for two species.
 */
#include "species/abilities.h"

#include "engine/character_record.h"
#include "engine/dice.h"
#include "engine/sheet_writer.h"
#include "species/ability_table.h"

namespace korvessa {

void writeSpecialAbilitiesAndMove(const CharacterRecord& record, SheetWriter& writer) {
    for (const SpecialAbility& ability : specialAbilityTable) {
        // Both credit bounds are inclusive, and the scan stops at the first matching row.
        if (ability.species == record.species && record.creditsAmount >= ability.leastCredits &&
            record.creditsAmount <= ability.mostCredits) {
            writer.newLine(ability.text);
            break;
        }
    }

    writer.newLine("MOVE: ");
    writer.append(decimal(record.move));
    // The two aquatic species also swim.
    if (record.species == Species::Aqualish) {
        writer.append(" (swimming: 5)");
    } else if (record.species == Species::Quarren) {
        writer.append(" (swimming: 10)");
    }
}

} // namespace korvessa
