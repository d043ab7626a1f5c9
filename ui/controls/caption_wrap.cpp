/*
 * Greedily fills lines with whole words and starts a new line before any word that would overflow
 * the width.
 */
#include "ui/controls/caption_wrap.h"

#include <QStringList>

namespace korvessa::ui {

QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // A line's first word is never measured, so a word wider than width keeps a line of its
        // own.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace korvessa::ui
