#pragma once

// Colour checks for the window tests: one contrast formula (WCAG 2's relative luminance), the
// colours an image shows, and a desktop's dark palette to try the windows under.

#include <QColor>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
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

// The most frequent colour of an image, and the one that differs most from it.
inline std::pair<QColor, QColor> backgroundAndForeground(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const QColor background(std::ranges::max_element(counts, {}, [](const auto& entry) {
                                return entry.second;
                            })->first);
    QColor foreground = background;
    for (const auto& [rgb, count] : counts) {
        if (contrast(QColor(rgb), background) > contrast(foreground, background)) {
            foreground = QColor(rgb);
        }
    }
    return {background, foreground};
}

// A desktop's dark theme: light text on dark faces.
inline QPalette darkPalette() {
    QPalette palette;
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] {
        {QPalette::Window, QColor(45, 45, 45)},
        {QPalette::WindowText, Qt::white},
        {QPalette::Base, QColor(30, 30, 30)},
        {QPalette::AlternateBase, QColor(45, 45, 45)},
        {QPalette::Text, Qt::white},
        {QPalette::Button, QColor(53, 53, 53)},
        {QPalette::ButtonText, Qt::white},
        {QPalette::Light, QColor(80, 80, 80)},
        {QPalette::Midlight, QColor(65, 65, 65)},
        {QPalette::Mid, QColor(40, 40, 40)},
        {QPalette::Dark, QColor(25, 25, 25)},
        {QPalette::Shadow, Qt::black},
        {QPalette::Highlight, QColor(42, 130, 218)},
        {QPalette::HighlightedText, Qt::black},
    };
    for (const auto& [role, colour] : roles) {
        palette.setColor(role, colour);
    }
    return palette;
}

} // namespace korvessa::test
