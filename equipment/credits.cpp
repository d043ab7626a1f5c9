/*
 * Writes the credits that close the equipment line, then the Force sensitivity, Force points and
 * character points lines. Draws come in a fixed order, so a scripted source must answer them in
 * that order.
 */
#include "equipment/credits.h"

#include "engine/character_record.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "engine/short_text.h"
#include "equipment/equipment.h"

namespace korvessa {
namespace {

// Every level is worth 20 to 39 credits; a trained mind for business multiplies that.
constexpr int leastCreditsPerLevel = 20;
constexpr int mostCreditsPerLevel = 39;
// Force sensitivity shows on a 9 or 10 of ten; a type with Force skills always has it.
constexpr int sensitivityDie = 10;
constexpr int leastSensitiveRoll = 9;

} // namespace

void writeCreditsAndPoints(CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    const int level = record.level;
    if (ownsCredits(record.characterType)) {
        int amount = random.uniform(leastCreditsPerLevel, mostCreditsPerLevel) * level;
        const int business = record.categoryWeight[SkillCategory::Knowledge];
        if (business > 0) {
            // A draw of 30 at level 2 gives 60; a Knowledge weight of 2 then makes (60 + 2) * 2 =
            // 124.
            amount = (amount + business) * business;
        }
        record.creditsAmount = static_cast<std::int16_t>(amount);
        writer.append(decimal(amount));
        writer.append(" credits.");
    }

    const bool forceTrained = record.categoryWeight[SkillCategory::Force] > 0;
    writer.newLine();
    writer.newLine("FORCE SENSITIVE?: ");
    // The die is drawn even when Force training overrides it, so the number of draws stays the
    // same for every character.
    int sensitivity = random.uniform(1, sensitivityDie);
    if (forceTrained) {
        sensitivity = sensitivityDie;
    }
    writer.append(sensitivity >= leastSensitiveRoll ? "Yes" : "No");

    writer.newLine("FORCE POINTS?: ");
    // At level 3 this gives 2 or 3 points, which become 4 or 6 with Force training.
    int forcePoints = random.uniform(level - 1, level);
    if (forceTrained) {
        forcePoints *= 2;
    }
    writer.append(decimal(forcePoints));

    writer.newLine("CHARACTER POINTS: ");
    writer.append(decimal(3 * level + random.uniform(0, 2)));
}

} // namespace korvessa
