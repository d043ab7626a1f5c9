#pragma once

#include <string_view>

namespace korvessa::ui {

// The environment that decides whether Qt can reach a display, read before QApplication exists.
struct DisplayEnvironment {
    const char* qpaPlatform;    // QT_QPA_PLATFORM, null when unset
    const char* x11Display;     // DISPLAY
    const char* waylandDisplay; // WAYLAND_DISPLAY
    bool platformArgument;      // "-platform" given on the command line
};

// Qt aborts with a toolkit message when its default platform finds no display. Empty when the
// program can go on; otherwise the one sentence to tell the user instead.
std::string_view missingDisplayMessage(const DisplayEnvironment& environment);

} // namespace korvessa::ui
