#pragma once

#include "ui/sheet_view/editor_calls.h"

#include <QPoint>
#include <functional>
#include <optional>

class QKeyEvent;
class QsciScintillaBase;

namespace korvessa::ui {

class EditorNotices;

// The caret of the output box while the editor is still wrapping a new text's lines in idle
// time. Until it has finished, any caret movement the editor makes among the lines not yet
// wrapped first wraps all the rest, seconds for a large run. Meanwhile this moves the caret
// itself, by display row on the screen, which needs only the lines on the screen wrapped; the
// view hands it the caret keys first.
class CaretWhileWrapping {
public:
    // `selectionExtended` runs whenever a key here extends the selection. `notices` tell when
    // the editor has wrapped every line of a new text.
    CaretWhileWrapping(QsciScintillaBase& view, EditorNotices& notices,
                       std::function<void()> selectionExtended);

    // Moves the caret for the arrows, Ctrl with Left and Right, Page Up and Down, Home and End
    // (with or without Shift) while lines are still being wrapped, and says whether it did;
    // false leaves the key to the editor.
    bool keyPressed(const QKeyEvent& event);

    // Ctrl+End, or Ctrl+Shift+End when extending: to the end of the text at any time, with only
    // the last lines wrapped.
    void goToEnd(bool extendSelection);

private:
    bool moveByRow(const QKeyEvent& event);
    // How many display rows a key moves the caret by (up when negative); 0 for the keys that
    // move along a row.
    long rowsFor(int key) const;
    // Where a key that moves along the row takes the caret at `caret`, shown at `at`.
    std::optional<long> alongTheRow(int key, bool byWord, long caret, QPoint at) const;
    // Where moving `rows` display rows from `at` takes the caret, scrolling as needed.
    long byRows(long rows, QPoint at);
    void bringRowIntoView(long position);
    int characterClass(long position) const;
    long wordStartBefore(long position) const;
    long wordStartAfter(long position) const;
    void scrollToEnd();

    QsciScintillaBase& view;
    EditorCalls editor;
    EditorNotices& notices;
    std::function<void()> selectionExtended;

    // The horizontal place vertical moves aim for, and the caret position it was taken at.
    long chosenX = 0;
    long chosenXFor = -1;
};

} // namespace korvessa::ui
