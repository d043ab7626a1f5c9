/*
 * Shows a handler's failure as a message box over its window. A std::bad_alloc gets a sentence
 * about memory, and any other failure gets its what() text. When building or opening the box
 * throws in turn, the sentence goes to standard error instead.
 */
#include "ui/app/handler_guard.h"

#include "ui/windows/messages.h"
#include "ui/windows/object_names.h"

#include <QMessageBox>
#include <QWidget>
#include <iostream>
#include <new>

namespace korvessa::ui {

void reportFailedHandler(QWidget* window, const std::exception& failure) noexcept {
    // Decided before the try, so the fallback in the catch can still choose its wording.
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    try {
        auto* message = makeMessage(
            window, window->windowTitle(),
            outOfMemory ? QObject::tr("There was not enough memory to finish that: try a smaller "
                                      "number of characters, or close other programs.")
                        : QObject::tr("That could not be finished: %1")
                              .arg(QString::fromLocal8Bit(failure.what())),
            toObjectName(names::failureMessage));
        message->open();
    } catch (...) {
        std::cerr << (outOfMemory ? "Not enough memory to finish an action." : failure.what())
                  << '\n';
    }
}

} // namespace korvessa::ui
