#include "ui/controls/count_box_accessible.h"

#include "ui/controls/count_box.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace korvessa::ui {

CountBoxAccessible::CountBoxAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

QAccessibleInterface* CountBoxAccessible::create(const QString&, QObject* object) {
    if (auto* box = qobject_cast<CountBox*>(object)) {
        return new CountBoxAccessible(box);
    }
    return nullptr;
}

QLineEdit* CountBoxAccessible::box() const {
    return static_cast<QLineEdit*>(widget());
}

void* CountBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CountBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.multiLine = false;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString CountBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return box()->text();
    }
    return QAccessibleWidget::text(kind);
}

void CountBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText()) {
        return;
    }
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int CountBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void CountBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void CountBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void CountBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
}

int CountBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void CountBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString CountBoxAccessible::text(int startOffset, int endOffset) const {
    const QString all = box()->text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int CountBoxAccessible::characterCount() const {
    return static_cast<int>(box()->text().size());
}

QRect CountBoxAccessible::characterRect(int offset) const {
    // The box centres its one line in the contents area, as fitText() keeps it unscrolled.
    QStyleOptionFrame option;
    option.initFrom(box());
    const QRect contents = box()
                               ->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box())
                               .marginsRemoved(box()->textMargins());
    const QString all = box()->text();
    const QFontMetricsF metrics(box()->font());
    const qreal left = contents.left() + (contents.width() - metrics.horizontalAdvance(all)) / 2;
    const qreal x = left + metrics.horizontalAdvance(all.left(offset));
    const qreal width = metrics.horizontalAdvance(all.mid(offset, 1));
    const QRect local(qRound(x),
                      contents.top() + (contents.height() - qRound(metrics.height())) / 2,
                      std::max(1, qRound(width)), qRound(metrics.height()));
    return {box()->mapToGlobal(local.topLeft()), local.size()};
}

int CountBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void CountBoxAccessible::scrollToSubstring(int, int endIndex) {
    box()->setCursorPosition(endIndex);
}

QString CountBoxAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void CountBoxAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void CountBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void CountBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Through the box's own editing, so its checks and signals run as for typing.
    box()->setSelection(startOffset, endOffset - startOffset);
    box()->insert(text);
}

} // namespace korvessa::ui
