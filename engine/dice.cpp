/*
 * Formats numbers as text, either as plain decimals or as dice codes, where every 3 pips make one
 * die and a remainder of 1 or 2 pips shows as +1 or +2.
 */
#include "engine/dice.h"

#include <algorithm>
#include <charconv>

namespace korvessa {
namespace {

void appendDecimal(ShortText& text, long long value) {
    std::array<char, 24> digits {};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    for (const char* c = digits.data(); c != result.ptr; ++c) {
        text.push(*c);
    }
}

ShortText diceText(int dice, int remainder) {
    ShortText text;
    appendDecimal(text, dice);
    text.push('D');
    if (remainder == 1 || remainder == 2) {
        text.push('+');
        text.push(static_cast<char>('0' + remainder));
    }
    return text;
}

} // namespace

ShortText decimal(long long value) {
    ShortText text;
    appendDecimal(text, value);
    return text;
}

ShortText diceCode(int pips) {
    return diceText(pips / 3, pips % 3);
}

// Rounds to the nearest whole die: 8 pips give "3D", and 7 give "2D".
ShortText wholeDice(int pips) {
    return diceText((pips + 1) / 3, 0);
}

// Never shows fewer than one die: 2 pips give "1D+2".
ShortText attributeCode(int pips) {
    return diceText(std::max(pips / 3, 1), pips % 3);
}

} // namespace korvessa
