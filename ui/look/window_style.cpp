#include "ui/look/window_style.h"

#include "ui/look/colours.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace korvessa::ui {
namespace {

// How far a frame's caption stands in from the frame's left edge where the frame is wide
// enough: in line with the option buttons beneath it.
constexpr int captionIndent = 8;

bool showsFocus(const QStyleOption* option) {
    return option != nullptr && (option->state & QStyle::State_HasFocus) &&
           (option->state & QStyle::State_Enabled);
}

void drawFocusRing(QPainter* painter, const QRect& area) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(focusRingColour, focusRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen of width 2 straddles the rectangle's edge; set in by one pixel it lies wholly inside.
    painter->drawRect(QRectF(area).adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    switch (element) {
    case CE_PushButton:
        if (showsFocus(option)) {
            drawFocusRing(painter, option->rect);
        }
        break;
    case CE_CheckBox:
        // The caption fills the box's whole height, so the ring goes round the square instead,
        // clear of the letters.
        if (showsFocus(option)) {
            const QRect square = proxy()->subElementRect(SE_CheckBoxIndicator, option, widget);
            drawFocusRing(painter, square.adjusted(-3, -3, 3, 3).intersected(option->rect));
        }
        break;
    case CE_ShapedFrame:
        // A scrolling text box draws its frame from the frame's own state, which never says
        // that the box holds the focus.
        if (qobject_cast<const QAbstractScrollArea*>(widget) != nullptr && widget->hasFocus() &&
            widget->isEnabled()) {
            drawFocusRing(painter, option->rect);
        }
        break;
    default:
        break;
    }
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && showsFocus(option)) {
        drawFocusRing(painter, option->rect);
    }
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_GroupBox && subControl == SC_GroupBoxLabel) {
        // Never pushed past the frame's right edge: a caption that nearly fills its frame is
        // centred in what room there is.
        const int room = option->rect.right() - rect.right();
        rect.translate(std::min(captionIndent, std::max(0, room / 2)), 0);
    }
    return rect;
}

} // namespace korvessa::ui
