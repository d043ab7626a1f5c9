#include "engine/random_source.h"
#include "ui/app/application.h"
#include "ui/app/display_probe.h"
#include "ui/app/platform_start_watch.h"
#include "ui/app/session_bus.h"
#include "ui/windows/form1.h"
#include "ui/windows/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

// Qt's connection to an X display waits for ever on one that accepts and never answers, and a
// refused authorisation reaches the user as the X library's bare message: the display is tried
// first, and either ends the program with the one sentence.
void checkXDisplayAnswers(korvessa::ui::DisplayEnvironment environment) {
    if (const char* wayland = korvessa::ui::waylandDisplayTriedFirst(environment)) {
        environment.waylandAnswers = korvessa::ui::waylandDisplayAnswers(wayland);
    }
    const char* display = korvessa::ui::xDisplayTriedFirst(environment);
    if (display == nullptr) {
        return;
    }
    constexpr int patienceSeconds = 5;
    const auto answer = korvessa::ui::probeXDisplay(display, std::chrono::seconds(patienceSeconds));
    using Outcome = korvessa::ui::XDisplayAnswer::Outcome;
    if (answer.outcome == Outcome::Silent) {
        std::cerr << korvessa::ui::xServerSilentMessage(environment, patienceSeconds) << '\n';
        // The attempt is still blocked on its thread; nothing else is there to clean up.
        std::_Exit(EXIT_FAILURE);
    }
    if (answer.outcome == Outcome::Refused) {
        std::cerr << korvessa::ui::xServerRefusedMessage(environment, answer.reason) << '\n';
        std::exit(EXIT_FAILURE);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Without a display Qt aborts with a message about platform plugins; say plainly what is
    // missing and what to do instead, before Qt tries, or when its platform fails to start.
    const auto environment = korvessa::ui::displayEnvironment(argc, argv);
    if (const auto problem = korvessa::ui::missingDisplayMessage(environment); !problem.empty()) {
        std::cerr << problem << '\n';
        return EXIT_FAILURE;
    }
    checkXDisplayAnswers(environment);
    korvessa::ui::goWithoutSessionBusWhereNoneRuns();
    std::optional<korvessa::ui::PlatformStartWatch> watch(std::in_place, environment);
    korvessa::ui::Application application(argc, argv);
    watch.reset();
    // Qt draws its frames and pictures through pixmaps that crash on an 8-bit visual.
    if (const auto problem =
            korvessa::ui::shallowScreenMessage(QGuiApplication::primaryScreen()->depth());
        !problem.empty()) {
        std::cerr << problem << '\n';
        return EXIT_FAILURE;
    }
    korvessa::ui::configureApplication();

    // The one random source lives as long as the program; every run draws from it.
    korvessa::SystemRandomSource random;
    korvessa::ui::Form1 window(random);
    // On a screen smaller than the window, its contents scroll.
    korvessa::ui::ScreenFit fitted(window);
    fitted.show();
    return QApplication::exec();
}
