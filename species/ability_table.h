/*
 * Holds the special-abilities lines by species, each with optional credit bounds.
 * writeSpecialAbilitiesAndMove scans the rows in order and writes the first whose species matches
 * and whose bounds hold the character's credits. Twelve species have a line. The Aqualish has two
 * rows, split so that credits of 5 or less give the fins line and 6 or more the aquatic one.
 * Rodian, Gamorian, Ithorian, Duros, Devaronian and Human have no row and so no line. Row order
 * matters only where one species has more than one row.
 */
#pragma once

#include "species/profiles.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace korvessa {

// One row per special-abilities line. The first row whose species matches and whose credits
// range holds the character's credits is written; species without a row have no such line.
// An Aqualish with credits has lived among machines and learnt to use them; one without,
// fresh from the water, still fights its fins.
struct SpecialAbility {
    // Compared for equality with the record's species; a species may appear in several rows.
    Species species;
    // Written whole as a new line, label included, with nothing appended by the writer.
    std::string_view text;
    // Inclusive lower bound on credits; the default is the lowest 16-bit value, so a row that sets
    // no bound lets any credits in that range pass.
    std::int16_t leastCredits = std::numeric_limits<std::int16_t>::min();
    // Inclusive upper bound, defaulting to the highest 16-bit value; the first Aqualish row sets
    // only this bound, at 5.
    std::int16_t mostCredits = std::numeric_limits<std::int16_t>::max();
};

// clang-format off
inline constexpr SpecialAbility specialAbilityTable[] {
    {.species = Species::MonCalamari, .text = "SPECIAL ABILITIES: Moist environment: +1D to dexterity, perception and strength in moist environments. Dry environment: -1D to dexterity, perception and strength in dry environments. Aquatic: Can breathe both air and water and withstands the pressure of ocean depths."},
    {.species = Species::Sullustan, .text = "SPECIAL ABILITIES: Enhanced senses: +2D to perception and search. Location sense: Never gets lost in a place visited before, +1D to astrogation when jumping to a known system."},
    {.species = Species::Twilek, .text = "SPECIAL ABILITIES: Head-tales: Can communicate silently with head-tales."},
    {.species = Species::Wookiee, .text = "SPECIAL ABILITIES: Berserker rage: +2D to damage when brawling, -2D to non-strength attributes and skills (see Korvessa 2ed. R&E page 218). Climbing claws: +2D to climbing"},
    {.species = Species::Aqualish, .text = "SPECIAL ABILITIES: Fins: +2D to swimming, -2D when using equipment not designed for fins", .mostCredits = 5},
    {.species = Species::Aqualish, .text = "SPECIAL ABILITIES: Aquatic: At home in water.", .leastCredits = 6},
    {.species = Species::Barabel, .text = "SPECIAL ABILITIES: Natural body armor: +2D phy., +1D ene. Radiation resistence: +2D to resist the effects of radiation. Vision: Sees infrared radiation and heat differences, even in complete darkness."},
    {.species = Species::Verpine, .text = "SPECIAL ABILITIES: Body armor: +1D phy. Microscopic sight: +1D to search for small objects. Organic telecommunication: Sends and receives radio waves to and from other Verpine within 1 km. Technical bonus: +2D to technical skills."},
    {.species = Species::Bith, .text = "SPECIAL ABILITIES: Vision: +1D to skills on objects closer than 30 centimeters, -1D to visual actions beyond 20 meters, no sight beyond 40 meters. Scent: +1D to perception skills about actions and people within 3 meters. Manual Dexterity: +1D to fine motor skills."},
    {.species = Species::Givin, .text = "SPECIAL ABILITIES: Mathematical aptitude: +2D to astrogation. Vacuum protection: Built-in vacuum suit, +2D to strength or stamina against vacuum and harsh elements; 24 standard hours of vacuum is an Easy roll, one level harder for each further hour. Increased Consumption: Eats three times a Human's food, about 9 kilograms in 24 hours, or loses the vacuum protection."},
    {.species = Species::Weequay, .text = "SPECIAL ABILITIES: Short-Range Communication: Clan members talk through complex pheromones that other species cannot sense, as rich and clear to them as speech."},
    {.species = Species::Gran, .text = "SPECIAL ABILITIES: Vision: Eyestalks see a wider spectrum than other species, well into the infrared, with no penalty in darkness and +1D to notice sudden movements."},
    {.species = Species::Quarren, .text = "SPECIAL ABILITIES: Aquatic: Quarren can breathe both air and water and can withstand extreme pressures found in ocean depths."},
};
// clang-format on
static_assert(std::size(specialAbilityTable) == 13);

} // namespace korvessa
