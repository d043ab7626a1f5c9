#pragma once

#include <QString>
#include <string_view>

class QMessageBox;
class QWidget;

namespace korvessa::ui {

// A warning over the given window: window-modal but not blocking (open() it and the handler
// returns at once), in the window's font, its one sentence on one line where the screen allows,
// deleted once the user has read it.
QMessageBox* makeMessage(QWidget* window, const QString& title, const QString& text,
                         const QString& objectName);

// The warning that a count cannot be read, or that a run's sheets do not fit in memory.
QMessageBox* makeCountMessage(QWidget* window, const QString& text);

// Puts another sentence in the same box (the count, or the memory a run needs), still on one
// line where the screen allows.
void setMessageText(QMessageBox* message, const QString& text);

// What a screen reader says once a run with this count is shown: that it is done, and how many
// sheets it made (one for a count of 0 or less, as the run makes).
QString runDoneSentence(std::string_view count);

} // namespace korvessa::ui
