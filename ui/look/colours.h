#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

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

// The output box's colours, the same in any palette: the window's pictures are light, so the
// box is too. The border is a quiet grey; the window's style draws the focus ring over it.
inline constexpr QColor sheetPaperColour {0xFF, 0xFF, 0xFF};
inline constexpr QColor sheetInkColour {0x1A, 0x1A, 0x1A};
inline constexpr QColor sheetSelectionColour {0x1F, 0x5F, 0xBF};
inline constexpr QColor sheetBorderColour {0xBD, 0xBD, 0xBD};

// The output box's scroll bar: a mid-grey thumb on a light groove, whatever the palette or the
// style; styles draw the thumb from the button colour, most of them lighter than the groove.
QString sheetScrollBarStyleSheet();

} // namespace korvessa::ui
