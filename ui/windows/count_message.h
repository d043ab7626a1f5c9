#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace korvessa::ui {

// The warning that a count cannot be read: window-modal over the given window, in its font,
// deleted once the user has read it.
QMessageBox* makeCountMessage(QWidget* window, const QString& text);

// Puts another sentence in the same box (the count, or the memory a run needs), still on one
// line where the screen allows.
void setCountMessageText(QMessageBox* message, const QString& text);

} // namespace korvessa::ui
