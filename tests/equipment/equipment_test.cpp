/*
 * Tests writeEquipment through whole equipment lines. Each case fills a record with what the
 * earlier stages would have chosen: type, level, species, Strength and Technical, the skill
 * packages of six categories and the further skill roll. It scripts at most one gear draw and
 * compares the text written to a fresh writer. The expected lines pin the separators as well as
 * the items: entries end in ", ", prefixes run into the next entry, and some rows end the line or
 * skip others.
 */
#include "engine/character_record.h"
#include "engine/sheet_writer.h"
#include "equipment/equipment.h"
#include "skills/weight_table.h"
#include "species/profiles.h"
#include "tests/scripted_random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

using test::draw;
using test::ScriptedRandom;

// The packages the skills stage would have drawn; 0 where the type has none.
struct Variants {
    // Each field goes into the record's skillVariant for its category; categories other than these
    // six keep whatever CharacterRecord starts with.
    int heavyWeapons = 0;
    int combat = 0;
    int underworld = 0;
    int repair = 0;
    int wilderness = 0;
    int medicine = 0;
};

// One worked equipment line. The defaults describe a level-1 Human with 6 pips in every attribute
// and a further skill roll of 1, so a case lists only what its line depends on.
struct Case {
    std::string_view name;
    CharacterType type;
    int level = 1;
    int furtherRoll = 1;
    Variants variants {};
    int gearDraw = 0;      // 0 when the stage must draw nothing
    std::string_view line; // what follows "EQUIPMENT:"
    Species species = Species::Human;
    int strength = 6;
    int technical = 6;
};

// Strength and Technical are the only attributes the cases vary; the other four stay at 6 pips.
// The type's category weights are filled in here too, as the record carries them into
// writeEquipment.
CharacterRecord recordOf(const Case& c) {
    CharacterRecord record {.level = c.level, .species = c.species, .characterType = c.type};
    record.attributePips = AttributePips {{6, 6, 6, 6, 6, 6}};
    record.attributePips[Attribute::Strength] = static_cast<std::int16_t>(c.strength);
    record.attributePips[Attribute::Technical] = static_cast<std::int16_t>(c.technical);
    record.categoryWeight = categoryWeights(c.type);
    record.skillVariant[SkillCategory::HeavyWeapons] = c.variants.heavyWeapons;
    record.skillVariant[SkillCategory::Combat] = c.variants.combat;
    record.skillVariant[SkillCategory::Underworld] = c.variants.underworld;
    record.skillVariant[SkillCategory::Repair] = c.variants.repair;
    record.skillVariant[SkillCategory::Wilderness] = c.variants.wilderness;
    record.skillVariant[SkillCategory::Medicine] = c.variants.medicine;
    record.furtherSkillRoll = c.furtherRoll;
    return record;
}

// Runs each case against a fresh writer and a script of at most one step, a gear draw from 1 to
// 20. A case with gearDraw 0 gets an empty script, for a stage meant to draw nothing.
void expectLines(std::span<const Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<test::Step> steps;
        if (c.gearDraw != 0) {
            steps.push_back(draw(1, 20, c.gearDraw));
        }
        ScriptedRandom random(steps);
        SheetWriter writer;
        writeEquipment(recordOf(c), writer, random);
        // The whole text is compared, so the blank line before the label is checked too, and
        // nothing may be written ahead of it.
        EXPECT_EQ(writer.text(), "\r\n\r\nEQUIPMENT:" + std::string(c.line));
    }
}

using enum CharacterType;

// Whole lines for typical characters. The gamblers differ only in level: the chance cube joins at
// level 2 and the datapad at 3. A savage or a shaman on further roll 9 with wilderness package 1
// gets the same line whatever the level, and it ends on the hide armour with no trailing comma,
// while the bow line of roll 7 ends on ", ". The doctor's line starts with a blank because its
// first entry does, and the poison prefix has no comma, so it reads as part of the vibrodagger.
TEST(Equipment, WorkedLines) {
    const Case cases[] {
        {.name = "Gamorian soldier",
         .type = Soldier,
         .level = 3,
         .furtherRoll = 9,
         .variants = {.heavyWeapons = 4, .combat = 1, .underworld = 1},
         .gearDraw = 20,
         .line = "5 frag grenades (5D/4D/3D/2D, 3-7/20/40, BR: 0-2/4/6/10), 2 thermal detonaters "
                 "(10D/8D/5D/2D, 3-4/7/12, BR: 0-2/8/12/20), modified (+1D damage) vibroaxe (mod, "
                 "STR+3D+1), datapad, glowrod, blast vest and helmet (+1D phy., +1 ene.), ",
         .species = Species::Gamorian},
        {.name = "savage with bows draws nothing and ends on a comma",
         .type = Savage,
         .furtherRoll = 7,
         .variants = {.wilderness = 3},
         .line = "bow (STR+1D, 3-25/50/200), animal hides, "},
        {.name = "savage with shield and torch",
         .type = Savage,
         .furtherRoll = 9,
         .variants = {.wilderness = 1},
         .line = "beast of burden, spear (very easy, STR+1D, 3-7/20/40), shield (+1D to melee "
                 "parry, 1/4 cover), torch, animal hide armor (+2 phy.)"},
        {.name = "shaman with shield and torch",
         .type = Shaman,
         .level = 4,
         .furtherRoll = 9,
         .variants = {.wilderness = 1},
         .line = "beast of burden, spear (very easy, STR+1D, 3-7/20/40), shield (+1D to melee "
                 "parry, 1/4 cover), torch, animal hide armor (+2 phy.)"},
        {.name = "gambler at level 1",
         .type = Gambler,
         .variants = {.combat = 2, .underworld = 1},
         .gearDraw = 11,
         .line = "sporting blaster (3-10/30/60), sabacc deck, bantha hide armor (+1D edged "
                 "weapons, +1 phy.), "},
        {.name = "gambler at level 2",
         .type = Gambler,
         .level = 2,
         .variants = {.combat = 2, .underworld = 1},
         .gearDraw = 11,
         .line = "sporting blaster (3-10/30/60), sabacc deck, chance cube, bantha hide armor (+1D "
                 "edged weapons, +1 phy.), "},
        {.name = "gambler at level 3",
         .type = Gambler,
         .level = 3,
         .variants = {.combat = 2, .underworld = 1},
         .gearDraw = 11,
         .line = "sporting blaster (3-10/30/60), sabacc deck, chance cube, datapad (with rules for "
                 "more than 2,000 games of chance), bantha hide armor (+1D edged weapons, +1 "
                 "phy.), "},
        {.name = "bountyhunter with gear draw 6 and roll 5: a baton but no pack",
         .type = BountyhunterOutlaw,
         .level = 2,
         .furtherRoll = 5,
         .variants = {.heavyWeapons = 1, .combat = 3, .underworld = 1},
         .gearDraw = 6,
         .line = "blaster carbine (5D,3-25/50/250), swoop, wrist comlink, macrobinoculars, "
                 "vibrodagger (easy, STR+2D), binders (strength 6D), stun baton (easy, STR+2D+2 "
                 "(stun)), combat jumpsuit (+1D phy., +2 ene.), "},
        {.name = "doctor's first entry keeps its leading blank",
         .type = Doctor,
         .furtherRoll = 5,
         .variants = {.medicine = 1},
         .gearDraw = 11,
         .line = " medic-scanner (+1D to first aid), "},
        {.name = "a prefix glues onto the next entry",
         .type = SmugglerPirate,
         .furtherRoll = 5,
         .variants = {.combat = 1, .underworld = 1},
         .gearDraw = 5,
         .line = "vibroaxe (mod, STR+3D+1), comlink, poison covered (4D stun) vibrodagger (easy, "
                 "STR+2D), scout armor (+2 phy. and ene.), "},
    };
    expectLines(cases);
}

// Each case turns on a row that removes others. The magna caster line has no personal weapon.
// Under the flame rifle, combat package 3 still yields the carbine and package 4 the pistol, but
// not the blaster rifle. Further roll 6 leaves a combat-2 forceuser with an empty line, yet a
// mechanic on roll 6 keeps its repair kit. A level-1 forceuser draws the sporting blaster where
// level 2 draws the lightsaber. Species alone swaps the smuggler's blaster rifle for the
// bowcaster, but not for a Wookiee scout with wilderness skills. Gear draw 10 gives a merchant no
// armour, while 15 gives a soldier the vest and helmet and a smuggler the rigid vest.
TEST(Equipment, JumpsAndEndsCutExactlyTheirRows) {
    const Case cases[] {
        {.name = "magna caster passes over every personal weapon",
         .type = BountyhunterOutlaw,
         .furtherRoll = 9,
         .variants = {.heavyWeapons = 2, .combat = 2, .underworld = 4},
         .gearDraw = 11,
         .line =
             "magna caster (6D/5D/4D, 5-50/75/100, FR:2), electronic lockpick (+1D security), "},
        {.name = "flame rifle keeps the carbine",
         .type = Soldier,
         .furtherRoll = 8,
         .variants = {.heavyWeapons = 3, .combat = 3, .underworld = 1},
         .gearDraw = 11,
         .line = "flame rifle (5D+1 (4D for next 10 rounds unless extinguished) 3-5/7/10, "
                 "FR:\u00BD), blaster carbine (5D,3-25/50/250), blast vest and helmet (+1D phy., "
                 "+1 ene.), "},
        {.name = "flame rifle skips the blaster rifle but keeps the pistol",
         .type = Soldier,
         .furtherRoll = 8,
         .variants = {.heavyWeapons = 3, .combat = 4, .underworld = 1},
         .gearDraw = 11,
         .line = "flame rifle (5D+1 (4D for next 10 rounds unless extinguished) 3-5/7/10, "
                 "FR:\u00BD), blaster pistol (4D, 3-10/30/120), blast vest and helmet (+1D phy., "
                 "+1 ene.), "},
        {.name = "light fighter rolling high: no lightsaber, no weapon, no armour",
         .type = Forceuser,
         .level = 2,
         .furtherRoll = 6,
         .variants = {.combat = 2},
         .gearDraw = 11,
         .line = ""},
        {.name = "light fighter rolling high keeps the groups after the weapons",
         .type = Mechanic,
         .furtherRoll = 6,
         .variants = {.combat = 3, .repair = 1},
         .gearDraw = 11,
         .line = "weapon repair kit, "},
        {.name = "lightsaber is the only personal weapon",
         .type = Forceuser,
         .level = 2,
         .furtherRoll = 5,
         .variants = {.combat = 2},
         .gearDraw = 11,
         .line = "lightsaber (difficult, 5D), swoop, bantha hide armor (+1D edged weapons, +1 "
                 "phy.), "},
        {.name = "no lightsaber at level 1",
         .type = Forceuser,
         .furtherRoll = 5,
         .variants = {.combat = 2},
         .gearDraw = 11,
         .line = "sporting blaster (3-10/30/60), bantha hide armor (+1D edged weapons, +1 phy.), "},
        {.name = "stun rifle after the heavy weapon, then nothing personal",
         .type = BountyhunterOutlaw,
         .furtherRoll = 8,
         .variants = {.heavyWeapons = 2, .combat = 2, .underworld = 2},
         .gearDraw = 11,
         .line = "rocket launcher (6D (BR: 0-1), 3-30/100/300, FR: 1), stun rifle (6D (stun), "
                 "3/5/10 (all persons within 45 degrees are targeted), synthrope, "},
        {.name = "Wookiee's bowcaster replaces the blaster rifle",
         .type = SmugglerPirate,
         .furtherRoll = 7,
         .variants = {.combat = 2, .underworld = 2},
         .gearDraw = 11,
         .line = "bowcaster (4D, 3-10/30/50, moderate strength to reload), synthrope, ",
         .species = Species::Wookiee},
        {.name = "the same smuggler as a Human",
         .type = SmugglerPirate,
         .furtherRoll = 7,
         .variants = {.combat = 2, .underworld = 2},
         .gearDraw = 11,
         .line = "blaster rifle (5D, 3-30/100/300), synthrope, "},
        {.name = "a Wookiee with wilderness skills gets no bowcaster",
         .type = Scout,
         .furtherRoll = 7,
         .variants = {.combat = 3, .wilderness = 3},
         .gearDraw = 11,
         .line = "blaster carbine (5D,3-25/50/250), bow (STR+1D, 3-25/50/200), animal hides, "
                 "rations for 1 week, ",
         .species = Species::Wookiee},
        {.name = "gear draw 10 leaves a light fighter without armour",
         .type = Merchant,
         .furtherRoll = 5,
         .variants = {.combat = 1, .underworld = 1},
         .gearDraw = 10,
         .line = "vibroaxe (mod, STR+3D+1), hold-out blaster (3D, 3-4/8/12), imperial ID, "},
        {.name = "a soldier's helmet is its only armour",
         .type = Soldier,
         .furtherRoll = 5,
         .variants = {.heavyWeapons = 1, .combat = 2, .underworld = 1},
         .gearDraw = 15,
         .line = "2 anti-vehicle mines (5D/4D/3D/2D (speeder scale), BR: 0-2/4/6/10), 10 cubes "
                 "of detonite (1D speeder scale), blaster rifle (5D, 3-30/100/300), comlink bug, "
                 "flare gun, blast vest and helmet (+1D phy., +1 ene.), "},
        {.name = "the same draw gives a smuggler the rigid vest",
         .type = SmugglerPirate,
         .furtherRoll = 5,
         .variants = {.combat = 2, .underworld = 1},
         .gearDraw = 15,
         .line = "blaster rifle (5D, 3-30/100/300), R2 astromech droid, comlink bug, rigid blast "
                 "vest (+1D+1 phy., +2 ene, -1 to dex and related skills), "},
    };
    expectLines(cases);
}

// Pocket computer: mechanics whose repair skills pass 5D (15 pips). Suits: the two repair
// packages with droid repair. Melee weapon: 2D of Strength for the warhammer. Gemstone:
// characters with underworld skills.
TEST(Equipment, ChosenConditions) {
    // Most cases sit on either side of a condition. Technical 10 gives repair skills of 16 pips
    // and 9 gives 15, and only 16 passes 5D at three pips to a D. The pilot, even with Technical
    // 12, gets no pocket computer. The savages also differ in further roll, which gives the shield
    // line or the hides line, while Strength 5, under the 6 pips of 2D, picks the spiked club and
    // 6 the warhammer. Gear draw 9 yields the gemstone only with an underworld package.
    const Case cases[] {
        {.name = "mechanic with repair skills at 16 pips",
         .type = Mechanic,
         .level = 2,
         .furtherRoll = 6,
         .variants = {.combat = 1, .repair = 2},
         .gearDraw = 11,
         .line = "droid repair kit, pocket computer with scomp-link, vaccum suit, ",
         .technical = 10},
        {.name = "mechanic with repair skills at 15 pips",
         .type = Mechanic,
         .level = 2,
         .furtherRoll = 6,
         .variants = {.combat = 1, .repair = 2},
         .gearDraw = 11,
         .line = "droid repair kit, vaccum suit, ",
         .technical = 9},
        {.name = "pilot's repair weight is too low for the pocket computer",
         .type = Pilot,
         .level = 6,
         .furtherRoll = 6,
         .variants = {.combat = 1, .repair = 4},
         .gearDraw = 11,
         .line = "repulsorlift repair kit, space suit, ",
         .technical = 12},
        {.name = "weak savage takes the spiked club",
         .type = Savage,
         .furtherRoll = 9,
         .variants = {.wilderness = 4},
         .line = "spiked club (very easy, STR+1D+1), shield (+1D to melee parry, 1/4 cover), "
                 "torch, animal hide armor (+2 phy.)",
         .strength = 5},
        {.name = "strong savage takes the warhammer",
         .type = Savage,
         .furtherRoll = 7,
         .variants = {.wilderness = 4},
         .line = "warhammer (easy, STR+1D+2), animal hides, "},
        {.name = "merchant finds a gemstone",
         .type = Merchant,
         .furtherRoll = 5,
         .variants = {.combat = 1, .underworld = 1},
         .gearDraw = 9,
         .line = "vibroaxe (mod, STR+3D+1), imperial ID, gemstone worth 1,000 credits, blast vest "
                 "(+1D phy., +1 ene.), "},
        {.name = "forceuser has no underworld to trade it in",
         .type = Forceuser,
         .furtherRoll = 6,
         .variants = {.combat = 1},
         .gearDraw = 9,
         .line = "imperial ID, "},
    };
    expectLines(cases);
}

// Runs over every entry characterTypes() returns, so ownsCredits is pinned for each listed type,
// not only for those in the worked lines.
TEST(Equipment, OnlySavagesAndShamansOwnNoCredits) {
    for (const auto& info : characterTypes()) {
        SCOPED_TRACE(info.sheetText);
        EXPECT_EQ(ownsCredits(info.type), info.type != Savage && info.type != Shaman);
    }
}

} // namespace
} // namespace korvessa
