#pragma once

#include "engine/attribute.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace korvessa {

// The eighteen species, numbered as the random species choice draws them.
enum class Species : std::uint8_t {
    Rodian = 1,
    Gamorian,
    Ithorian,
    MonCalamari,
    Sullustan,
    Twilek,
    Wookiee,
    Aqualish,
    Barabel,
    Duros,
    Verpine,
    Devaronian,
    Bith,
    Givin,
    Gran,
    Quarren,
    Weequay,
    Human,
};
inline constexpr int speciesCount = 18;

struct SpeciesProfile {
    Species species;
    int drawNumber;
    std::string_view sheetName;    // also the caption of the species' option button
    std::string_view optionButton; // the window's option button for the species
    AttributePips basePips;        // starting pips, in attribute-line order
    int move;
};

std::span<const SpeciesProfile> speciesProfiles();
const SpeciesProfile& speciesProfile(Species species);
// Looks a species up by its sheet name; null when no species has that name.
const SpeciesProfile* speciesProfile(std::string_view sheetName);

struct CharacterRecord;

// Starts a character from its species: base attribute pips and move. Draws nothing.
void applySpeciesProfile(CharacterRecord& record);

} // namespace korvessa
