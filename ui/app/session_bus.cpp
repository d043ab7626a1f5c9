#include "ui/app/session_bus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace korvessa::ui {
namespace {

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// A desktop whose user services run under the service manager has its bus at
// $XDG_RUNTIME_DIR/bus without saying so in the environment; the D-Bus library looks there
// before it would start a bus, and that bus is the user's own.
bool userBusRuns() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet(runtime)) {
        return false;
    }
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

} // namespace

void goWithoutSessionBusWhereNoneRuns() {
    if (isSet(std::getenv("DBUS_SESSION_BUS_ADDRESS")) || userBusRuns()) {
        return;
    }
    // An address of no transport the library knows: connecting fails at once, quietly, and
    // nothing is started.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace korvessa::ui
