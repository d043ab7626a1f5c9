/*
 * Shows a warning over the window, under the window's own title, when one of its guarded handlers
 * fails.
 */
#include "ui/windows/handler_guard.h"

#include "ui/windows/messages.h"
#include "ui/windows/object_names.h"

#include <QMessageBox>
#include <QWidget>

namespace korvessa::ui {

void reportFailedHandler(QWidget* window, const QString& sentence) {
    // The failure message's object name lets tests find this box among the window's other
    // warnings.
    makeMessage(window, window->windowTitle(), sentence, toObjectName(names::failureMessage))
        ->open();
}

} // namespace korvessa::ui
