#pragma once

#include <QString>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

namespace korvessa::ui {

// What was being done when something failed: the sentence the user reads names what to do next.
enum class Attempt {
    // A window's handler: a run, a count change, a button.
    handler,
    // A change of the output box's text.
    edit,
    // An answer to a screen reader's request over the accessibility bus.
    screenReaderRequest,
};

// The one sentence for a failure that escaped an attempt. A shortage of memory gets the
// attempt's own advice; any other failure says what it was.
QString failureSentence(Attempt attempt, const std::exception& failure);
QString outOfMemorySentence(Attempt attempt);

// The last resort when even the sentence cannot be made or shown: a fixed line on the standard
// error stream, written without allocating.
void failureUntold() noexcept;

// Hands the failure's sentence to `tell`; never throws.
template <typename Tell>
void tellFailure(Attempt attempt, const std::exception& failure, Tell& tell) noexcept {
    try {
        tell(failureSentence(attempt, failure));
    } catch (...) {
        failureUntold();
    }
}

// Qt cannot carry an exception through its event loop: one that leaves a slot or an event
// handler ends the program, and with it the user's text. Each guarded action that fails turns
// into its sentence, handed to `tell`, and the program goes on. Actions that can fail halfway
// undo their own work before they throw. Returns the action's result, or a default one when it
// failed.
template <typename Action, typename Tell>
auto runGuarded(Attempt attempt, Action&& action, Tell&& tell) -> decltype(action()) {
    try {
        return std::forward<Action>(action)();
    } catch (const std::exception& failure) {
        tellFailure(attempt, failure, tell);
    }
    if constexpr (!std::is_void_v<decltype(action())>) {
        return decltype(action()) {};
    }
}

} // namespace korvessa::ui
