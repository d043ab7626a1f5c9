#include "ui/sheet_view/sheet_view.h"

#include "ui/app/memory.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/sheet_view/sheet_view_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>

namespace korvessa::ui {
namespace {

// Room for the text and some typing: the first keystroke after a large run would otherwise move
// the whole text, and its styles, to grow.
constexpr std::size_t typingRoom = 64 * 1024;

} // namespace

SheetView::SheetView(QWidget* parent)
    : QsciScintilla(parent), editor(*this), styling(editor), clipboard(*this),
      caret(*this, [this] { clipboard.offerSelection(); }) {
    setUtf8(true);
    // Return types CR LF like the sheets, so copied text has one kind of line break.
    editor.useCrLfLineEnds();
    editor.hideHorizontalScrollBar();
    setWrapping(true);
    for (int margin = 0; margin < 5; ++margin) {
        setMarginWidth(margin, 0);
    }
    // Nothing here listens to modifications, and each notification would copy the inserted
    // text into a QString: a run of tens of megabytes would pay for it twice.
    editor.sendNoModificationNotices();
    // Wrapping a large run with the layout cache on keeps line layouts worth a quarter of a
    // gigabyte; laying out the few visible lines again at each paint costs nothing noticeable.
    editor.keepNoLineLayouts();
    // The widths of short runs of text are remembered; a sheet repeats few words, so with each
    // word measured on its own (see word_runs.h) wrapping a large run mostly looks up.
    editor.rememberRunWidths(65536);

    // Every style in the same plain face and colours, so nothing looks like an editor, and the
    // same in a dark palette as in a light one.
    setFont(sheetViewFont());
    setPaper(sheetPaperColour);
    setColor(sheetInkColour);
    editor.styleEverythingAlike();
    setCaretForegroundColor(sheetInkColour);
    setSelectionBackgroundColor(sheetSelectionColour);
    setSelectionForegroundColor(sheetPaperColour);

    // A little room between the border and the text.
    editor.setTextMargins(4, 2);
    setViewportMargins(0, 3, 0, 0);
    QPalette own = palette();
    own.setColor(QPalette::Window, sheetPaperColour);
    own.setColor(QPalette::Base, sheetPaperColour);
    own.setColor(QPalette::WindowText, sheetBorderColour);
    setPalette(own);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    verticalScrollBar()->setStyleSheet(sheetScrollBarStyleSheet());

    // No lexer: the box styles its text itself, when the editor needs it.
    editor.styleByContainer();
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this,
            [this](int end) { styling.styleUpTo(end); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &SheetView::announceCaret);
}

void SheetView::setWrapping(bool on) {
    // Wrapping at blanks only, so the style changes at word starts never break a line.
    editor.setWrapping(on);
    // The editor resets the scroll-bar policy whenever wrapping changes, and then hides the bar
    // while the text fits, which would widen the text and re-wrap it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool SheetView::setSheetText(std::string_view utf8) {
    // The editor is not safe against a failed allocation: it lets the exception out of the
    // call, and one that fails while it grows its buffers or inserts leaves them inconsistent,
    // so that later edits can crash. So the memory the replacement needs is asked for first,
    // while nothing has changed, and the editor only runs when it was there. Emptying the box
    // frees its buffers, and the insertion then takes fresh ones: one for the text and one for
    // its style bytes, each the text's size and the typing room, and an index of line starts
    // that is at most a quarter of the text's size for lines of sixteen bytes or more, as every
    // sheet line is but the blank ones. Had while the old text is still there, that much is
    // there for the insertion too.
    if (!memoryAvailable(2 * (utf8.size() + typingRoom) + utf8.size() / 4)) {
        return false;
    }

    // Inserted into a wrapping view, a large run is wrapped line by line before the call
    // returns. Switching wrapping back on afterwards wraps the visible lines at once and the
    // rest while the window is idle.
    setWrapping(false);
    // Recording the replacement for undo would keep a second copy of a large run.
    editor.collectUndo(false);
    editor.resetStatus();
    editor.clearAll();
    editor.allocate(utf8.size() + typingRoom);
    editor.appendText(utf8);
    // Editor builds that catch a failed allocation record it in the status instead; the old
    // text is gone by then, and an empty box is better than a part of the new one.
    const bool whole = editor.statusOk();
    if (!whole) {
        editor.resetStatus();
        editor.clearAll();
    }
    styling.textReplaced();
    clipboard.textReplaced();
    caret.textReplaced();
    editor.emptyUndoBuffer();
    editor.collectUndo(true);
    setWrapping(true);
    return whole;
}

std::string SheetView::sheetText() const {
    return editor.text();
}

QByteArray SheetView::selectedBytes() const {
    return clipboard.selectedBytes();
}

bool SheetView::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab leave the box like any other control; Ctrl+Tab types a tab.
    return QWidget::focusNextPrevChild(next);
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectEverything();
    } else if (event->matches(QKeySequence::Copy)) {
        clipboard.copySelection();
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        caret.goToEnd(false);
    } else if (event->matches(QKeySequence::SelectEndOfDocument)) {
        caret.goToEnd(true);
    } else if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        editor.replaceSelection("\t");
    } else if (!caret.keyPressed(*event)) {
        QsciScintilla::keyPressEvent(event);
    }
}

void SheetView::selectEverything() {
    // Selecting through the editor's own command copies the whole selection for the primary
    // selection at once; here it is only offered, and copied when another program asks.
    if (editor.selectionCount() > 1) {
        editor.placeCaret(0);
    }
    editor.setMainAnchor(0);
    editor.setMainCaret(editor.length());
    clipboard.offerSelection();
}

QMimeData* SheetView::toMimeData(const QByteArray& text, bool rectangular) const {
    if (rectangular) {
        return QsciScintilla::toMimeData(text, rectangular);
    }
    return SheetClipboard::mimeDataFor(text);
}

QByteArray SheetView::fromMimeData(const QMimeData* source, bool& rectangular) const {
    if (auto own = SheetClipboard::ownBytes(source)) {
        rectangular = false;
        return *own;
    }
    return QsciScintilla::fromMimeData(source, rectangular);
}

void SheetView::announceCaret() {
    if (QAccessible::isActive()) {
        SheetViewAccessible::announceCaret(*this);
    }
}

} // namespace korvessa::ui
