#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace korvessa::ui {

// The desert-town scene behind the main window, 800 by 655 pixels.
inline constexpr QSize scenePictureSize {800, 655};

// A part of the scene, unscaled, drawn sharp at the screen's pixel ratio, with a wash of colour
// over it (the read-me window fades the scene under its text).
QPixmap scenePicture(QRect part, qreal devicePixelRatio, QColor wash = Qt::transparent);

} // namespace korvessa::ui
