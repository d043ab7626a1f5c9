#pragma once

#include <array>
#include <cstddef>

namespace korvessa {

// A fixed array indexed by an enumeration whose values run from 0 without gaps.
template <typename Enum, typename Value, std::size_t Size> struct EnumArray {
    std::array<Value, Size> values {};

    constexpr Value& operator[](Enum key) { return values[static_cast<std::size_t>(key)]; }
    constexpr const Value& operator[](Enum key) const {
        return values[static_cast<std::size_t>(key)];
    }
    friend constexpr bool operator==(const EnumArray&, const EnumArray&) = default;
};

} // namespace korvessa
