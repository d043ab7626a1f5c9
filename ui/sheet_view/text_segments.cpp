#include "ui/sheet_view/text_segments.h"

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

} // namespace

Segment wordAround(std::string_view bytes, std::size_t at) {
    if (bytes.empty()) {
        return {};
    }
    if (at >= bytes.size()) {
        at = bytes.size() - 1;
    }
    const bool word = isWordByte(bytes[at]);
    std::size_t start = at;
    while (start > 0 && isWordByte(bytes[start - 1]) == word) {
        --start;
    }
    std::size_t end = at + 1;
    while (end < bytes.size() && isWordByte(bytes[end]) == word) {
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

} // namespace korvessa::ui
