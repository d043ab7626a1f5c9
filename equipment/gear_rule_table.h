#pragma once

#include "engine/character_record.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace korvessa::gear {

using enum SkillCategory;
using enum CharacterType;

// What the gear rules look at: the character as the skills stage left it, and the gear draw
// once the table has drawn it.
struct GearContext {
    CharacterType type;
    Species species;
    ExperienceLevel level;
    int furtherRoll; // the further-skill roll; gear follows the same number
    CategoryValues weight;
    CategoryValues variant;
    AttributePips pips;
    int gearDraw = 0; // 1 to 20; 0 until the table draws it
};

// A row of the ordered gear rules. Order matters: the rows are tested top to bottom, every row
// that applies appends its entry, so several rows of a group can fire. A row that applies may
// then jump ahead to a named row, skipping the rows between, or end the line. The one gear-draw
// row draws the gear draw when it is reached; rows before it never read it.
struct GearRule {
    std::string_view label {};           // jump target; empty when nothing jumps here
    bool (*applies)(const GearContext&); // required: the build warns on a row without it
    std::string_view entry {};           // appended as written, separator included; may be empty
    std::string_view thenGoTo {};        // named row to continue at; empty = next row
    bool endsLine = false;               // nothing after this row is tested
    bool drawsGear = false;              // draws the gear draw, 1 to 20
};

constexpr bool always(const GearContext&) {
    return true;
}

// Savages and shamans live outside the credit economy: they carry only what they made or
// hunted, and own no credits.
constexpr bool livesOffTheLand(CharacterType type) {
    return type == Savage || type == Shaman;
}

// Skills of a repair package are rated with this many pips; above 5D a technician carries
// a pocket computer with a scomp link to talk to the machines directly.
constexpr int repairRating(const GearContext& c) {
    return c.weight[Repair] * c.level + c.pips[Attribute::Technical];
}

// clang-format off
inline constexpr GearRule gearRules[] {
    // Heavy weapons, by the heavy-weapons package.
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 1 && c.furtherRoll <= 4; }, .entry = "3 cubes of detonite (1D speeder scale), 2 smoke grenades (3-7/20/40, smoke radius 0-3), "},
    {.applies = [](const GearContext& c) { return c.type == Soldier && c.variant[HeavyWeapons] == 1 && c.furtherRoll >= 5; }, .entry = "2 anti-vehicle mines (5D/4D/3D/2D (speeder scale), BR: 0-2/4/6/10), 10 cubes of detonite (1D speeder scale), "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.variant[HeavyWeapons] == 2 && c.furtherRoll <= 3; }, .entry = "dart shooter (5D (stun), 2-4/8/10, FR:4), "},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 2 && c.furtherRoll >= 4 && c.furtherRoll <= 6; }, .entry = "grenade launcher (per grenade, 1-250/350/500), 5 frag grenades (5D/4D/3D/2D, 3-7/20/40, BR: 0-2/4/6/10), "},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 2 && c.furtherRoll >= 7 && c.furtherRoll <= 8; }, .entry = "rocket launcher (6D (BR: 0-1), 3-30/100/300, FR: 1), "},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 2 && c.furtherRoll >= 9; }, .entry = "magna caster (6D/5D/4D, 5-50/75/100, FR:2), ", .thenGoTo = "underworldGear"},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 3 && c.furtherRoll >= 8; }, .entry = "flame rifle (5D+1 (4D for next 10 rounds unless extinguished) 3-5/7/10, FR:\u00BD), ", .thenGoTo = "blasterCarbine"},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 4 && c.furtherRoll == 10; }, .entry = "2 gas grenades (4D/2D/1D (stun), 0-8/16/25, BR: 0-2/20/40), "},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 4 && c.furtherRoll <= 5 && c.level <= 2; }, .entry = "2 stun grenades (6D/5D/3D/2D (stun), 0-8/16/25, BR: 0-2/4/6/8), "},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 4 && c.furtherRoll >= 6; }, .entry = "5 frag grenades (5D/4D/3D/2D, 3-7/20/40, BR: 0-2/4/6/10), "},
    {.applies = [](const GearContext& c) { return c.variant[HeavyWeapons] == 4 && c.level >= 3; }, .entry = "2 thermal detonaters (10D/8D/5D/2D, 3-4/7/12, BR: 0-2/8/12/20), "},

    // Personal weapons. A lightsaber, stun rifle or bowcaster is the only one a character
    // carries; a light fighter who rolled high carries none.
    {.applies = [](const GearContext& c) { return c.furtherRoll >= 6 && c.weight[Combat] == 1; }, .thenGoTo = "underworldGear"},
    {.applies = [](const GearContext& c) { return c.type == Forceuser && c.level >= 2; }, .entry = "lightsaber (difficult, 5D), ", .thenGoTo = "underworldGear"},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.furtherRoll == 8; }, .entry = "stun rifle (6D (stun), 3/5/10 (all persons within 45 degrees are targeted), ", .thenGoTo = "underworldGear"},
    {.applies = [](const GearContext& c) { return c.species == Species::Wookiee && c.weight[Wilderness] == 0 && c.furtherRoll >= 7; }, .entry = "bowcaster (4D, 3-10/30/50, moderate strength to reload), ", .thenGoTo = "underworldGear"},
    {.applies = [](const GearContext& c) { return c.weight[Combat] >= 2 && c.furtherRoll == 9; }, .entry = "modified (+1D damage) "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 1 && c.furtherRoll <= 4; }, .entry = "vibroblade (mod, STR+3D), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 1 && c.furtherRoll >= 5; }, .entry = "vibroaxe (mod, STR+3D+1), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] >= 2 && c.furtherRoll == 3; }, .entry = "modified (+20% range) "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 2 && c.weight[Combat] <= 1; }, .entry = "sporting blaster (3-10/30/60), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 2 && c.weight[Combat] >= 2 && c.furtherRoll <= 7; }, .entry = "blaster rifle (5D, 3-30/100/300), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 2 && c.level >= 4; }, .entry = "blaster pistol (4D, 3-10/30/120), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 2 && c.weight[HeavyWeapons] > 0 && c.furtherRoll >= 7; }, .entry = "light repeating blaster rifle (6D, 3-50/120/300), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 4 && c.furtherRoll <= 4 && c.weight[HeavyWeapons] > 0; }, .entry = "sporting blaster rifle (4D+1, 3-40/120/350), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 4 && c.furtherRoll >= 5 && c.weight[HeavyWeapons] > 0; }, .entry = "blaster rifle (5D, 3-30/100/300), "},
    {.label = "blasterCarbine", .applies = [](const GearContext& c) { return c.variant[Combat] == 3; }, .entry = "blaster carbine (5D,3-25/50/250), "},
    {.applies = [](const GearContext& c) { return c.variant[Combat] == 4; }, .entry = "blaster pistol (4D, 3-10/30/120), "},

    // Underworld gear.
    {.label = "underworldGear", .applies = [](const GearContext& c) { return c.variant[Underworld] == 4 && c.level <= 2; }, .entry = "electronic lockpick (+1D security), "},
    {.applies = [](const GearContext& c) { return c.variant[Underworld] == 4 && c.level >= 3; }, .entry = "lock breaking kit (+2D to security when opening electronic locks), "},
    {.applies = [](const GearContext& c) { return c.variant[Underworld] == 2 && c.level >= 3; }, .entry = "camouflage ponco (+1D sneak, +2D if range > 35 meters), "},
    {.applies = [](const GearContext& c) { return c.variant[Underworld] == 2; }, .entry = "synthrope, "},

    // Repair gear. The two packages with droid repair follow their droids out onto the hull.
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 1; }, .entry = "weapon repair kit, "},
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 2; }, .entry = "droid repair kit, "},
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 2 && c.furtherRoll == 1; }, .entry = "restraining bolts and caller, "},
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 3; }, .entry = "starship repair kit, "},
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 4; }, .entry = "repulsorlift repair kit, "},
    {.applies = [](const GearContext& c) { return c.weight[Repair] > 2 && repairRating(c) > 15; }, .entry = "pocket computer with scomp-link, "},
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 2; }, .entry = "vaccum suit, "},
    {.applies = [](const GearContext& c) { return c.variant[Repair] == 4; }, .entry = "space suit, "},

    // Wilderness gear. Of the melee weapons, only the strong (2D and up) swing a warhammer.
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 1; }, .entry = "beast of burden, spear (very easy, STR+1D, 3-7/20/40), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 2; }, .entry = "riding animal, bow (STR+1D, 3-25/50/200), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 3; }, .entry = "bow (STR+1D, 3-25/50/200), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 4 && c.pips[Attribute::Strength] <= 5; }, .entry = "spiked club (very easy, STR+1D+1), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 4 && c.pips[Attribute::Strength] >= 6; }, .entry = "warhammer (easy, STR+1D+2), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 1 && c.furtherRoll >= 9; }, .entry = "shield (+1D to melee parry, 1/4 cover), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] == 4 && c.furtherRoll >= 9; }, .entry = "shield (+1D to melee parry, 1/4 cover), "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] >= 1 && c.furtherRoll >= 9; }, .entry = "torch, "},
    {.applies = [](const GearContext& c) { return c.variant[Wilderness] >= 1 && c.furtherRoll <= 8; }, .entry = "animal hides, "},
    {.applies = [](const GearContext& c) { return c.weight[Wilderness] > 0 && c.weight[Combat] == 0 && c.furtherRoll >= 8; }, .entry = "animal hide armor (+2 phy.)"},

    // Medical gear.
    {.applies = [](const GearContext& c) { return c.variant[Medicine] == 1; }, .entry = " medic-scanner (+1D to first aid), "},
    {.applies = [](const GearContext& c) { return c.variant[Medicine] == 1 && c.furtherRoll == 10; }, .entry = "2-1B medical droid, "},
    {.applies = [](const GearContext& c) { return c.variant[Medicine] == 2; }, .entry = " hand-held diagnostic scanner, "},
    {.applies = [](const GearContext& c) { return c.variant[Medicine] == 2 && c.furtherRoll >= 7; }, .entry = "medicine dispencer, medicines, "},
    {.applies = [](const GearContext& c) { return c.variant[Medicine] == 3; }, .entry = "laser scalpel, "},

    // Gear that goes with the further skill, better with the level.
    {.applies = [](const GearContext& c) { return c.furtherRoll == 1; }, .entry = "sabacc deck, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 1 && c.level >= 2; }, .entry = "chance cube, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 1 && c.level >= 3; }, .entry = "datapad (with rules for more than 2,000 games of chance), "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 2; }, .entry = "medpack, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 2 && c.level >= 3; }, .entry = "medic-scanner (+1D to first aid), "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 4 && c.level <= 2; }, .entry = "landspeeder, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 4 && c.level >= 3 && c.level <= 4; }, .entry = "speederbike, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 4 && c.level >= 5; }, .entry = "airspeeder, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 5 && c.level >= 2; }, .entry = "swoop, "},
    {.applies = [](const GearContext& c) { return c.furtherRoll == 3 && c.level >= 3; }, .entry = "military comlink, "},

    // Savages and shamans own nothing bought; everyone else draws the gear draw here.
    {.applies = [](const GearContext& c) { return livesOffTheLand(c.type); }, .endsLine = true},
    {.applies = always, .drawsGear = true},

    // Gear by the gear draw.
    {.applies = [](const GearContext& c) { return c.gearDraw >= 3 && c.gearDraw <= 5; }, .entry = "comlink, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 6 && c.gearDraw <= 7; }, .entry = "wrist comlink, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 8; }, .entry = "headset comlink, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 16; }, .entry = "breathmask, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 6; }, .entry = "macrobinoculars, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 3 && c.gearDraw <= 6 && c.weight[Underworld] >= 2 && c.furtherRoll >= 5; }, .entry = "poison covered (4D stun) "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 3 && c.gearDraw <= 4; }, .entry = "knife (very easy, STR+1D), "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 5 && c.gearDraw <= 6; }, .entry = "vibrodagger (easy, STR+2D), "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 10; }, .entry = "hold-out blaster (3D, 3-4/8/12), "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 12 && c.level >= 3; }, .entry = "heavy blaster pistol (5D, 3-7/25/50), "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 7 && c.gearDraw <= 10; }, .entry = "imperial ID, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 17; }, .entry = "datapad, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 20; }, .entry = "glowrod, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 15 && c.weight[Wilderness] > 0 && c.weight[Combat] > 0; }, .entry = "tent, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 10 && c.gearDraw <= 14 && c.weight[Wilderness] > 0 && c.weight[Combat] > 0; }, .entry = "rations for 1 week, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 3 && c.gearDraw <= 4; }, .entry = "climbsuit (+2D to climbing), "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 13 && c.weight[Wilderness] == 0; }, .entry = "protocol droid, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 14 && c.gearDraw <= 15 && c.weight[Starship] > 0; }, .entry = "R2 astromech droid, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 2 && c.weight[Wilderness] == 0; }, .entry = "K4 security droid, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 8 && c.weight[Underworld] > 0; }, .entry = "spice worth of 1,000 credits, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 1 && c.weight[Wilderness] > 0; }, .entry = "bedroll, "},
    {.applies = [](const GearContext& c) { return c.gearDraw >= 14 && c.gearDraw <= 15 && c.weight[Underworld] > 0; }, .entry = "comlink bug, "},
    {.applies = [](const GearContext& c) { return c.type == Scout && c.gearDraw >= 14 && c.gearDraw <= 15; }, .entry = "food analyzer, "},
    {.applies = [](const GearContext& c) { return c.type == Scout && c.gearDraw >= 15 && c.gearDraw <= 16; }, .entry = "water purifier, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 4; }, .entry = "holo communicator, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 7 && c.variant[Combat] == 4; }, .entry = "extra powerpack, "},
    {.applies = [](const GearContext& c) { return c.type == Scout && c.gearDraw == 8; }, .entry = "flares, "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.gearDraw >= 2 && c.gearDraw <= 6; }, .entry = "binders (strength 6D), "},
    {.applies = [](const GearContext& c) { return c.type == Pilot && c.gearDraw >= 2 && c.gearDraw <= 3; }, .entry = "pocket computer (with 3 pre-programmed hyperspace jumps), "},
    {.applies = [](const GearContext& c) { return c.type == SmugglerPirate && c.gearDraw >= 2 && c.gearDraw <= 3; }, .entry = "shipjacking kit (+3D to security when shipjacking), "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.gearDraw >= 16 && c.level >= 3; }, .entry = "slave collar and director unit (can apply 4D (stun) damage to the slave collar wearer), "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 19 && c.weight[Combat] >= 2; }, .entry = "brass knuckles (very easy, STR+1), "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 18 && c.weight[Combat] >= 2; }, .entry = "spiked glove (very easy, STR+2), "},
    {.applies = [](const GearContext& c) { return c.type == Gambler && c.gearDraw == 7; }, .entry = "loaded chancecube, "},
    {.applies = [](const GearContext& c) { return c.type == Forceuser && c.gearDraw == 7; }, .entry = "holo cube, "},
    // Valuables that change hands without a bank, like the spice, go to the underworld's people.
    {.applies = [](const GearContext& c) { return c.gearDraw == 9 && c.weight[Underworld] > 0; }, .entry = "gemstone worth 1,000 credits, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 19 && c.weight[Combat] <= 1; }, .entry = "jewlery worth 100 credits, "},
    {.applies = [](const GearContext& c) { return c.type == Soldier && c.gearDraw == 15; }, .entry = "flare gun, "},
    {.applies = [](const GearContext& c) { return c.type == Soldier && c.gearDraw == 9; }, .entry = "survival kit, "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.gearDraw == 6; }, .entry = "stun baton (easy, STR+2D+2 (stun)), "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.gearDraw == 6 && c.furtherRoll >= 6; }, .entry = "jet pack, "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.gearDraw == 6 && c.furtherRoll <= 4; }, .entry = "rocket pack, "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 1 && c.weight[Combat] >= 2; }, .entry = "stun gauntlets (easy, STR+2D (stun)), "},
    {.applies = [](const GearContext& c) { return c.gearDraw == 3 && c.weight[Underworld] >= 2; }, .entry = "false ID, "},
    {.applies = [](const GearContext& c) { return c.type == BountyhunterOutlaw && c.gearDraw <= 3 && c.weight[Combat] >= 2; }, .entry = "bounty hunter license, "},

    // Armour: at most one piece. A light fighter who rolled high wears none, a soldier always
    // the blast vest and helmet.
    {.applies = [](const GearContext& c) { return c.furtherRoll >= 6 && c.weight[Combat] <= 1; }, .endsLine = true},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 1 && c.gearDraw >= 11; }, .entry = "bantha hide armor (+1D edged weapons, +1 phy.), "},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 1 && c.gearDraw <= 9; }, .entry = "blast vest (+1D phy., +1 ene.), "},
    {.applies = [](const GearContext& c) { return c.type == Soldier; }, .entry = "blast vest and helmet (+1D phy., +1 ene.), ", .endsLine = true},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 2 && c.gearDraw >= 15; }, .entry = "rigid blast vest (+1D+1 phy., +2 ene, -1 to dex and related skills), "},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 2 && c.gearDraw <= 9; }, .entry = "scout armor (+2 phy. and ene.), "},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 3 && c.gearDraw <= 9; }, .entry = "combat jumpsuit (+1D phy., +2 ene.), "},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 3 && c.gearDraw >= 11 && c.level >= 3; }, .entry = "bounty hunter armor (+2D phy., +1D ene., -1D Dex), "},
    {.applies = [](const GearContext& c) { return c.weight[Combat] == 3 && c.gearDraw == 10 && c.weight[Starship] > 0; }, .entry = "armored spacesuit (+1D phy. and ene., -1D dex and related skills in gravity, includes jet pack), "},
};
// clang-format on

// The row a label names; the row count when no row has it.
constexpr std::size_t rowNamed(std::span<const GearRule> rules, std::string_view label) {
    for (std::size_t index = 0; index < rules.size(); ++index) {
        if (!label.empty() && rules[index].label == label) {
            return index;
        }
    }
    return rules.size();
}

// Every jump names a row further down, so the walk always ends; no label is used twice; a
// row either jumps or ends the line, not both; the gear draw is made in exactly one place.
constexpr bool rulesAreWellFormed(std::span<const GearRule> rules) {
    int gearDraws = 0;
    for (std::size_t index = 0; index < rules.size(); ++index) {
        const GearRule& rule = rules[index];
        if (!rule.thenGoTo.empty() && (rule.endsLine || rowNamed(rules, rule.thenGoTo) <= index ||
                                       rowNamed(rules, rule.thenGoTo) == rules.size())) {
            return false;
        }
        if (!rule.label.empty() && rowNamed(rules, rule.label) != index) {
            return false;
        }
        gearDraws += rule.drawsGear ? 1 : 0;
    }
    return gearDraws == 1;
}
static_assert(rulesAreWellFormed(gearRules));

} // namespace korvessa::gear
