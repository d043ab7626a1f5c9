#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace korvessa::test {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double luminance(QColor colour) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
inline double contrast(QColor first, QColor second) {
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colour most of an image shows: the pixel of median luminance.
inline QColor groundColour(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(image.pixel(x, y));
        }
    }
    const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
    std::nth_element(pixels.begin(), middle, pixels.end(), [](QRgb first, QRgb second) {
        return luminance(QColor(first)) < luminance(QColor(second));
    });
    return QColor(*middle);
}

// The darkest pixel of an image: the core of a dark glyph's stroke, where there is one.
inline QColor darkestColour(const QImage& image) {
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (luminance(pixel) < luminance(darkest)) {
                darkest = pixel;
            }
        }
    }
    return darkest;
}

// How well dark text stands out from what is behind it. Light text on a light ground, or any
// text on a dark ground, scores low.
inline double darkTextContrast(const QImage& image) {
    return contrast(groundColour(image), darkestColour(image));
}

} // namespace korvessa::test
