#include "engine/random_source.h"
#include "ui/app/application.h"
#include "ui/app/platform_start_watch.h"
#include "ui/app/session_bus.h"
#include "ui/windows/form1.h"
#include "ui/windows/screen_fit.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    // Without a display Qt aborts with a message about platform plugins; say plainly what is
    // missing and what to do instead, before Qt tries, or when its platform fails to start.
    const auto environment = korvessa::ui::displayEnvironment(argc, argv);
    if (const auto problem = korvessa::ui::missingDisplayMessage(environment); !problem.empty()) {
        std::cerr << problem << '\n';
        return EXIT_FAILURE;
    }
    korvessa::ui::goWithoutSessionBusWhereNoneRuns();
    std::optional<korvessa::ui::PlatformStartWatch> watch(std::in_place, environment);
    QApplication application(argc, argv);
    watch.reset();
    korvessa::ui::configureApplication();

    // The one random source lives as long as the program; every run draws from it.
    korvessa::SystemRandomSource random;
    korvessa::ui::Form1 window(random);
    // On a screen smaller than the window, its contents scroll.
    korvessa::ui::ScreenFit fitted(window);
    fitted.show();
    return QApplication::exec();
}
