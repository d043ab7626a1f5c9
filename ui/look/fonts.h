#pragma once

#include <QFont>

namespace korvessa::ui {

// The windows ask for their faces by the names they were designed with; these free faces from
// Debian's font packages stand in wherever those are not installed. Call once the application
// object exists.
void registerFontSubstitutes();

// "MS Sans Serif" at the given point size: 8.25 for most captions, 13.5 for the count.
QFont sansSerif(qreal points, QFont::Weight weight);

// The output box's "MS Sans Serif" 8.25 regular: a narrow face, so that a sheet's longest line,
// its 77-hyphen separator, fits the box's width on one line as the sheet's layout intends.
QFont sheetViewFont();

// "Papyrus" 12 point bold, the caption face of the option frames.
QFont frameCaptionFont();

} // namespace korvessa::ui
