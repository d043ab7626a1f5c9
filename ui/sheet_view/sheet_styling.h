#pragma once

#include "ui/sheet_view/editor_calls.h"

namespace korvessa::ui {

// Gives the output box's text its word-run styles (see word_runs.h) when the editor asks for
// them. The editor asks as it paints and wraps, so a large text is styled while the window is
// idle, not while it is set.
class SheetStyling {
public:
    explicit SheetStyling(EditorCalls calls) : editor(calls) {}

    // Styles from the start of the line where the styles end up to `end`.
    void styleUpTo(long end);

    // Styles up to the end of the line holding `position`, before the editor lays that line
    // out: unstyled, a long line would be measured as one long run.
    void styleLineOf(long position) {
        styleUpTo(editor.positionFromLine(editor.lineFromPosition(position) + 1));
    }

    // A new text has no styles yet.
    void textReplaced() { styledTail = -1; }

    // Text added after the end, which has none: the styles given so far reach as far as they
    // did, so their distance from the end grows by it.
    void textAppended(long bytes) {
        if (styledTail >= 0) {
            styledTail += bytes;
        }
    }

private:
    EditorCalls editor;
    // How far from the end of the text the styles given so far reach, or -1 for none yet.
    long styledTail = -1;
};

} // namespace korvessa::ui
