#pragma once

#include <string>
#include <string_view>

namespace korvessa::ui {

// The style of each byte of the output box's text. The editor measures a line one run of a
// single style at a time and remembers the widths of short runs only. Styles 0 and 1 look the
// same; switching between them at each word start makes every word a short run of its own, so
// its width is measured once per run of sheets instead of once per line. Long stretches without
// blanks switch every few bytes (never inside a character) for the same reason. Past the first
// ten such runs of a stretch, such as a pasted line of code or encoded data, each ASCII
// character is a run of its own: few distinct runs, all remembered, where runs of a few bytes of
// varied text would each be measured anew (about a microsecond a byte). Other characters keep
// the longer runs, since joined scripts and combining marks are shaped with their neighbours.
// Each line starts afresh, so a line's styles depend on its own text only.
class WordRuns {
public:
    // Bytes since the last switch after which a stretch without blanks switches again.
    static constexpr int longestStretch = 24;
    // Runs of a stretch without blanks after which each ASCII character is a run of its own.
    static constexpr int runsBeforeEachCharacter = 10;

    // The style of the next byte; the byte after a line feed starts a new line. Inline: the
    // box styles tens of megabytes through it at a time.
    char next(unsigned char byte) {
        const bool blank = byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (!blank && startsCharacter &&
            (afterBlank || stretch >= longestStretch || (eachCharacter && byte < 0x80))) {
            // Counted here, at the switches only: the bytes between them cost nothing more.
            if (afterBlank) {
                runsInStretch = 0;
                eachCharacter = false;
            } else if (!eachCharacter && ++runsInStretch >= runsBeforeEachCharacter) {
                eachCharacter = true;
            }
            style = static_cast<char>(style ^ 1);
            stretch = 0;
        }
        ++stretch;
        afterBlank = blank;
        const char styleOfByte = style;
        if (byte == '\n') {
            style = 0;
            stretch = 0;
        }
        return styleOfByte;
    }

    // Starts again as at the beginning of a line.
    void restart() { *this = WordRuns {}; }

private:
    char style = 0;
    bool afterBlank = true;
    int stretch = 0;
    int runsInStretch = 0;
    bool eachCharacter = false;
};

// The styles of one line's bytes, its line break included, as the digits '0' and '1'.
std::string lineStyles(std::string_view line);

} // namespace korvessa::ui
