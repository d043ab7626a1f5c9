/*
 * Reads the count box's text into a signed 16-bit number. Blanks and tabs are trimmed from both
 * ends and one optional sign is taken. The rest must be decimal digits that std::from_chars
 * consumes completely.
 */
#include "engine/generation_options.h"

#include <charconv>
#include <limits>

namespace korvessa {
namespace {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<std::int16_t> parseCount(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept a second sign; only digits may follow the one we took.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // A number too large for 32 bits, or trailing characters such as "12a", gives no value here.
    if (error != std::errc {} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // The negative side reaches one further: "-32768" has magnitude 32768 and fits, while "32768"
    // and "+32768" give no value.
    const auto limit = negative ? std::uint32_t {32768} : std::uint32_t {32767};
    if (magnitude > limit) {
        return std::nullopt;
    }
    const auto value =
        negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
    return static_cast<std::int16_t>(value);
}

} // namespace korvessa
