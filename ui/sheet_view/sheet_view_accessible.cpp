#include "ui/sheet_view/sheet_view_accessible.h"

#include "ui/sheet_view/sheet_view.h"

#include <algorithm>

namespace korvessa::ui {

SheetViewAccessible::SheetViewAccessible(SheetView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface* SheetViewAccessible::create(const QString&, QObject* object) {
    if (auto* view = qobject_cast<SheetView*>(object)) {
        return new SheetViewAccessible(view);
    }
    return nullptr;
}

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

SheetView* SheetViewAccessible::view() const {
    return static_cast<SheetView*>(widget());
}

void* SheetViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State SheetViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !view()->isReadOnly();
    state.readOnly = view()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString SheetViewAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return text(0, characterCount());
    }
    return QAccessibleWidget::text(kind);
}

EditorCalls SheetViewAccessible::editor() const {
    // The index is kept up to date at every change from then on, so it is only made once
    // something asks for an offset: Qt creates this interface on its own, and the index slows
    // down setting a large text.
    const EditorCalls calls = view()->editorCalls();
    if (!linesIndexed) {
        calls.indexUtf16Lines();
        linesIndexed = true;
    }
    return calls;
}

long SheetViewAccessible::positionOf(int offset) const {
    return editor().positionOfUtf16(offset);
}

int SheetViewAccessible::offsetOf(long position) const {
    return static_cast<int>(editor().utf16Offset(position));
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
    return QString::fromUtf8(editor().bytes(positionOf(startOffset), positionOf(endOffset)));
}

int SheetViewAccessible::characterCount() const {
    return offsetOf(view()->editorCalls().length());
}

QRect SheetViewAccessible::characterRect(int offset) const {
    const EditorCalls calls = editor();
    const long position = positionOf(offset);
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

QString SheetViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace korvessa::ui
