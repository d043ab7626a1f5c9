#pragma once

#include "ui/app/display_check.h"

namespace korvessa::ui {

// Qt reports a platform that cannot start as a fatal message and aborts. While a watch is alive
// (around the construction of the QApplication), Qt's messages are held back; a fatal one makes
// the program print platformFailureMessage alone and exit with a failure status instead of
// aborting. When the watch ends without one, the held messages go out as usual, but for those of
// platforms that Qt tried and did not end up using.
class PlatformStartWatch {
public:
    explicit PlatformStartWatch(const DisplayEnvironment& environment);
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
};

} // namespace korvessa::ui
