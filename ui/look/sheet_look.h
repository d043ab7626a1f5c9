#pragma once

#include <QMargins>

class QsciScintilla;

namespace korvessa::ui {

// Dresses the output box as a plain multi-line text box: every style in the same plain face and
// colours, so nothing looks like an editor, and the same in a dark palette as in a light one;
// a plain border in the box's own colours, a little room between it and the text, and the box's
// own scroll bar.
void dressSheetBox(QsciScintilla& box);

// The room above the text inside the border, which the box sets on its own viewport.
inline constexpr QMargins sheetViewportMargins {0, 3, 0, 0};

} // namespace korvessa::ui
