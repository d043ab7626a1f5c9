/*
 * Turns the process's environment and command line into the one sentence the user sees when Qt
 * cannot reach a display, and works out which displays Qt will try first so that they can be
 * probed beforehand. displayEnvironment gathers the variables and the -platform and -display
 * arguments into a DisplayEnvironment, and every other function here only reads that struct.
 * Throughout, the -display argument is taken over DISPLAY and the -platform argument over
 * QT_QPA_PLATFORM. Each message builder returns an empty string when there is nothing to tell.
 */
#include "ui/app/display_check.h"

#include <cstdlib>
#include <cstring>

namespace korvessa::ui {
namespace {

// A variable set to the empty string counts as unset, so DISPLAY="" is treated the same as no
// DISPLAY at all.
bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Adds the quotes without escaping anything; reserving two more than the text makes the three
// appends one allocation. For example, wayland-0 becomes "wayland-0".
std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

// The X display Qt's X platform connects to, and where the user named it.
const char* xDisplay(const DisplayEnvironment& environment) {
    // Null when neither the argument nor DISPLAY is set.
    return isSet(environment.displayArgument) ? environment.displayArgument
                                              : environment.x11Display;
}

// Follows the same choice as xDisplay, so a message always names the source of the value it
// quotes.
std::string xDisplayNamedBy(const DisplayEnvironment& environment) {
    return isSet(environment.displayArgument) ? "the -display option" : "DISPLAY";
}

// Falls back to a fixed command name when argv[0] was missing; for example, a program started as
// ./npc gives: run it under a virtual display with "xvfb-run ./npc".
std::string virtualDisplayHint(const DisplayEnvironment& environment) {
    const std::string_view program =
        environment.program.empty() ? "korvessa-npc-generator" : environment.program;
    return "run it under a virtual display with " + quoted("xvfb-run " + std::string(program));
}

// Qt lists the platforms it has after "Available platform plugins are: ", ending with a period.
std::string installedPlatforms(std::string_view qtMessages) {
    constexpr std::string_view lead = "Available platform plugins are: ";
    const auto start = qtMessages.find(lead);
    if (start == std::string_view::npos) {
        return {};
    }
    auto list = qtMessages.substr(start + lead.size());
    // Cuts at whichever comes first, the period or a line break; when neither follows,
    // find_first_of gives npos and the whole rest is kept. For example, "...are: xcb, wayland,
    // offscreen." gives "xcb, wayland, offscreen".
    list = list.substr(0, list.find_first_of(".\n"));
    return std::string(list);
}

// Used only when a platform was named. The argument wins over the variable, and the advice on how
// to undo it matches whichever of the two named it.
std::string namedPlatformMessage(const DisplayEnvironment& environment,
                                 std::string_view qtMessages) {
    const bool byArgument = isSet(environment.platformArgument);
    const std::string platform =
        byArgument ? environment.platformArgument : environment.qpaPlatform;
    const std::string namedBy = byArgument ? "the -platform option" : "QT_QPA_PLATFORM";
    const std::string undo =
        byArgument ? "leave the -platform option out" : "unset QT_QPA_PLATFORM";
    std::string message =
        "Cannot open the window: the display platform " + quoted(platform) + " named by " + namedBy;
    // Qt's "Could not find" wording means there is no plugin by that name; any other failure is
    // read as the platform's server not running.
    if (qtMessages.find("Could not find the Qt platform plugin") != std::string_view::npos) {
        message += " is not installed; " + undo;
        const auto installed = installedPlatforms(qtMessages);
        // Empty when Qt's messages carry no list, and the suggestion is then left out.
        if (!installed.empty()) {
            message += ", or name one of the installed platforms (" + installed + ")";
        }
        return message + ".";
    }
    return message + " could not be started; check that its display server is running, or " + undo +
           ".";
}

} // namespace

// The pointers come straight from getenv and argv. Unset variables stay null, and an argc of 0
// leaves the program name empty.
DisplayEnvironment displayEnvironment(int argc, char** argv) {
    DisplayEnvironment environment {
        .qpaPlatform = std::getenv("QT_QPA_PLATFORM"),
        .x11Display = std::getenv("DISPLAY"),
        .waylandDisplay = std::getenv("WAYLAND_DISPLAY"),
        .sessionType = std::getenv("XDG_SESSION_TYPE"),
        .program = argc > 0 ? argv[0] : "",
    };
    // The loop stops one argument before the end because each option takes the following argument
    // as its value, so a trailing "-platform" with nothing after it is ignored. A later occurrence
    // overrides an earlier one.
    for (int index = 1; index + 1 < argc; ++index) {
        // Qt reads its options with one dash or two.
        std::string_view option = argv[index];
        // "--platform" loses one dash and becomes "-platform", so both spellings match the
        // comparisons below.
        if (option.starts_with("--")) {
            option.remove_prefix(1);
        }
        if (option == "-platform") {
            environment.platformArgument = argv[index + 1];
        } else if (option == "-display") {
            environment.displayArgument = argv[index + 1];
        }
    }
    return environment;
}

std::string missingDisplayMessage(const DisplayEnvironment& environment) {
    // A chosen platform (offscreen, vnc, a named xcb display) is the user's business, and its
    // failure is reported once Qt has tried it; only the default xcb/wayland choice needs one
    // of the two display variables.
    if (isSet(environment.qpaPlatform) || isSet(environment.platformArgument) ||
        isSet(xDisplay(environment)) || isSet(environment.waylandDisplay)) {
        // Empty tells the caller to go on and let Qt try.
        return {};
    }
    return "Cannot open the window: no graphical desktop was found (neither DISPLAY nor "
           "WAYLAND_DISPLAY is set); start the program from a desktop session, or " +
           virtualDisplayHint(environment) + ".";
}

// A named platform is reported through namedPlatformMessage. Otherwise the sentence depends on
// which of the X and Wayland displays are set, since those are what Qt tried. With neither set, it
// falls back to the missing-display sentence.
std::string platformFailureMessage(const DisplayEnvironment& environment,
                                   std::string_view qtMessages) {
    if (isSet(environment.platformArgument) || isSet(environment.qpaPlatform)) {
        return namedPlatformMessage(environment, qtMessages);
    }
    const bool x11 = isSet(xDisplay(environment));
    const bool wayland = isSet(environment.waylandDisplay);
    const std::string tryInstead =
        "; start the program from a desktop session, or " + virtualDisplayHint(environment) + ".";
    // With both set, Qt tried both, so both are named as not answering.
    if (x11 && wayland) {
        return "Cannot open the window: neither the Wayland display " +
               quoted(environment.waylandDisplay) + " (WAYLAND_DISPLAY) nor the X display " +
               quoted(xDisplay(environment)) + " (" + xDisplayNamedBy(environment) + ") answers" +
               tryInstead;
    }
    if (x11) {
        return "Cannot open the window: no X server answers on the display " +
               quoted(xDisplay(environment)) + " that " + xDisplayNamedBy(environment) + " names" +
               tryInstead;
    }
    if (wayland) {
        // With only Wayland set and no Wayland plugin, there is no X display to fall back on, so
        // the sentence suggests installing the plugin instead of blaming the compositor.
        if (qtMessages.find("Could not find the Qt platform plugin \"wayland\"") !=
            std::string_view::npos) {
            return "Cannot open the window: only a Wayland display is set (WAYLAND_DISPLAY) and "
                   "the Qt Wayland platform is not installed; install qt6-wayland, or " +
                   virtualDisplayHint(environment) + ".";
        }
        return "Cannot open the window: no Wayland compositor answers on the display " +
               quoted(environment.waylandDisplay) + " that WAYLAND_DISPLAY names" + tryInstead;
    }
    return missingDisplayMessage(environment);
}

// Returns one past the index of the last message that reports another platform, so the caller can
// drop that many leading messages. For example, ["Could not find ... \"wayland\"", other, "Could
// not load ... \"xcb\""] with xcb in use gives 1. It returns 0 when no message reports another
// platform.
std::size_t messagesOfUnusedPlatforms(const std::vector<std::string>& qtMessages,
                                      std::string_view platformInUse) {
    // Qt's words for a platform it has no plugin for, and for one whose plugin failed to start.
    constexpr std::string_view reports[] {
        "Could not find the Qt platform plugin \"",
        "Could not load the Qt platform plugin \"",
    };
    std::size_t unused = 0;
    for (std::size_t index = 0; index < qtMessages.size(); ++index) {
        const std::string_view message = qtMessages[index];
        for (const auto report : reports) {
            if (!message.starts_with(report)) {
                continue;
            }
            auto platform = message.substr(report.size());
            // The name ends at the next quote; with no closing quote, find gives npos and the rest
            // of the message is taken.
            platform = platform.substr(0, platform.find('"'));
            if (platform != platformInUse) {
                unused = index + 1;
            }
        }
    }
    return unused;
}

// WAYLAND_DISPLAY wins. Otherwise an XDG_SESSION_TYPE of exactly "wayland" gives the usual socket
// name, and any other session type gives null.
const char* waylandDisplayTriedFirst(const DisplayEnvironment& environment) {
    if (isSet(environment.waylandDisplay)) {
        return environment.waylandDisplay;
    }
    const bool waylandSession =
        isSet(environment.sessionType) && std::string_view(environment.sessionType) == "wayland";
    return waylandSession ? "wayland-0" : nullptr;
}

const char* xDisplayTriedFirst(const DisplayEnvironment& environment) {
    const char* display = xDisplay(environment);
    if (!isSet(display)) {
        return nullptr;
    }
    // The command line wins over the variable, as it does for Qt.
    const char* chosen = isSet(environment.platformArgument) ? environment.platformArgument
                                                             : environment.qpaPlatform;
    if (isSet(chosen)) {
        // Any named platform that starts with "xcb" means X is tried first; any other named
        // platform means Qt will not go to X first.
        return std::string_view(chosen).starts_with("xcb") ? display : nullptr;
    }
    // In a Wayland session Qt goes to X only when no compositor answers.
    return environment.waylandAnswers ? nullptr : display;
}

std::string xServerRefusedMessage(const DisplayEnvironment& environment, std::string_view reason) {
    // The server's reason ends with a line break, and says "authorization" or names the
    // cookie scheme when the program brought no cookie or the wrong one.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.remove_suffix(1);
    }
    // Trailing line breaks and spaces have already been stripped, so the reason fits inside the
    // parentheses in the middle of the sentence.
    const std::string display = quoted(xDisplay(environment));
    const std::string because = reason.empty() ? "" : " (" + std::string(reason) + ")";
    // "uthoriz" matches both "Authorization" and "authorization". Any of these three phrases leads
    // to the XAUTHORITY advice; every other reason gets the general refusal sentence.
    const bool authorisation = reason.find("uthoriz") != std::string_view::npos ||
                               reason.find("MAGIC-COOKIE") != std::string_view::npos ||
                               reason.find("No protocol specified") != std::string_view::npos;
    if (authorisation) {
        return "Cannot open the window: the X server on the display " + display +
               " refused the program's authorisation" + because +
               "; set XAUTHORITY to the file that holds the display's cookie (xauth list shows "
               "it), or " +
               virtualDisplayHint(environment) + ".";
    }
    return "Cannot open the window: the X server on the display " + display +
           " refused the connection" + because + "; start the program from a desktop session, or " +
           virtualDisplayHint(environment) + ".";
}

std::string xServerSilentMessage(const DisplayEnvironment& environment, int seconds) {
    return "Cannot open the window: nothing answered on the X display " +
           quoted(xDisplay(environment)) + " that " + xDisplayNamedBy(environment) +
           " names within " + std::to_string(seconds) +
           " seconds; check that its X server is running and not stopped, or " +
           virtualDisplayHint(environment) + ".";
}

// For example, a depth of 8 gives "the screen has 8-bit colour and the window needs at least
// 16-bit"; a depth of 16 or more gives an empty string.
std::string shallowScreenMessage(int depth) {
    if (depth >= fewestColourBits) {
        return {};
    }
    return "Cannot open the window: the screen has " + std::to_string(depth) +
           "-bit colour and the window needs at least " + std::to_string(fewestColourBits) +
           "-bit; start the X server with a deeper screen (for example \"Xvfb -screen 0 "
           "1024x768x24\").";
}

} // namespace korvessa::ui
