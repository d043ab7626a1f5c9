#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace korvessa::ui {

// The windows' colours. The pictures behind the controls are fixed and light, so the windows
// keep one light palette whatever the desktop's theme: dark text over light faces everywhere.
QPalette windowPalette();

// The face of a selected option button, dark enough to stand apart from the light face of an
// unselected one (over 3:1) while its black caption stays readable (over 4.5:1).
inline constexpr QColor selectedOptionFace {0x88, 0x88, 0x88};

// The ring that marks the control with the keyboard focus: dark navy, over 3:1 against the
// light faces and frames and against a selected option's face.
inline constexpr QColor focusRingColour {0x06, 0x24, 0x5a};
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
