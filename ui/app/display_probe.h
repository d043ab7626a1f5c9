#pragma once

#include <chrono>
#include <string>

namespace korvessa::ui {

// What an X display said when the program connected to it before Qt does. Qt's own connection
// waits for ever on a display that accepts and never answers, and tells a refused
// authorisation only through the X library's bare message followed by its own.
struct XDisplayAnswer {
    enum class Outcome {
        Answered,    // the server accepted the connection: Qt can go on
        Unreachable, // nothing listens there: Qt reports it as usual
        Refused,     // the server answered with a refusal, given in `reason`
        Silent,      // no answer within the time allowed
    };
    Outcome outcome = Outcome::Answered;
    std::string reason;
};

// Connects to `display` and waits at most `patience` for the server's answer. When it is
// Silent, the connection attempt is still blocked on a thread of its own: the caller ends the
// program.
XDisplayAnswer probeXDisplay(const char* display, std::chrono::milliseconds patience);

// Whether a Wayland compositor accepts connections on `display` (a socket name under
// XDG_RUNTIME_DIR, or a path), as Qt's Wayland platform would connect to it.
bool waylandDisplayAnswers(const char* display);

} // namespace korvessa::ui
