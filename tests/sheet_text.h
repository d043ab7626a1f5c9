#pragma once

#include <cstddef>
#include <string_view>

namespace korvessa::test {

// How often a piece stands in a text, overlapping occurrences included.
inline std::size_t occurrences(std::string_view text, std::string_view piece) {
    std::size_t found = 0;
    for (auto at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) {
        ++found;
    }
    return found;
}

// Every CR is followed by LF and every LF follows a CR.
inline bool onlyCrLfBreaks(std::string_view text) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool lonelyCr =
            text[index] == '\r' && (index + 1 == text.size() || text[index + 1] != '\n');
        const bool lonelyLf = text[index] == '\n' && (index == 0 || text[index - 1] != '\r');
        if (lonelyCr || lonelyLf) {
            return false;
        }
    }
    return true;
}

} // namespace korvessa::test
