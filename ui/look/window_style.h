#pragma once

#include <QProxyStyle>

namespace korvessa::ui {

// How wide, in pixels, the ring round the control with the keyboard focus is.
inline constexpr int focusRingWidth = 2;

// Fusion with what the windows need on top of it: a focus ring that is easy to see on every
// control, and frame captions set in from the frame's left edge.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    WindowStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
};

} // namespace korvessa::ui
