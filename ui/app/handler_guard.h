#pragma once

#include <exception>

class QWidget;

namespace korvessa::ui {

// Tells the user, over `window`, that a handler could not finish. Never throws: when even the
// message cannot be shown, the reason goes to the standard error stream.
void reportFailedHandler(QWidget* window, const std::exception& failure) noexcept;

// Qt cannot carry an exception through its event loop: one that leaves a slot ends the program,
// and with it the user's text. Every handler of the windows is connected through this guard,
// which turns a failure (in practice a shortage of memory) into a message and leaves the
// program running. Handlers that can fail halfway undo their own work before they throw.
template <typename Window, typename... Args>
auto guarded(Window* window, void (Window::*handler)(Args...)) {
    return [window, handler](Args... args) {
        try {
            (window->*handler)(args...);
        } catch (const std::exception& failure) {
            reportFailedHandler(window, failure);
        }
    };
}

} // namespace korvessa::ui
