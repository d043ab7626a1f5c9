#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvessa::ui {

// The environment that decides whether Qt can reach a display, read before QApplication exists.
struct DisplayEnvironment {
    const char* qpaPlatform = nullptr;      // QT_QPA_PLATFORM, null when unset
    const char* x11Display = nullptr;       // DISPLAY
    const char* waylandDisplay = nullptr;   // WAYLAND_DISPLAY
    const char* sessionType = nullptr;      // XDG_SESSION_TYPE
    const char* platformArgument = nullptr; // the value of "-platform" on the command line
    const char* displayArgument = nullptr;  // the value of "-display", which Qt's X platform
                                            // takes over DISPLAY
    std::string_view program;               // the command that started the program
    // A Wayland compositor accepts connections where Qt looks for one first.
    bool waylandAnswers = false;
};

// Reads the process's own environment and command line.
DisplayEnvironment displayEnvironment(int argc, char** argv);

// Qt aborts with a toolkit message when its default platform finds no display. Empty when the
// program can go on; otherwise the one sentence to tell the user instead.
std::string missingDisplayMessage(const DisplayEnvironment& environment);

// The one sentence to tell the user when Qt could not start its display platform, in place of
// Qt's own messages (`qtMessages`, which tell a missing platform from one that failed).
std::string platformFailureMessage(const DisplayEnvironment& environment,
                                   std::string_view qtMessages);

// Qt tries the platforms it is given one after the other (in a Wayland session, Wayland first and
// X after it) and reports each one it could not use once its try is over. How many of the
// leading `qtMessages` belong to such tries: everything up to and including the last report of
// a platform other than `platformInUse`.
std::size_t messagesOfUnusedPlatforms(const std::vector<std::string>& qtMessages,
                                      std::string_view platformInUse);

// The Wayland display Qt tries before X in a Wayland session: WAYLAND_DISPLAY, or the usual
// socket when only the session type says Wayland. Null outside a Wayland session.
const char* waylandDisplayTriedFirst(const DisplayEnvironment& environment);

// The X display Qt will try first, so that it can be tried beforehand with a time limit: the
// -display or DISPLAY value when X is the platform named, or when no Wayland compositor answers
// (Qt tries Wayland before X). Null otherwise.
const char* xDisplayTriedFirst(const DisplayEnvironment& environment);

// The one sentence when the X server answered but refused the connection, with the reason it
// gave (an authorisation it does not accept, most often).
std::string xServerRefusedMessage(const DisplayEnvironment& environment, std::string_view reason);

// The one sentence when something accepts connections on the X display but does not answer
// within `seconds`.
std::string xServerSilentMessage(const DisplayEnvironment& environment, int seconds);

// The fewest bits of colour a screen needs for the window's pictures and frames; Qt's
// drawing crashes on an 8-bit visual.
inline constexpr int fewestColourBits = 16;

// The one sentence for a screen with fewer colour bits than the window needs; empty when
// `depth` is enough.
std::string shallowScreenMessage(int depth);

} // namespace korvessa::ui
