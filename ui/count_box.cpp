/*
 * Works out what the count box's step buttons write and whether the box reads 1, both from the
 * count as parseCount reads it.
 */
#include "ui/count_box.h"

#include "engine/generation_options.h"

#include <cstdint>
#include <limits>

namespace korvessa::ui {

std::optional<std::string> steppedCount(std::string_view text, int step) {
    const auto count = parseCount(text);
    if (!count) {
        return std::nullopt;
    }
    // The sum is an int, so 32767 plus 1 gives 32768, which the check below refuses instead of
    // letting it wrap.
    const int stepped = *count + step;
    if (stepped < std::numeric_limits<std::int16_t>::min() ||
        stepped > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return std::to_string(stepped);
}

bool countReadsOne(std::string_view text) {
    // Unreadable text gives no value, which never equals 1.
    return parseCount(text) == std::int16_t {1};
}

} // namespace korvessa::ui
