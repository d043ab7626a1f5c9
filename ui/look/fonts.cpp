#include "ui/look/fonts.h"

#include <QStringList>

namespace korvessa::ui {
namespace {

constexpr QLatin1StringView sansSerifFamily {"MS Sans Serif"};
constexpr QLatin1StringView decorativeFamily {"Papyrus"};

} // namespace

void registerFontSubstitutes() {
    // Liberation Sans (fonts-liberation) is narrow enough for every caption at its control's
    // size; DejaVu Sans is wider and only a last resort.
    QFont::insertSubstitutions(
        QString {sansSerifFamily},
        QStringList {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Klaudia (fonts-klaudia-berenika) is an inscriptional face that keeps the frames'
    // hand-carved look and stays legible at 12 point bold.
    QFont::insertSubstitutions(
        decorativeFamily, QStringList {QStringLiteral("Klaudia"), QStringLiteral("DejaVu Serif")});
}

QFont sansSerif(qreal points, QFont::Weight weight) {
    QFont font(QString {sansSerifFamily});
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QFont sheetViewFont() {
    // Liberation Sans Narrow (fonts-liberation) has the proportions of the other captions' face
    // at about four fifths of its width.
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    return font;
}

QFont frameCaptionFont() {
    QFont font(QString {decorativeFamily});
    font.setPointSizeF(12);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace korvessa::ui
