#pragma once

#include <QPushButton>

namespace korvessa::ui {

// A checkable push button for one option of an exclusive group. Its caption wraps onto a
// second line when one line is too wide for the button, as "Bountyhunter/ Outlaw" must; the
// text itself stays one string for tests and screen readers.
class OptionButton : public QPushButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvessa::ui
