#pragma once

#include <QAccessibleWidget>
#include <QPushButton>

namespace korvessa::ui {

// A checkable push button for one option of an exclusive group. Its caption wraps onto a
// second line when one line is too wide for the button, as "Bountyhunter/ Outlaw" must; the
// text itself stays one string for tests and screen readers.
//
// Tab and Shift+Tab stop at one option of a group, and it is always the selected one, from
// whichever side the focus comes: arriving anywhere else, a keyboard or screen-reader user
// would take that option for the choice, or press Space and change it. The arrow keys move
// within the group.
class OptionButton : public QPushButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// Makes the selected option of the group in `frame` (the option buttons it holds) the group's
// only stop for Tab and Shift+Tab; the others still take the focus from a click or an arrow key.
// Option buttons keep to this as the selection moves; call it once the group is built.
void settleTabStops(QWidget* frame);

// What a screen reader learns of an option button: a radio button, checked or not, that a press
// selects. The frame around a group already names it when the focus enters the frame; Qt would
// also name the frame as each button's label, and screen readers then say the group's name
// twice ("Species panel. Species."), so the frame is not given as a label here.
class OptionButtonAccessible : public QAccessibleWidget {
public:
    explicit OptionButtonAccessible(OptionButton* button);

    // The factory installed for the whole application; answers for option buttons only.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    OptionButton* button() const;
};

} // namespace korvessa::ui
