/*
 * Builds the windows' single light palette from a table of role colours, and gives the style sheet
 * for the output box's vertical scroll bar. windowPalette walks the table once, giving each role
 * one colour for active and inactive windows and another for disabled controls. Any role the table
 * leaves out keeps what a default QPalette holds.
 */
#include "ui/look/colours.h"

namespace korvessa::ui {
namespace {

// One row of the palette table: a role, plus the two colours that windowPalette spreads over the
// three colour groups.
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

} // namespace

QPalette windowPalette() {
    QPalette palette;
    // Each of the twenty roles appears once in the table, so row order does not matter; a repeated
    // role would take its last row's colours.
    for (const auto& colour : lightColours) {
        palette.setColor(QPalette::Active, colour.role, colour.normal);
        // Inactive takes the active colours too, so a window that loses focus keeps its look,
        // highlighted selection included.
        palette.setColor(QPalette::Inactive, colour.role, colour.normal);
        // For example, WindowText gets grey 0x80 here while it stays black in the Active and
        // Inactive groups.
        palette.setColor(QPalette::Disabled, colour.role, colour.disabled);
    }
    return palette;
}

QString sheetScrollBarStyleSheet() {
    // The 16px top and bottom margins make room for the 16px step buttons, which are placed in
    // that margin at each end. The page areas have no background, so the light groove shows
    // through on either side of the dark thumb.
    return QStringLiteral(
        "QScrollBar:vertical { background: #E6E6E6; width: 16px; margin: 16px 0 16px 0; }"
        "QScrollBar::handle:vertical { background: #767676; min-height: 24px;"
        " margin: 0 2px 0 2px; }"
        "QScrollBar::handle:vertical:hover { background: #5E5E5E; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::add-line:vertical { background: #D4D4D4; height: 16px;"
        " subcontrol-position: bottom; subcontrol-origin: margin; }"
        "QScrollBar::sub-line:vertical { background: #D4D4D4; height: 16px;"
        " subcontrol-position: top; subcontrol-origin: margin; }"
        "QScrollBar::up-arrow:vertical { image: url(:/pictures/scroll_up.svg); }"
        "QScrollBar::down-arrow:vertical { image: url(:/pictures/scroll_down.svg); }");
}

} // namespace korvessa::ui
