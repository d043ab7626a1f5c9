#include "ui/sheet_view/text_segments.h"

#include <cstdint>
#include <cstring>

namespace korvessa::ui {
namespace {

bool isWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == '_';
}

bool isTerminator(char c) {
    return c == '.' || c == '!' || c == '?';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool continuesSentence(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Where the sentence that starts at `start` ends: after its terminators, the blanks after them
// and, at the end of the line, the line break.
std::size_t sentenceEnd(std::string_view line, std::size_t start) {
    std::size_t index = start;
    while (index < line.size()) {
        if (isLineBreak(line[index])) {
            return line.size();
        }
        if (!isTerminator(line[index])) {
            ++index;
            continue;
        }
        while (index < line.size() && isTerminator(line[index])) {
            ++index;
        }
        std::size_t after = index;
        while (after < line.size() && isBlank(line[after])) {
            ++after;
        }
        if (after == line.size() || isLineBreak(line[after])) {
            return line.size();
        }
        // A full stop with no blank after it, or one before a lower-case letter or a digit,
        // is inside a sentence: an abbreviation, a number, a file name.
        if (after > index && !continuesSentence(line[after])) {
            return after;
        }
        index = after;
    }
    return line.size();
}

bool isTrailByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

constexpr char16_t nulSymbol = u'\u2400';
constexpr char16_t replacement = u'\uFFFD';

// The length in bytes of the UTF-8 character at the start of `in` (which holds `size` bytes,
// at least one) as the editor counts characters for accessibility: 1 for a byte that starts
// none, and for each byte of a noncharacter (U+FDD0 to U+FDEF, and those ending in FFFE or
// FFFF), which the editor counts as a byte apiece.
std::size_t characterBytes(const unsigned char* in, std::size_t size) {
    const unsigned char lead = in[0];
    if (lead < 0xC2 || lead > 0xF4) {
        return 1;
    }
    if (lead < 0xE0) {
        return size >= 2 && isTrailByte(in[1]) ? 2 : 1;
    }
    if (lead < 0xF0) {
        if (size < 3 || !isTrailByte(in[1]) || !isTrailByte(in[2])) {
            return 1;
        }
        const bool overlong = lead == 0xE0 && in[1] < 0xA0;
        const bool surrogate = lead == 0xED && in[1] >= 0xA0;
        const bool noncharacter =
            lead == 0xEF && ((in[1] == 0xBF && (in[2] & 0xFE) == 0xBE) ||
                             (in[1] == 0xB7 && in[2] >= 0x90 && in[2] < 0xB0));
        return overlong || surrogate || noncharacter ? 1 : 3;
    }
    if (size < 4 || !isTrailByte(in[1]) || !isTrailByte(in[2]) || !isTrailByte(in[3])) {
        return 1;
    }
    if ((in[1] & 0x0F) == 0x0F && in[2] == 0xBF && (in[3] & 0xFE) == 0xBE) {
        return 1;
    }
    const bool overlong = lead == 0xF0 && in[1] < 0x90;
    const bool beyondUnicode = lead == 0xF4 && in[1] > 0x8F;
    return overlong || beyondUnicode ? 1 : 4;
}

} // namespace

Segment wordAround(std::string_view bytes, std::size_t at) {
    if (bytes.empty()) {
        return {};
    }
    if (at >= bytes.size()) {
        at = bytes.size() - 1;
    }
    // The line that holds `at`, its break included.
    std::size_t lineStart = at;
    while (lineStart > 0 && bytes[lineStart - 1] != '\n') {
        --lineStart;
    }
    const std::size_t lineBreak = bytes.find('\n', at);
    const std::size_t lineEnd = lineBreak == std::string_view::npos ? bytes.size() : lineBreak + 1;
    // Back to the start of the word that holds `at` or last comes before it in the line.
    std::size_t start = at;
    while (start > lineStart && !isWordByte(bytes[start])) {
        --start;
    }
    while (start > lineStart && isWordByte(bytes[start - 1])) {
        --start;
    }
    // On over the word, then over what follows it up to the next word or the line's end.
    std::size_t end = start;
    while (end < lineEnd && isWordByte(bytes[end])) {
        ++end;
    }
    while (end < lineEnd && !isWordByte(bytes[end])) {
        ++end;
    }
    return {start, end};
}

Segment sentenceAround(std::string_view line, std::size_t at) {
    if (line.empty()) {
        return {};
    }
    if (at >= line.size()) {
        at = line.size() - 1;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = sentenceEnd(line, start);
        if (at < end || end == line.size()) {
            return {start, end};
        }
        start = end;
    }
}

std::size_t readerText(std::string_view utf8, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    char16_t* const first = out;
    std::size_t index = 0;
    while (index < size) {
        // Eight bytes at a time while none is NUL or beyond ASCII: nearly all of a sheet.
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highBits = 0x8080808080808080;
        while (index + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, in + index, 8);
            if (((word | ((word - ones) & ~word)) & highBits) != 0) {
                break;
            }
            for (std::size_t byte = 0; byte < 8; ++byte) {
                out[byte] = in[index + byte];
            }
            out += 8;
            index += 8;
        }
        if (index == size) {
            break;
        }
        const unsigned char lead = in[index];
        if (lead < 0x80) {
            *out++ = lead == 0 ? nulSymbol : lead;
            ++index;
            continue;
        }
        const std::size_t length = characterBytes(in + index, size - index);
        const unsigned char* bytes = in + index;
        index += length;
        if (length == 1) {
            *out++ = replacement;
        } else if (length == 2) {
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[1] & 0x3F));
        } else if (length == 3) {
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) |
                                           (bytes[2] & 0x3F));
        } else {
            const std::uint32_t code = ((lead & 0x07U) << 18) | ((bytes[1] & 0x3FU) << 12) |
                                       ((bytes[2] & 0x3FU) << 6) | (bytes[3] & 0x3FU);
            *out++ = static_cast<char16_t>(0xD7C0 + (code >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        }
    }
    return static_cast<std::size_t>(out - first);
}

} // namespace korvessa::ui
