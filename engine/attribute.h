#pragma once

#include "engine/enum_array.h"

#include <cstdint>
#include <string_view>

namespace korvessa {

// The six attributes in the order of the attribute line.
enum class Attribute : std::uint8_t {
    Dexterity,
    Knowledge,
    Mechanical,
    Perception,
    Strength,
    Technical,
};
inline constexpr std::size_t attributeCount = 6;

// Pips of each attribute; 16-bit like every rating on the sheet.
using AttributePips = EnumArray<Attribute, std::int16_t, attributeCount>;

} // namespace korvessa
