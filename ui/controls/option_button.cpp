#include "ui/controls/option_button.h"

#include "ui/controls/caption_wrap.h"
#include "ui/look/colours.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace korvessa::ui {

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
    // Exclusive like the radio buttons they are, which is also how screen readers present them;
    // the frame's button group keeps the selection itself.
    setAutoExclusive(true);
    // Return and keypad Enter press the focused option, as they press every button here.
    setAutoDefault(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            settleTabStops(parentWidget());
        }
    });
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    // Qt moves an exclusive group's tab stop to whichever button takes the focus, selected or
    // not; the stop goes back to the selected one.
    QPushButton::focusInEvent(event);
    settleTabStops(parentWidget());
}

void settleTabStops(QWidget* frame) {
    const auto options = frame->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    if (std::ranges::none_of(options, &QAbstractButton::isChecked)) {
        return;
    }
    for (auto* option : options) {
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // A selected option must read as pressed at a glance, more than the style's faint shade.
    if (isChecked()) {
        option.palette.setColor(QPalette::Button, selectedOptionFace);
    }
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.text = wrapCaption(text(), fontMetrics(), contents.width());
    painter.drawControl(QStyle::CE_PushButton, option);
}

OptionButtonAccessible::OptionButtonAccessible(OptionButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

QAccessibleInterface* OptionButtonAccessible::create(const QString&, QObject* object) {
    if (auto* button = qobject_cast<OptionButton*>(object)) {
        return new OptionButtonAccessible(button);
    }
    return nullptr;
}

OptionButton* OptionButtonAccessible::button() const {
    return static_cast<OptionButton*>(widget());
}

QAccessible::State OptionButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}

QString OptionButtonAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) {
        return button()->text();
    }
    return QAccessibleWidget::text(kind);
}

QStringList OptionButtonAccessible::actionNames() const {
    return QStringList {QAccessibleActionInterface::pressAction()} +
           QAccessibleWidget::actionNames();
}

void OptionButtonAccessible::doAction(const QString& actionName) {
    if (actionName == QAccessibleActionInterface::pressAction()) {
        button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
OptionButtonAccessible::relations(QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    found.removeIf([this](const auto& relation) {
        return relation.second == QAccessible::Label && relation.first != nullptr &&
               relation.first->object() == button()->parentWidget();
    });
    return found;
}

} // namespace korvessa::ui
