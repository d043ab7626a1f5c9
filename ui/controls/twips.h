#pragma once

#include <QRect>

namespace korvessa::ui {

// Where the main window's controls sit, in twips (15 to a pixel at 96 dots per inch): left and
// top inside the container (the client area or a frame), then width and height. The window is
// laid out once, with absolute geometry, and Qt's device-independent pixels scale the whole of
// it on a high-density screen.
struct Twips {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int twipsPerPixel = 15;

constexpr bool wholePixels(Twips twips) {
    return twips.left % twipsPerPixel == 0 && twips.top % twipsPerPixel == 0 &&
           twips.width % twipsPerPixel == 0 && twips.height % twipsPerPixel == 0;
}

constexpr QRect toPixels(Twips twips) {
    return {twips.left / twipsPerPixel, twips.top / twipsPerPixel, twips.width / twipsPerPixel,
            twips.height / twipsPerPixel};
}

// A frame of option buttons: one column at left 120, equal sizes, evenly spaced tops.
struct OptionColumn {
    int firstTop;
    int step;
    int width;
    int height;
};

constexpr Twips optionGeometry(const OptionColumn& column, int row) {
    return {.left = 120,
            .top = column.firstTop + row * column.step,
            .width = column.width,
            .height = column.height};
}

} // namespace korvessa::ui
