#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace korvessa::ui {

// The warning that a count cannot be read: window-modal over the given window, in its font,
// deleted once the user has read it.
QMessageBox* makeCountMessage(QWidget* window, const QString& text);

} // namespace korvessa::ui
