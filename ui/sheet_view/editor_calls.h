#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <cstddef>
#include <string_view>

class QsciScintillaBase;
class QTimer;

namespace korvessa::ui {

// The editor's messages that the output box, its parts, its accessible interface, the tests and
// the benchmarks use, as typed calls: positions are byte offsets into the UTF-8 text, lines are
// the text's own lines (display rows say so), and no caller spells a raw message or a cast.
// Holds a reference only; copy it freely for as long as the editor lives.
class EditorCalls {
public:
    explicit EditorCalls(QsciScintillaBase& target) : editor(&target) {}

    // Set-up.
    void useCrLfLineEnds() const;
    void setWrapping(bool atBlanks) const;
    void hideHorizontalScrollBar() const;
    void keepCaretLineLayout() const;
    void rememberRunWidths(long runs) const;
    void styleByContainer() const;

    // The text.
    long length() const;
    // A pointer to the bytes from `start` to `end`, valid until the next change. Cheap unless
    // the range straddles the place of the last change.
    std::string_view view(long start, long end) const;
    long lineCount() const;
    char charAt(long position) const;
    QByteArray bytes(long start, long end) const;
    std::string text() const;
    // A pointer to `length` bytes from `start`, valid until the next change.
    const char* rangePointer(long start, long length) const;
    bool statusOk() const;

    // The document shown, as the editor's own pointer.
    void* documentPointer() const;

    // Lines and positions.
    long lineFromPosition(long position) const;
    long positionFromLine(long line) const;
    long positionBefore(long position) const;
    long positionAfter(long position) const;

    // UTF-16 offsets, as accessibility counts them, through the editor's per-line index. The
    // index is kept up to date at every change once made, so it is made on first use only.
    void indexUtf16Lines() const;
    bool utf16LinesIndexed() const;
    long utf16Offset(long position) const;
    long positionOfUtf16(long offset) const;

    // Styles.
    long endStyled() const;
    char styleAt(long position) const;
    void startStyling(long position) const;
    void setStyles(long length, const char* styles) const;

    // Caret and selection.
    long caret() const;
    long anchor() const;
    long selectionStart() const;
    long selectionEnd() const;
    long selectionCount() const;
    bool selectionEmpty() const;
    bool selectionIsRectangle() const;
    long selectionStart(long index) const;
    long selectionEnd(long index) const;
    void select(long anchorAt, long caretAt) const;
    void addSelection(long anchorAt, long caretAt) const;
    void dropSelection(long index) const;
    void setMainAnchor(long position) const;
    void setMainCaret(long position) const;
    void placeCaret(long position) const;
    void goTo(long position) const;
    void chooseCaretX() const;
    // The editor's own move to the end, which wraps every line not yet wrapped first.
    void documentEnd() const;

    // The screen: display rows, scrolling and points in the text area.
    long rowHeight() const;
    long rowsOnScreen() const;
    long firstVisibleRow() const;
    long displayRowOfLine(long line) const;
    long lineOfDisplayRow(long row) const;
    void setFirstVisibleRow(long row) const;
    long wrapCount(long line) const;
    void scrollRows(long rows) const;
    void scrollToEnd() const;
    void scrollRange(long anchorAt, long caretAt) const;
    void scrollCaretIntoView() const;
    QPoint pointOf(long position) const;
    long positionAt(QPoint point) const;
    // The first position of the display row at height y in the text area, which may lie above
    // or below the part on the screen; the end of the text below the last row.
    long rowStartAt(long y) const;
    // -1 where the point is outside the text.
    long positionAtClose(QPoint point) const;

    // Whether the text has changed since the save point (see EditorWrites::setSavePoint).
    bool modified() const;

    // The timer that runs the editor's idle work, wrapping the lines not yet wrapped, while it
    // has some; null until the editor first has idle work.
    QTimer* idleWork() const;

protected:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    QsciScintillaBase* editor;
};

// The editor's messages that change the text, its undo history or what the editor tells of
// them: for the output box's own parts that own those rules (the edit gate, the documents, the
// notices, the clipboard's save point). Callers outside the box change the text through the
// view, whose gate keeps the box's rules.
class EditorWrites : public EditorCalls {
public:
    explicit EditorWrites(QsciScintillaBase& target) : EditorCalls(target) {}

    // The kinds of change the editor tells of, as its mask of modification kinds; see
    // editor_notices.h, the one part that sets it.
    void setModificationNotices(int kinds) const;
    void allocate(std::size_t bytes) const;
    void appendText(std::string_view utf8) const;
    // Replaces the main selection with `utf8`, NUL bytes included, and leaves the caret after
    // it; returns where the new bytes start.
    long replaceSelectionBytes(QByteArrayView utf8) const;
    void resetStatus() const;

    // Giving back one reference to a document.
    void releaseDocument(void* document) const;

    // Undo and the save point.
    void collectUndo(bool on) const;
    void emptyUndoBuffer() const;
    void undo() const;
    void redo() const;
    // An undo step of the container's own, a step apart from the edits on either side; undoing
    // or redoing it only sends a modification notice with `token`.
    void addUndoAction(int token) const;
    void setSavePoint() const;
    // Edits between the two are undone and redone as one.
    void beginUndoGroup() const;
    void endUndoGroup() const;
};

} // namespace korvessa::ui
