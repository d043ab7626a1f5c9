#include "ui/sheet_view/caret_while_wrapping.h"

#include "ui/sheet_view/editor_notices.h"

#include <QKeyEvent>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace korvessa::ui {

CaretWhileWrapping::CaretWhileWrapping(QsciScintillaBase& box, EditorNotices& editorNotices,
                                       std::function<void()> onExtended)
    : view(box), editor(box), notices(editorNotices), selectionExtended(std::move(onExtended)) {}

bool CaretWhileWrapping::keyPressed(const QKeyEvent& event) {
    return !notices.wrappingIsSettled() && moveByRow(event);
}

bool CaretWhileWrapping::moveByRow(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool extend = modifiers.testFlag(Qt::ShiftModifier);
    const bool byWord = modifiers.testFlag(Qt::ControlModifier);
    if ((modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != Qt::NoModifier ||
        (byWord && event.key() != Qt::Key_Left && event.key() != Qt::Key_Right)) {
        return false;
    }
    const long caret = editor.caret();
    const QPoint at = editor.pointOf(caret);
    if (caret != chosenXFor) {
        chosenX = at.x();
    }
    long target = -1;
    if (const long rows = rowsFor(event.key()); rows != 0) {
        target = byRows(rows, at);
    } else if (const auto along = alongTheRow(event.key(), byWord, caret, at)) {
        target = *along;
    } else {
        return false;
    }
    if (extend) {
        editor.setMainCaret(target);
        selectionExtended();
    } else {
        editor.placeCaret(target);
    }
    if (rowsFor(event.key()) == 0) {
        chosenX = editor.pointOf(target).x();
        bringRowIntoView(target);
    }
    chosenXFor = target;
    return true;
}

long CaretWhileWrapping::rowsFor(int key) const {
    const long screenRows = std::max(1L, editor.rowsOnScreen());
    switch (key) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
        return -std::max(1L, screenRows - 1);
    case Qt::Key_PageDown:
        return std::max(1L, screenRows - 1);
    default:
        return 0;
    }
}

std::optional<long> CaretWhileWrapping::alongTheRow(int key, bool byWord, long caret,
                                                    QPoint at) const {
    switch (key) {
    case Qt::Key_Left:
        return byWord ? wordStartBefore(caret) : editor.positionBefore(caret);
    case Qt::Key_Right:
        return byWord ? wordStartAfter(caret) : editor.positionAfter(caret);
    case Qt::Key_Home:
        return editor.positionAt(QPoint(0, at.y()));
    case Qt::Key_End:
        return editor.positionAt(QPoint(view.viewport()->width(), at.y()));
    default:
        return std::nullopt;
    }
}

long CaretWhileWrapping::byRows(long rows, QPoint at) {
    // Page keys scroll by as many rows as they move; the arrows scroll only at the edge.
    const long rowHeight = std::max(1L, editor.rowHeight());
    const long screenRows = std::max(1L, editor.rowsOnScreen());
    const long top = editor.firstVisibleRow();
    const long caretRow = std::clamp(at.y() / rowHeight, 0L, screenRows - 1);
    long scroll = 0;
    if (rows == -1 || rows == 1) {
        const long screenRow = caretRow + rows;
        scroll = screenRow < 0 ? screenRow : std::max(0L, screenRow - (screenRows - 1));
    } else {
        scroll = std::max(rows, -top);
    }
    if (scroll != 0) {
        editor.scrollRows(scroll);
        view.viewport()->repaint();
    }
    const long screenRow = std::clamp(caretRow + rows - scroll, 0L, screenRows - 1);
    return editor.positionAt(
        QPoint(static_cast<int>(chosenX), static_cast<int>(screenRow * rowHeight + rowHeight / 2)));
}

void CaretWhileWrapping::bringRowIntoView(long position) {
    // Left, Right, Home and End at the screen's edge bring the caret's row into view.
    const long rowHeight = std::max(1L, editor.rowHeight());
    const long screenRows = std::max(1L, editor.rowsOnScreen());
    const long y = editor.pointOf(position).y();
    if (y < 0 || y >= screenRows * rowHeight) {
        editor.scrollRows(y < 0 ? -1L : 1L);
    }
}

int CaretWhileWrapping::characterClass(long position) const {
    // 0 for blanks, 1 for letters, digits and anything beyond ASCII, 2 for punctuation: a word
    // move skips one run of a class, as the editor's own does.
    const auto byte = static_cast<unsigned char>(editor.charAt(position));
    if (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n') {
        return 0;
    }
    return byte >= 0x80 || std::isalnum(byte) != 0 || byte == '_' ? 1 : 2;
}

long CaretWhileWrapping::wordStartBefore(long position) const {
    while (position > 0 && characterClass(position - 1) == 0) {
        --position;
    }
    if (position > 0) {
        const int kind = characterClass(position - 1);
        while (position > 0 && characterClass(position - 1) == kind) {
            --position;
        }
    }
    return position;
}

long CaretWhileWrapping::wordStartAfter(long position) const {
    const long length = editor.length();
    if (position < length && characterClass(position) != 0) {
        const int kind = characterClass(position);
        while (position < length && characterClass(position) == kind) {
            ++position;
        }
    }
    while (position < length && characterClass(position) == 0) {
        ++position;
    }
    return position;
}

void CaretWhileWrapping::goToEnd(bool extendSelection) {
    // The editor's own command first wraps every line not yet wrapped, which for a large run
    // freezes the window for seconds. Placing the caret and scrolling by display line needs only
    // the last lines wrapped.
    const long length = editor.length();
    if (extendSelection) {
        if (editor.selectionCount() > 1) {
            editor.select(editor.anchor(), length);
        }
        editor.setMainCaret(length);
        selectionExtended();
    } else {
        editor.placeCaret(length);
    }
    editor.chooseCaretX();
    scrollToEnd();
}

void CaretWhileWrapping::scrollToEnd() {
    // Scrolling to the last display line and painting wraps the lines then on the screen,
    // which may push the end further down; a few rounds settle it.
    constexpr int rounds = 4;
    long top = -1;
    for (int round = 0; round < rounds; ++round) {
        editor.scrollToEnd();
        view.viewport()->repaint();
        const long settled = editor.firstVisibleRow();
        if (settled == top) {
            break;
        }
        top = settled;
    }
}

} // namespace korvessa::ui
