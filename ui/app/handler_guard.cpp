#include "ui/app/handler_guard.h"

#include <QMessageBox>
#include <QWidget>
#include <iostream>
#include <new>

namespace korvessa::ui {

void reportFailedHandler(QWidget* window, const std::exception& failure) noexcept {
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    try {
        // Window-modal but not blocking, like the window's other messages.
        auto* message = new QMessageBox(
            QMessageBox::Warning, window->windowTitle(),
            outOfMemory ? QObject::tr("There was not enough memory to finish that: try a smaller "
                                      "number of characters, or close other programs.")
                        : QObject::tr("That could not be finished: %1")
                              .arg(QString::fromLocal8Bit(failure.what())),
            QMessageBox::Ok, window);
        message->setObjectName(QStringLiteral("failureMessage"));
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->open();
    } catch (...) {
        std::cerr << (outOfMemory ? "Not enough memory to finish an action." : failure.what())
                  << '\n';
    }
}

} // namespace korvessa::ui
