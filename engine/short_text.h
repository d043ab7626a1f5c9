#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace korvessa {

// A few characters formatted on the stack, such as a dice code or a number, so that writing
// a rating allocates nothing.
class ShortText {
public:
    static constexpr std::size_t capacity = 24;

    constexpr void push(char c) { chars[length++] = c; }
    constexpr std::string_view view() const { return {chars.data(), length}; }
    constexpr operator std::string_view() const { return view(); }

    friend constexpr bool operator==(const ShortText& text, std::string_view other) {
        return text.view() == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const ShortText& text) {
        return out << text.view();
    }

private:
    std::array<char, capacity> chars {};
    std::size_t length = 0;
};

// A whole number in plain decimal: a minus sign when negative, no leading zeros or blanks.
ShortText decimal(long long value);

} // namespace korvessa
