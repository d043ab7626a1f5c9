#include "ui/window_style.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace korvessa::ui {
namespace {

struct RoleColour {
    QPalette::ColorRole role;
    QColor normal;   // active and inactive windows
    QColor disabled; // disabled controls
};

// A plain light desktop palette. Disabled captions are a mid grey: dimmer than black at a
// glance, yet still readable on a light face (about 3.4:1), unlike the usual pale grey.
// clang-format off
constexpr RoleColour lightColours[] {
    {.role = QPalette::WindowText,      .normal = {0x00, 0x00, 0x00}, .disabled = {0x80, 0x80, 0x80}},
    {.role = QPalette::Button,          .normal = {0xef, 0xef, 0xef}, .disabled = {0xef, 0xef, 0xef}},
    {.role = QPalette::Light,           .normal = {0xff, 0xff, 0xff}, .disabled = {0xff, 0xff, 0xff}},
    {.role = QPalette::Midlight,        .normal = {0xca, 0xca, 0xca}, .disabled = {0xca, 0xca, 0xca}},
    {.role = QPalette::Dark,            .normal = {0x9f, 0x9f, 0x9f}, .disabled = {0xbe, 0xbe, 0xbe}},
    {.role = QPalette::Mid,             .normal = {0xb8, 0xb8, 0xb8}, .disabled = {0xb8, 0xb8, 0xb8}},
    {.role = QPalette::Text,            .normal = {0x00, 0x00, 0x00}, .disabled = {0x80, 0x80, 0x80}},
    {.role = QPalette::BrightText,      .normal = {0xff, 0xff, 0xff}, .disabled = {0xff, 0xff, 0xff}},
    {.role = QPalette::ButtonText,      .normal = {0x00, 0x00, 0x00}, .disabled = {0x80, 0x80, 0x80}},
    {.role = QPalette::Base,            .normal = {0xff, 0xff, 0xff}, .disabled = {0xef, 0xef, 0xef}},
    {.role = QPalette::Window,          .normal = {0xef, 0xef, 0xef}, .disabled = {0xef, 0xef, 0xef}},
    {.role = QPalette::Shadow,          .normal = {0x76, 0x76, 0x76}, .disabled = {0xb1, 0xb1, 0xb1}},
    {.role = QPalette::Highlight,       .normal = {0x30, 0x8c, 0xc6}, .disabled = {0x91, 0x91, 0x91}},
    {.role = QPalette::HighlightedText, .normal = {0xff, 0xff, 0xff}, .disabled = {0xff, 0xff, 0xff}},
    {.role = QPalette::Link,            .normal = {0x00, 0x00, 0xff}, .disabled = {0x00, 0x00, 0xff}},
    {.role = QPalette::LinkVisited,     .normal = {0xff, 0x00, 0xff}, .disabled = {0xff, 0x00, 0xff}},
    {.role = QPalette::AlternateBase,   .normal = {0xf7, 0xf7, 0xf7}, .disabled = {0xf7, 0xf7, 0xf7}},
    {.role = QPalette::ToolTipBase,     .normal = {0xff, 0xff, 0xdc}, .disabled = {0xff, 0xff, 0xdc}},
    {.role = QPalette::ToolTipText,     .normal = {0x00, 0x00, 0x00}, .disabled = {0x00, 0x00, 0x00}},
    {.role = QPalette::PlaceholderText, .normal = {0x00, 0x00, 0x00, 0x80}, .disabled = {0x00, 0x00, 0x00, 0x80}},
};
// clang-format on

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

QPalette windowPalette() {
    QPalette palette;
    for (const auto& colour : lightColours) {
        palette.setColor(QPalette::Active, colour.role, colour.normal);
        palette.setColor(QPalette::Inactive, colour.role, colour.normal);
        palette.setColor(QPalette::Disabled, colour.role, colour.disabled);
    }
    return palette;
}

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
