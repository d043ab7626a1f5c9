#pragma once

#include <QFontMetrics>
#include <QString>

namespace korvessa::ui {

// The caption broken at blanks so that no line is wider than width, where a break helps.
QString wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

} // namespace korvessa::ui
