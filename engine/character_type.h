#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korvessa {

// The thirteen character types, numbered as the random type choice draws them.
enum class CharacterType : std::uint8_t {
    BountyhunterOutlaw = 1,
    Forceuser,
    Mechanic,
    Merchant,
    Pilot,
    Scout,
    SmugglerPirate,
    Soldier,
    ThiefAgent,
    Gambler,
    Doctor,
    Shaman,
    Savage,
};

inline constexpr int characterTypeCount = 13;

struct CharacterTypeInfo {
    CharacterType type;
    int drawNumber;
    std::string_view optionButton; // the window's option button for the type
    std::string_view caption;      // that button's caption
    std::string_view sheetText;    // what the TYPE line shows
};

std::span<const CharacterTypeInfo> characterTypes();
const CharacterTypeInfo& characterTypeInfo(CharacterType type);

} // namespace korvessa
