/*
 * Gives screen readers the sheet view's text through Qt's accessible text interface, turning the
 * reader's UTF-16 offsets into the editor's byte positions and back. positionOf and offsetOf do
 * that turning with the editor's per-line UTF-16 index, which indexLines builds on first use. The
 * text, selection, caret, geometry and scrolling methods all go through those two. create lets Qt
 * build this interface for a SheetView, and announceCaret lets the view report caret and selection
 * moves.
 */
#include "ui/sheet_view_accessible.h"

#include "ui/sheet_view.h"

#include <algorithm>

namespace korvessa::ui {
namespace {

using Base = QsciScintillaBase;

// The kind of line index asked of Scintilla: UTF-16 code units, the unit Qt's accessibility
// offsets count in.
constexpr auto utf16Index = static_cast<unsigned long>(Base::SC_LINECHARACTERINDEX_UTF16);

} // namespace

SheetViewAccessible::SheetViewAccessible(SheetView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

// The key is ignored. Only a SheetView gets an interface; any other object gets nullptr.
QAccessibleInterface* SheetViewAccessible::create(const QString&, QObject* object) {
    if (auto* view = qobject_cast<SheetView*>(object)) {
        return new SheetViewAccessible(view);
    }
    return nullptr;
}

// Does nothing unless the view's interface is this class. Only the first selection is reported,
// and it is sent before the caret event.
void SheetViewAccessible::announceCaret(SheetView& view) {
    auto* accessible =
        dynamic_cast<SheetViewAccessible*>(QAccessible::queryAccessibleInterface(&view));
    if (accessible == nullptr) {
        return;
    }
    if (accessible->selectionCount() > 0) {
        int start = 0;
        int end = 0;
        accessible->selection(0, &start, &end);
        QAccessibleTextSelectionEvent selected(&view, start, end);
        QAccessible::updateAccessibility(&selected);
    }
    QAccessibleTextCursorEvent moved(&view, accessible->cursorPosition());
    QAccessible::updateAccessibility(&moved);
}

// The static_cast holds because the constructor takes only a SheetView.
SheetView* SheetViewAccessible::view() const {
    return static_cast<SheetView*>(widget());
}

// The text interface is this same object; other interface types are left to the base.
void* SheetViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Both flags are read from the view's read-only setting at each call, so editable and readOnly are
// always opposite.
QAccessible::State SheetViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !view()->isReadOnly();
    state.readOnly = view()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

// The Value is the whole text, from offset 0 to characterCount().
QString SheetViewAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return text(0, characterCount());
    }
    return QAccessibleWidget::text(kind);
}

void SheetViewAccessible::indexLines() const {
    // Kept up to date at every change from now on, so only made once something asks for an
    // offset: Qt creates this interface on its own, and the index slows down setting a large text.
    if (!linesIndexed) {
        view()->SendScintilla(Base::SCI_ALLOCATELINECHARACTERINDEX, utf16Index);
        linesIndexed = true;
    }
}

// Finds the line holding the offset, then that line's byte start and UTF-16 start, and walks the
// rest in code units from the line start. Only the line is walked, never the text before it. For
// example, a line starting at byte 40 and offset 30, with offset 33 over "éab", gives 40 + 2 + 1 +
// 1 = 44.
long SheetViewAccessible::positionOf(int offset) const {
    indexLines();
    const long line =
        view()->SendScintilla(Base::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                              static_cast<long>(utf16Index));
    const long lineStart =
        view()->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineOffset =
        view()->SendScintilla(Base::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                              static_cast<long>(utf16Index));
    return view()->SendScintilla(Base::SCI_POSITIONRELATIVECODEUNITS,
                                 static_cast<unsigned long>(lineStart), offset - lineOffset);
}

// Works the other way: the line's UTF-16 start plus the code units from the line start to the
// position. Position 44 in the example above gives 30 + 3 = 33.
int SheetViewAccessible::offsetOf(long position) const {
    indexLines();
    const long line =
        view()->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineStart =
        view()->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineOffset =
        view()->SendScintilla(Base::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                              static_cast<long>(utf16Index));
    return static_cast<int>(lineOffset +
                            view()->SendScintilla(Base::SCI_COUNTCODEUNITS,
                                                  static_cast<unsigned long>(lineStart), position));
}

// Both outputs are zeroed first, so an index out of range reports an empty range at 0.
void SheetViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex < 0 || selectionIndex >= selectionCount()) {
        return;
    }
    const auto index = static_cast<unsigned long>(selectionIndex);
    *startOffset = offsetOf(view()->SendScintilla(Base::SCI_GETSELECTIONNSTART, index));
    *endOffset = offsetOf(view()->SendScintilla(Base::SCI_GETSELECTIONNEND, index));
}

// A caret with nothing selected counts as no selection, although Scintilla always holds at least
// one range. Once any range is non-empty, every range Scintilla holds is counted.
int SheetViewAccessible::selectionCount() const {
    if (view()->SendScintilla(Base::SCI_GETSELECTIONEMPTY) != 0) {
        return 0;
    }
    return static_cast<int>(view()->SendScintilla(Base::SCI_GETSELECTIONS));
}

// With nothing selected, the range becomes selection 0. Otherwise it is added, with the caret at
// endOffset and the anchor at startOffset.
void SheetViewAccessible::addSelection(int startOffset, int endOffset) {
    if (selectionCount() == 0) {
        setSelection(0, startOffset, endOffset);
        return;
    }
    view()->SendScintilla(Base::SCI_ADDSELECTION, static_cast<unsigned long>(positionOf(endOffset)),
                          positionOf(startOffset));
}

// Scintilla keeps at least one range, so the last selection is collapsed at the caret instead of
// dropped.
void SheetViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex < 0 || selectionIndex >= selectionCount()) {
        return;
    }
    if (selectionCount() == 1) {
        view()->SendScintilla(
            Base::SCI_SETEMPTYSELECTION,
            static_cast<unsigned long>(view()->SendScintilla(Base::SCI_GETCURRENTPOS)));
        return;
    }
    view()->SendScintilla(Base::SCI_DROPSELECTIONN, static_cast<unsigned long>(selectionIndex));
}

// Only selection 0 can be set. It replaces every range with one, the caret at endOffset.
void SheetViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    view()->SendScintilla(Base::SCI_SETSELECTION, static_cast<unsigned long>(positionOf(endOffset)),
                          positionOf(startOffset));
}

int SheetViewAccessible::cursorPosition() const {
    return offsetOf(view()->SendScintilla(Base::SCI_GETCURRENTPOS));
}

// SCI_GOTOPOS also clears the selection and scrolls the caret into view.
void SheetViewAccessible::setCursorPosition(int position) {
    view()->SendScintilla(Base::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(position)));
}

QString SheetViewAccessible::text(int startOffset, int endOffset) const {
    const QByteArray bytes = view()->bytesBetween(positionOf(startOffset), positionOf(endOffset));
    return QString::fromUtf8(bytes);
}

// The UTF-16 offset of the end of the text, which is the text's length in code units.
int SheetViewAccessible::characterCount() const {
    return offsetOf(view()->SendScintilla(Base::SCI_GETLENGTH));
}

// The width is the distance to the next character's x. It is at least 1, so a character with no
// width still gets a box. The height is that of its line. The point is mapped from the viewport to
// screen coordinates.
QRect SheetViewAccessible::characterRect(int offset) const {
    const long position = positionOf(offset);
    const long next =
        view()->SendScintilla(Base::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
    const auto x =
        static_cast<int>(view()->SendScintilla(Base::SCI_POINTXFROMPOSITION, 0UL, position));
    const auto y =
        static_cast<int>(view()->SendScintilla(Base::SCI_POINTYFROMPOSITION, 0UL, position));
    const auto nextX =
        static_cast<int>(view()->SendScintilla(Base::SCI_POINTXFROMPOSITION, 0UL, next));
    const auto height = static_cast<int>(view()->SendScintilla(
        Base::SCI_TEXTHEIGHT,
        static_cast<unsigned long>(view()->SendScintilla(Base::SCI_LINEFROMPOSITION,
                                                         static_cast<unsigned long>(position)))));
    const QPoint topLeft = view()->viewport()->mapToGlobal(QPoint(x, y));
    return {topLeft, QSize(std::max(1, nextX - x), height)};
}

// Scintilla gives -1 for a point away from any text, and that -1 is passed on as "no character".
int SheetViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    const long position = view()->SendScintilla(Base::SCI_POSITIONFROMPOINTCLOSE,
                                                static_cast<unsigned long>(local.x()), local.y());
    return position < 0 ? -1 : offsetOf(position);
}

void SheetViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    view()->SendScintilla(Base::SCI_SCROLLRANGE, static_cast<unsigned long>(positionOf(endIndex)),
                          positionOf(startIndex));
}

// There are no text attributes: the string is empty and the range is collapsed at the offset.
QString SheetViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace korvessa::ui
