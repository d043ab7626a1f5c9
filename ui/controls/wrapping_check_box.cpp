/*
 * Paints a check box with its caption wrapped to the width the style gives the text area.
 */
#include "ui/controls/wrapping_check_box.h"

#include "ui/controls/caption_wrap.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvessa::ui {

WrappingCheckBox::WrappingCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // The wrapped text goes only to the style option; the widget's own text is unchanged.
    option.text = wrapCaption(text(), fontMetrics(), contents.width());
    painter.drawControl(QStyle::CE_CheckBox, option);
}

} // namespace korvessa::ui
