#include "ui/display_check.h"

namespace korvessa::ui {
namespace {

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

std::string_view missingDisplayMessage(const DisplayEnvironment& environment) {
    // A chosen platform (offscreen, vnc, a named xcb display) is the user's business; only the
    // default xcb/wayland choice needs one of the two display variables.
    if (isSet(environment.qpaPlatform) || environment.platformArgument ||
        isSet(environment.x11Display) || isSet(environment.waylandDisplay)) {
        return {};
    }
    return "The Korvessa D6 NPC generator needs a graphical desktop and found none (neither "
           "DISPLAY nor WAYLAND_DISPLAY is set): start it from a desktop session, or under a "
           "virtual display with \"xvfb-run scripts/run.sh\".";
}

} // namespace korvessa::ui
