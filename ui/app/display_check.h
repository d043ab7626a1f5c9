#pragma once

#include <string>
#include <string_view>

namespace korvessa::ui {

// The environment that decides whether Qt can reach a display, read before QApplication exists.
struct DisplayEnvironment {
    const char* qpaPlatform = nullptr;      // QT_QPA_PLATFORM, null when unset
    const char* x11Display = nullptr;       // DISPLAY
    const char* waylandDisplay = nullptr;   // WAYLAND_DISPLAY
    const char* platformArgument = nullptr; // the value of "-platform" on the command line
    std::string_view program;               // the command that started the program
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

} // namespace korvessa::ui
