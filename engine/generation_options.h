#pragma once

#include "engine/character_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvessa {

// Stands for the "Random" option of the species and type choices.
inline constexpr std::nullopt_t Random = std::nullopt;

// The user's choices for one run, as the window reads them from its controls.
struct GenerationOptions {
    ExperienceLevel level = 1;
    std::optional<Species> species = Random;
    bool mostlyHumans = false; // only matters for a random species
    std::optional<CharacterType> characterType = Random;
    bool noShamansOrSavages = false; // only matters for a random type
    std::string count = "1";         // the count box's text, read as a 16-bit whole number
};

// What a user is told when the count text cannot be read.
inline constexpr std::string_view countRangeMessage =
    "The number of characters must be a whole number from -32768 to 32767.";

// What a caller of the engine is told when a choice lies outside the game's tables. The window
// offers only valid choices; these guard the engine's other callers.
inline constexpr std::string_view levelRangeMessage =
    "The experience level must be a whole number from 1 to 6.";
inline constexpr std::string_view unknownSpeciesMessage =
    "The species must be one of the eighteen species of the game, or Random.";
inline constexpr std::string_view unknownTypeMessage =
    "The character type must be one of the thirteen types of the game, or Random.";

// What a user is told when a run needs more memory than the system will give.
inline constexpr std::string_view notEnoughMemoryMessage =
    "There is not enough memory for this many characters: try a smaller number.";

// Reads a count text: a plain whole number with an optional sign, blanks allowed around it.
// Anything else, or a number outside the 16-bit range, gives no value.
std::optional<std::int16_t> parseCount(std::string_view text);

} // namespace korvessa
