/*
 * Gives the output box and the count box one way to answer a screen reader's text queries and
 * edits. The at, before and after queries first put -1 at the end of the text and turn away
 * offsets outside it. They then ask the subclass's pieceAt for a piece and pass it to answer,
 * which fills in the caller's offsets. Every edit ends in replaceText, which cuts the range down
 * to the text before the subclass's replaceWithin sees it.
 */
#include "ui/common/accessible_text.h"

#include <algorithm>

namespace korvessa::ui {

AccessibleText::AccessibleText(QWidget* widget, Lines kind)
    : QAccessibleWidget(widget, QAccessible::EditableText), lines(kind) {}

// Both text interfaces are this same object through its other bases, so the casts only adjust the
// pointer; any other interface type is the widget's to answer.
void* AccessibleText::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleText::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Both flags follow readOnly() on every query, so a box that changes between editable and
    // read-only reports it at the next state query.
    state.editable = !readOnly();
    state.readOnly = readOnly();
    state.multiLine = lines == Lines::many;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString AccessibleText::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        // The cast reaches the text interface's text(start, end), which this class's own
        // text(kind) hides by name.
        const auto* asText = static_cast<const QAccessibleTextInterface*>(this);
        return asText->text(0, asText->characterCount());
    }
    return QAccessibleWidget::text(kind);
}

// One run always covers the whole text, whatever offset is asked: offset 7 in a 12-character text
// gets the run 0 to 12, with no attributes.
QString AccessibleText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString AccessibleText::answer(std::optional<Piece> piece, int* startOffset, int* endOffset) const {
    // With no piece, the caller's offsets stay at the -1 its caller put there.
    if (!piece) {
        return {};
    }
    *startOffset = piece->start;
    *endOffset = piece->end;
    return static_cast<const QAccessibleTextInterface*>(this)->text(piece->start, piece->end);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    *startOffset = -1;
    *endOffset = -1;
    const int count = characterCount();
    if (offset == -1) {
        offset = count;
    }
    // In a 5-character text, offset 5 still gives the last word or line, but a character asked for
    // at 5 has none.
    if (offset < 0 || offset > count ||
        (offset == count && boundaryType == QAccessible::CharBoundary)) {
        return {};
    }
    return answer(pieceAt(offset, boundaryType), startOffset, endOffset);
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    *startOffset = -1;
    *endOffset = -1;
    const int count = characterCount();
    if (offset == -1) {
        offset = count;
    }
    // Nothing lies before offset 0, and with no boundary the whole text is the only piece, so
    // nothing comes before it.
    if (offset <= 0 || offset > count || boundaryType == QAccessible::NoBoundary) {
        return {};
    }
    // After the last character there is none: the one before is the last.
    const std::optional<Piece> here = boundaryType == QAccessible::CharBoundary && offset == count
                                          ? Piece {.start = count, .end = count}
                                          : pieceAt(offset, boundaryType);
    // A piece that starts at 0 has nothing before it.
    if (!here || here->start <= 0) {
        return {};
    }
    const int start = here->start;
    // In a 5-character text, a character asked for before offset 5 starts from the piece 5 to 5;
    // characterBefore(5) finds where the last character starts, and that character is the answer.
    return answer(pieceAt(characterBefore(start), boundaryType), startOffset, endOffset);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    *startOffset = -1;
    *endOffset = -1;
    const int count = characterCount();
    if (offset == -1) {
        offset = count;
    }
    if (offset < 0 || offset >= count || boundaryType == QAccessible::NoBoundary) {
        return {};
    }
    const std::optional<Piece> here = pieceAt(offset, boundaryType);
    // A piece that reaches the end of the text has nothing after it.
    if (!here || here->end >= count) {
        return {};
    }
    // The piece's end is the first offset past it, so the piece at that offset is the next one.
    return answer(pieceAt(here->end, boundaryType), startOffset, endOffset);
}

void AccessibleText::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void AccessibleText::insertText(int offset, const QString& text) {
    // An insertion before the start goes at the start; as a range, a negative end would mean
    // the whole text.
    const int at = std::clamp(offset, 0, characterCount());
    replaceText(at, at, text);
}

void AccessibleText::replaceText(int startOffset, int endOffset, const QString& text) {
    // An edit of a read-only box is dropped without a word.
    if (readOnly()) {
        return;
    }
    const int count = characterCount();
    // In a 10-character text, replaceText(3, -1) replaces from 3 to 10, and replaceText(8, 4)
    // becomes 8 to 8, so nothing is removed.
    const int end = endOffset < 0 ? count : std::min(endOffset, count);
    const int start = std::clamp(startOffset, 0, count);
    replaceWithin(start, std::max(start, end), text);
}

} // namespace korvessa::ui
