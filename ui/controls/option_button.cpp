#include "ui/controls/option_button.h"

#include "ui/controls/caption_wrap.h"
#include "ui/look/colours.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvessa::ui {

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

} // namespace korvessa::ui
