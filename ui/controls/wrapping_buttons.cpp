#include "ui/controls/wrapping_buttons.h"

#include "ui/look/colours.h"
#include "ui/look/window_style.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvessa::ui {

QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines.join(u'\n');
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
    // Exclusive like the radio buttons they are, which is also how screen readers present them;
    // the frame's button group keeps the selection itself.
    setAutoExclusive(true);
    // Return and keypad Enter press the focused option, as they press every button here.
    setAutoDefault(true);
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

WrappingCheckBox::WrappingCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    option.text = wrapCaption(text(), fontMetrics(), contents.width());
    painter.drawControl(QStyle::CE_CheckBox, option);
}

} // namespace korvessa::ui
