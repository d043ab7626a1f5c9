#include "ui/sheet_view/sheet_view_accessible.h"

#include "engine/large_blocks.h"
#include "ui/common/bus_calls.h"
#include "ui/common/memory.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/sheet_view/text_segments.h"

#include <algorithm>
#include <new>

namespace korvessa::ui {
namespace {

// How far around the offset asked about a word or sentence is looked for. Sheet lines are far
// shorter; a longer run of blanks or marks is cut at this distance, so that no query reads
// more than a few kilobytes of the text whatever it holds.
constexpr long segmentReach = 4096;

// An answer of this many bytes or more is only given when the memory it takes on its way to the
// bus is there: our UTF-16 copy (two bytes a byte at most), Qt's UTF-8 copy of it (made with room
// for three bytes a unit) and the bus message (which may grow to twice its text). Shorter ones
// are a line or a word, asked for at every caret move.
constexpr long checkedAnswer = 1 << 20;
constexpr long answerBytesPerByte = 2 + 3 + 2;

} // namespace

SheetViewAccessible::SheetViewAccessible(SheetView* view) : AccessibleText(view, Lines::many) {}

QAccessibleInterface* SheetViewAccessible::create(const QString&, QObject* object) {
    if (auto* view = qobject_cast<SheetView*>(object)) {
        return new SheetViewAccessible(view);
    }
    return nullptr;
}

SheetView* SheetViewAccessible::view() const {
    return static_cast<SheetView*>(widget());
}

EditorCalls SheetViewAccessible::editor() const {
    // The index is kept up to date at every change from then on, so it is only made once
    // something asks for an offset: Qt creates this interface on its own, and the index slows
    // down setting a large text.
    if (!linesIndexed) {
        view()->keepUtf16Index();
        linesIndexed = true;
    }
    return view()->editorCalls();
}

long SheetViewAccessible::positionOf(int offset) const {
    // An offset beyond either end of the text stands for that end: a reader that asks past the
    // end means the end, never the start.
    if (offset <= 0) {
        return 0;
    }
    const EditorCalls calls = editor();
    const long length = calls.length();
    if (offset >= calls.utf16Offset(length)) {
        return length;
    }
    return calls.positionOfUtf16(offset);
}

int SheetViewAccessible::offsetOf(long position) const {
    const EditorCalls calls = editor();
    return static_cast<int>(calls.utf16Offset(std::clamp(position, 0L, calls.length())));
}

QString SheetViewAccessible::readerText(long start, long end) const {
    const EditorCalls calls = editor();
    if (end - start >= checkedAnswer) {
        // Short of memory, as much of the start as fits, cut at a line's start: a reader that
        // cannot be answered in full is answered in part, and the program goes on.
        long fits = end - start;
        while (fits >= checkedAnswer &&
               !memoryAvailable(static_cast<std::size_t>(fits * answerBytesPerByte))) {
            fits /= 2;
        }
        if (fits < end - start) {
            end = calls.positionFromLine(calls.lineFromPosition(start + fits));
        }
    }
    if (end <= start) {
        return {};
    }
    const std::string_view bytes = calls.view(start, end);
    try {
        QString converted(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
        if (end - start >= checkedAnswer) {
            korvessa::adviseHugePages(converted.data(), bytes.size() * sizeof(char16_t));
        }
        const std::size_t units =
            korvessa::ui::readerText(bytes, reinterpret_cast<char16_t*>(converted.data()));
        converted.resize(static_cast<qsizetype>(units));
        return converted;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void SheetViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex < 0 || selectionIndex >= selectionCount()) {
        return;
    }
    *startOffset = offsetOf(editor().selectionStart(selectionIndex));
    *endOffset = offsetOf(editor().selectionEnd(selectionIndex));
}

int SheetViewAccessible::selectionCount() const {
    const EditorCalls calls = view()->editorCalls();
    return calls.selectionEmpty() ? 0 : static_cast<int>(calls.selectionCount());
}

void SheetViewAccessible::addSelection(int startOffset, int endOffset) {
    if (selectionCount() == 0) {
        setSelection(0, startOffset, endOffset);
        return;
    }
    editor().addSelection(positionOf(startOffset), positionOf(endOffset));
}

void SheetViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex < 0 || selectionIndex >= selectionCount()) {
        return;
    }
    const EditorCalls calls = view()->editorCalls();
    if (selectionCount() == 1) {
        calls.placeCaret(calls.caret());
        return;
    }
    calls.dropSelection(selectionIndex);
}

void SheetViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    editor().select(positionOf(startOffset), positionOf(endOffset));
}

int SheetViewAccessible::cursorPosition() const {
    return offsetOf(view()->editorCalls().caret());
}

void SheetViewAccessible::setCursorPosition(int position) {
    editor().goTo(positionOf(position));
}

QString SheetViewAccessible::text(int startOffset, int endOffset) const {
    // -1 asks for everything to the end, as the accessibility bus has it.
    if (endOffset == -1) {
        endOffset = characterCount();
    }
    if (endOffset <= startOffset) {
        return {};
    }
    return readerText(positionOf(startOffset), positionOf(endOffset));
}

int SheetViewAccessible::characterCount() const {
    return offsetOf(view()->editorCalls().length());
}

QRect SheetViewAccessible::characterRect(int offset) const {
    // An offset outside the text (which has no fewer bytes than UTF-16 units) is answered at
    // once, with nothing to measure.
    if (offset < 0 || offset >= view()->editorCalls().length()) {
        rectangles.count(offset, true);
        return {};
    }
    const EditorCalls calls = editor();
    if (offset >= characterCount()) {
        rectangles.count(offset, true);
        return {};
    }
    rectangles.count(offset, false);
    const long position = calls.positionOfUtf16(offset);
    const QPoint at = calls.pointOf(position);
    const int nextX = calls.pointOf(calls.positionAfter(position)).x();
    const auto height = static_cast<int>(calls.rowHeight());
    const QPoint topLeft = view()->viewport()->mapToGlobal(at);
    return {topLeft, QSize(std::max(1, nextX - at.x()), height)};
}

int SheetViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    const long position = view()->editorCalls().positionAtClose(local);
    return position < 0 ? -1 : offsetOf(position);
}

void SheetViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    editor().scrollRange(positionOf(startIndex), positionOf(endIndex));
}

std::pair<long, long> SheetViewAccessible::displayRowAt(long position) const {
    const EditorCalls calls = editor();
    const long line = calls.lineFromPosition(position);
    const long lineStart = calls.positionFromLine(line);
    const long lineEnd = calls.positionFromLine(line + 1);
    // The rows the line takes on the screen as things stand: a line the editor has yet to wrap
    // takes one. Asking the editor for its wrap count would lay the line out, and first style
    // the whole text up to it.
    const long rows = calls.displayRowOfLine(line + 1) - calls.displayRowOfLine(line);
    if (rows <= 1) {
        return {lineStart, lineEnd};
    }
    // The editor tells rows apart by height only: the row's first position is the one at its
    // left edge, and the next row's first position ends it.
    const long height = calls.rowHeight();
    const long top = calls.pointOf(position).y();
    const long row = (top - calls.pointOf(lineStart).y()) / std::max(1L, height);
    const long start = std::clamp(calls.rowStartAt(top + height / 2), lineStart, lineEnd);
    if (row >= rows - 1) {
        return {start, lineEnd};
    }
    return {start, std::clamp(calls.rowStartAt(top + height + height / 2), start, lineEnd)};
}

std::pair<long, long> SheetViewAccessible::segmentAt(long position,
                                                     QAccessible::TextBoundaryType kind) const {
    const EditorCalls calls = editor();
    const long length = calls.length();
    switch (kind) {
    case QAccessible::CharBoundary:
        return {position, position < length ? calls.positionAfter(position) : position};
    case QAccessible::WordBoundary: {
        const long from = std::max(0L, position - segmentReach);
        const long to = std::min(length, position + segmentReach);
        const auto found =
            wordAround(calls.view(from, to), static_cast<std::size_t>(position - from));
        return {from + static_cast<long>(found.start), from + static_cast<long>(found.end)};
    }
    case QAccessible::SentenceBoundary: {
        const long line = calls.lineFromPosition(position);
        const long from = std::max(calls.positionFromLine(line), position - segmentReach);
        const long to = std::min(calls.positionFromLine(line + 1), position + segmentReach);
        const auto found =
            sentenceAround(calls.view(from, to), static_cast<std::size_t>(position - from));
        return {from + static_cast<long>(found.start), from + static_cast<long>(found.end)};
    }
    case QAccessible::LineBoundary:
        return displayRowAt(position);
    case QAccessible::ParagraphBoundary: {
        const long line = calls.lineFromPosition(position);
        return {calls.positionFromLine(line), calls.positionFromLine(line + 1)};
    }
    case QAccessible::NoBoundary:
        break;
    }
    return {0, length};
}

std::optional<AccessibleText::Piece>
SheetViewAccessible::pieceAt(int offset, QAccessible::TextBoundaryType kind) const {
    const auto [start, end] = segmentAt(positionOf(offset), kind);
    return Piece {.start = offsetOf(start), .end = offsetOf(end)};
}

int SheetViewAccessible::characterBefore(int offset) const {
    // By position: an offset between the two halves of a surrogate pair has no position.
    return offsetOf(editor().positionBefore(positionOf(offset)));
}

bool SheetViewAccessible::readOnly() const {
    return view()->isReadOnly();
}

void SheetViewAccessible::replaceWithin(int start, int end, const QString& text) {
    view()->replaceRange(positionOf(start), positionOf(end), text);
}

} // namespace korvessa::ui
