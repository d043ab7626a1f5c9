/*
 * Connects to the X display or Wayland socket the way Qt will, but before Qt does, so the program
 * can report in its own words a server that is silent, refuses or is absent. The X probe runs
 * xcb_connect on a thread of its own within a time limit. Meanwhile CapturedStandardError points
 * file descriptor 2 at a pipe, so that whatever the X library prints can be read back as the
 * reason. The Wayland check is a plain Unix-socket connect.
 */
#include "ui/app/display_probe.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace korvessa::ui {
namespace {

// The X library writes a server's refusal straight to standard error; while the probe runs,
// standard error goes into a pipe instead, so the reason can be told in the program's sentence.
class CapturedStandardError {
public:
    // When the pipe cannot be made, both ends stay -1 and nothing is redirected. When saving or
    // redirecting standard error fails, restore puts back what was changed.
    CapturedStandardError() {
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            ends[0] = ends[1] = -1;
            return;
        }
        saved = dup(STDERR_FILENO);
        if (saved < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
            restore();
        }
    }
    // By now probeXDisplay has already called restore, and saved is -1, so this call only drains
    // the pipe again.
    ~CapturedStandardError() {
        restore();
        for (const int end : ends) {
            if (end >= 0) {
                close(end);
            }
        }
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Puts standard error back and returns what was written meanwhile.
    std::string restore() {
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
            saved = -1;
        }
        std::string text;
        if (ends[0] >= 0) {
            char buffer[512];
            ssize_t count = 0;
            // The read end is non-blocking and the write end is still open, so the loop ends when
            // read finds the pipe empty instead of waiting for an end of file that never comes.
            while ((count = read(ends[0], buffer, sizeof buffer)) > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
            }
        }
        return text;
    }

private:
    // ends[0] is the read end and ends[1] the write end, as pipe2 fills them, and -1 marks an end
    // that was never opened. saved holds the original standard error, or -1 when none is held.
    int ends[2] {-1, -1};
    int saved = -1;
};

} // namespace

XDisplayAnswer probeXDisplay(const char* display, std::chrono::milliseconds patience) {
    CapturedStandardError captured;
    std::promise<bool> answered;
    auto answer = answered.get_future();
    // The promise is moved into the thread, so the thread still owns it after a detach. display is
    // captured as a pointer, so it has to outlive a detached thread.
    std::thread connecting([display, promise = std::move(answered)]() mutable {
        xcb_connection_t* connection = xcb_connect(display, nullptr);
        // xcb_connect returns a connection object even when it fails; its error state tells
        // refusal from success, and xcb_disconnect frees it either way.
        const bool accepted = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        promise.set_value(accepted);
    });
    // On time-out the thread is detached while still blocked, and standard error is put back at
    // once so that later output reaches the terminal.
    if (answer.wait_for(patience) != std::future_status::ready) {
        connecting.detach();
        captured.restore();
        return {.outcome = XDisplayAnswer::Outcome::Silent, .reason = {}};
    }
    // Joining before restore ensures everything the library wrote is already in the pipe when it
    // is read.
    connecting.join();
    const bool accepted = answer.get();
    std::string reason = captured.restore();
    // Accepted: the default answer, Answered with no reason.
    if (accepted) {
        return {};
    }
    // A server that refuses says why; a display nobody listens on says nothing.
    if (reason.empty()) {
        return {.outcome = XDisplayAnswer::Outcome::Unreachable, .reason = {}};
    }
    return {.outcome = XDisplayAnswer::Outcome::Refused, .reason = std::move(reason)};
}

bool waylandDisplayAnswers(const char* display) {
    std::string path = display;
    // A relative name such as wayland-0 is looked up under XDG_RUNTIME_DIR; without that directory
    // the socket cannot be found, so the answer is false.
    if (!path.starts_with('/')) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, hence >=; a path too long for it is reported
    // as not answering.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketEnd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketEnd < 0) {
        return false;
    }
    // Only whether the connect succeeds counts: the socket is closed at once, without speaking the
    // protocol.
    const bool accepted =
        connect(socketEnd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketEnd);
    return accepted;
}

} // namespace korvessa::ui
