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
// counts as a letter) with whatever follows it up to the next word, blanks and marks included,
// as GTK's text views give words to screen readers; but never past its line's break, which ends
// the word's segment. What stands before a line's first word, and a blank line, is a segment of
// its own, so that every byte belongs to exactly one segment. The box's Ctrl+Right goes to the
// next word's start, and a screen reader speaks the segment it came from as the word passed
// over: from a blank line that is the blank line, not the end of the line above it.
// Returns the segment holding the byte at `at`; at the end of the bytes, the last segment.
Segment wordAround(std::string_view bytes, std::size_t at);

// A sentence ends after ".", "!" or "?" and the blanks after them, unless a lower-case letter or
// a digit follows ("ver. 1.2" stays one); a line's break ends its last sentence. `line` is one
// line of text with its line break, if it has one. Returns the sentence holding the byte at
// `at`; at the end of the line, the last sentence.
Segment sentenceAround(std::string_view line, std::size_t at);

// The text a screen reader is given for the bytes `utf8`, written to `out` as UTF-16 code units;
// room for utf8.size() units is always enough. Returns the number of units written. A string on
// the accessibility bus is UTF-8 ending at the first NUL, so a NUL is given as U+2400, the
// symbol for NUL, and each byte that belongs to no UTF-8 character as U+FFFD; every character
// takes as many units as the editor counts for it, so offsets and lengths stay the box's own.
std::size_t readerText(std::string_view utf8, char16_t* out);

} // namespace korvessa::ui
