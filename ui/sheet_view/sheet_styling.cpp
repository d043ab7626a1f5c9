#include "ui/sheet_view/sheet_styling.h"

#include "ui/sheet_view/word_runs.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace korvessa::ui {

void SheetStyling::styleUpTo(long end) {
    constexpr long chunk = 64 * 1024;
    // An edit makes the editor ask again from the edited line to wherever it paints, often the
    // end of the text. What follows the edit keeps its styles and its distance from the end, so
    // once two lines with words in a row come out as they were, the rest up to the old end is
    // skipped.
    constexpr int unchangedLinesToSkip = 2;
    const long textLength = editor.length();
    const long styledBefore = styledTail < 0 ? 0 : std::max(0L, textLength - styledTail);
    std::array<char, chunk> styles {};
    long at = editor.positionFromLine(editor.lineFromPosition(editor.endStyled()));
    editor.startStyling(at);
    WordRuns runs;
    int unchangedLines = 0;
    while (at < end) {
        const long length = std::min(chunk, end - at);
        const auto* bytes = reinterpret_cast<const unsigned char*>(editor.rangePointer(at, length));
        long lineStart = 0;
        long skipFrom = -1;
        for (long index = 0; index < length; ++index) {
            const unsigned char byte = bytes[index];
            styles[static_cast<std::size_t>(index)] = runs.next(byte);
            if (byte != '\n') {
                continue;
            }
            // Only a line with a word tells: its first word has style 1, where text not yet
            // styled has style 0 throughout, as a line of blanks has either way.
            const auto first = styles.begin() + lineStart;
            const auto last = styles.begin() + index + 1;
            if (at + index < styledBefore && std::find(first, last, 1) != last) {
                bool unchanged = true;
                for (long line = lineStart; line <= index && unchanged; ++line) {
                    unchanged = editor.styleAt(at + line) == styles[static_cast<std::size_t>(line)];
                }
                unchangedLines = unchanged ? unchangedLines + 1 : 0;
                if (unchangedLines == unchangedLinesToSkip) {
                    skipFrom = index + 1;
                    break;
                }
            }
            lineStart = index + 1;
        }
        if (skipFrom < 0) {
            editor.setStyles(length, styles.data());
            at += length;
            continue;
        }
        editor.setStyles(skipFrom, styles.data());
        at = std::min(end, styledBefore);
        editor.startStyling(at);
        runs.restart();
        unchangedLines = 0;
    }
    styledTail = textLength - std::max(end, styledBefore);
}

} // namespace korvessa::ui
