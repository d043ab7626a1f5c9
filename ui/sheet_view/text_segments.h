#pragma once

#include <cstddef>
#include <string_view>

namespace korvessa::ui {

// A half-open range of byte indexes into the bytes it was found in.
struct Segment {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const Segment&) const = default;
};

// The words and sentences of the output box's UTF-8 text, as screen readers step through them,
// found in a stretch of bytes around the place asked about (the editor hands out such a
// stretch without copying the text).
//
// A word is a run of letters, digits and underscores (every byte of a character beyond ASCII
// counts as a letter); whatever stands between two words is one segment too, so that every byte
// belongs to exactly one segment, as with the word boundaries of Qt's own text interfaces.
// Returns the segment holding the byte at `at`; at the end of the bytes, the last segment.
Segment wordAround(std::string_view bytes, std::size_t at);

// A sentence ends after ".", "!" or "?" and the blanks after them, unless a lower-case letter or
// a digit follows ("ver. 1.2" stays one); a line's break ends its last sentence. `line` is one
// line of text with its line break, if it has one. Returns the sentence holding the byte at
// `at`; at the end of the line, the last sentence.
Segment sentenceAround(std::string_view line, std::size_t at);

} // namespace korvessa::ui
