#pragma once

#include <QCheckBox>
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

// A check box whose caption wraps within the box's width.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    WrappingCheckBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The caption broken at blanks so that no line is wider than width, where a break helps.
QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

} // namespace korvessa::ui
