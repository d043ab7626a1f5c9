#pragma once

#include "ui/common/failure_guard.h"

class QWidget;

namespace korvessa::ui {

// Tells the user, over `window`, that a handler could not finish.
void reportFailedHandler(QWidget* window, const QString& sentence);

// Every handler of the windows is connected through this guard, which turns a failure (in
// practice a shortage of memory) into a message over the window and leaves the program running.
template <typename Window, typename... Args>
auto guarded(Window* window, void (Window::*handler)(Args...)) {
    return [window, handler](Args... args) {
        runGuarded(
            Attempt::handler, [&] { (window->*handler)(args...); },
            [window](const QString& sentence) { reportFailedHandler(window, sentence); });
    };
}

} // namespace korvessa::ui
