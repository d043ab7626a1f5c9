/*
 * Writes the SKILLS line for a character and stores in the record the category weights and package
 * variants chosen on the way. writeSkills first resets the weights from the type table. It then
 * walks categoryOrder, skips any category of weight 0 and hands each other row to the package,
 * Force or Medicine writer by its kind. It ends with one further skill. Every draw comes from the
 * one RandomSource in a fixed order, so the order of calls and of table rows decides which number
 * each draw receives.
 */
#include "skills/skills.h"

#include "engine/character_record.h"
#include "engine/dice.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "skills/category_order.h"
#include "skills/force_skills.h"
#include "skills/further_roll_rules.h"
#include "skills/further_skills.h"
#include "skills/medicine_skills.h"
#include "skills/variant_overrides.h"
#include "skills/weight_table.h"

namespace korvessa {
namespace {

// WithoutUnderworld reads the underworld weight, so it relies on writeSkills having filled
// categoryWeight before any entry is checked.
bool holds(EntryCondition condition, const CharacterRecord& record) {
    switch (condition) {
    case EntryCondition::Always:
        return true;
    case EntryCondition::NotScout:
        return record.characterType != CharacterType::Scout;
    case EntryCondition::NotShaman:
        return record.characterType != CharacterType::Shaman;
    case EntryCondition::WithoutUnderworld:
        return record.categoryWeight[SkillCategory::Underworld] == 0;
    }
    return true;
}

// The two forms render the same pip total; only the medicine writer passes a form, every other
// caller takes the dice-code default.
void appendRating(SheetWriter& writer, int pips, DiceForm form = DiceForm::DiceCode) {
    writer.append(form == DiceForm::WholeDice ? wholeDice(pips) : diceCode(pips));
}

void writeEntry(SheetWriter& writer, std::string_view literal, int pips) {
    writer.append(literal);
    appendRating(writer, pips);
}

int pipsOf(const CharacterRecord& record, Attribute attribute) {
    return record.attributePips[attribute];
}

int weightTimesLevel(const CharacterRecord& record, SkillCategory category) {
    return record.categoryWeight[category] * record.level;
}

// The package is drawn before any override is looked at, so the draw count stays the same for
// every species; when several overrides match, the last one in the table wins. Example rating:
// weight 3 at level 2 with a 7-pip governing attribute gives 3 * 2 + 7 = 13 pips.
void writePackages(const CategoryRow& row, CharacterRecord& record, SheetWriter& writer,
                   RandomSource& random) {
    int package = random.uniform(1, packageCount);
    for (const VariantOverride& override : variantOverrides) {
        if (override.species == record.species && override.category == row.category) {
            package = override.package;
        }
    }
    if (row.keepsVariant) {
        record.skillVariant[row.category] = package;
    }
    for (const SkillEntry& entry : packageSkills(row.packages, package)) {
        if (holds(entry.condition, record)) {
            writeEntry(writer, entry.literal,
                       skillRating(record.categoryWeight[row.category], record.level,
                                   pipsOf(record, entry.governedBy)));
        }
    }
}

// The penalty is drawn only once the skill's name stands on the line.
int addedPips(const CharacterRecord& record, const std::optional<Attribute>& governedBy,
              const std::optional<DrawRange>& drawnOffset, RandomSource& random) {
    // A drawn offset takes precedence over the governing attribute, and with neither nothing is
    // added.
    if (drawnOffset) {
        return random.uniform(drawnOffset->low, drawnOffset->high);
    }
    return governedBy ? pipsOf(record, *governedBy) : 0;
}

void writeForce(const CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    const int base = weightTimesLevel(record, SkillCategory::Force);
    for (const ForceSkill& skill : forceSkills) {
        // Rows must stand in rising fromLevel order: the first row above the character's level
        // ends the loop, so no later row is reached.
        if (skill.fromLevel > record.level) {
            break;
        }
        if (!holds(skill.condition, record)) {
            continue;
        }
        writer.append(skill.literal);
        appendRating(writer, base + addedPips(record, skill.governedBy, skill.drawnOffset, random));
    }
}

void writeMedicine(CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    // First aid ignores the Medicine weight: its rating is the level counted once, plus attribute
    // pips and the row's bonus.
    writeEntry(writer, medicineFirstAid.literal,
               record.level + pipsOf(record, medicineFirstAid.governedBy) + medicineFirstAid.bonus);

    int variant = random.uniform(1, medicineVariantCount);
    // Below the advanced level only the first variant is open; the draw is made all the same.
    if (record.level < advancedMedicineFromLevel) {
        variant = 1;
    }
    // The stored variant is the one actually used, so it is 1 for a low-level character whatever
    // was drawn.
    record.skillVariant[SkillCategory::Medicine] = variant;

    const int base = weightTimesLevel(record, SkillCategory::Medicine);
    for (const MedicineSkill& skill : medicineSkills) {
        // A skill shows for every variant from fromVariant to toVariant, both ends included.
        if (variant < skill.fromVariant || variant > skill.toVariant) {
            continue;
        }
        writer.append(skill.literal);
        // No governing attribute is passed, so a skill without a drawn offset gets only base plus
        // bonus.
        appendRating(writer, base + skill.bonus + addedPips(record, {}, skill.drawnOffset, random),
                     skill.form);
    }
}

void writeFurtherSkill(CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    // The first roll is always drawn. A reroll range in the type's rule replaces it with a second
    // draw, and otherwise a nonzero fixedRoll replaces it. A reroll wins when both are set.
    int roll = random.uniform(1, furtherSkillRollCount);
    const FurtherRollRule rule = furtherRollRule(record.characterType);
    if (rule.reroll) {
        roll = random.uniform(rule.reroll->low, rule.reroll->high);
    } else if (rule.fixedRoll != 0) {
        roll = rule.fixedRoll;
    }
    record.furtherSkillRoll = roll;

    // The roll is 1-based and must lie within the table; it picks the row with no check.
    const FurtherSkill& skill = furtherSkills[static_cast<std::size_t>(roll - 1)];
    // Example: levelFactor 2 at level 3, with 7 attribute pips and bonus 1, gives 2 * 3 + 7 + 1 =
    // 14 pips.
    writeEntry(writer, skill.literal,
               rule.levelFactor * record.level + pipsOf(record, skill.governedBy) + rule.bonus);
}

} // namespace

void writeSkills(CharacterRecord& record, SheetWriter& writer, RandomSource& random) {
    // The stage owns these fields outright, so nothing a record held before can show through.
    record.categoryWeight = categoryWeights(record.characterType);
    record.skillVariant = {};

    writer.newLine("SKILLS:");
    for (const CategoryRow& row : categoryOrder) {
        // A zero weight means the type lacks the category: nothing is written and nothing is drawn
        // for it, which shifts every later draw.
        if (record.categoryWeight[row.category] == 0) {
            continue;
        }
        switch (row.kind) {
        case CategoryKind::Packages:
            writePackages(row, record, writer, random);
            break;
        case CategoryKind::Force:
            writeForce(record, writer, random);
            break;
        case CategoryKind::Medicine:
            writeMedicine(record, writer, random);
            break;
        }
    }
    // The further skill is written for every type, always after all categories.
    writeFurtherSkill(record, writer, random);
}

} // namespace korvessa
