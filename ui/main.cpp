#include "engine/random_source.h"
#include "ui/application.h"
#include "ui/display_check.h"
#include "ui/form1.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

bool hasPlatformArgument(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "-platform") == 0 ||
            std::strcmp(argv[index], "--platform") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Without a display Qt aborts with a message about platform plugins; say plainly what is
    // missing and what to do instead.
    const auto problem = korvessa::ui::missingDisplayMessage({
        .qpaPlatform = std::getenv("QT_QPA_PLATFORM"),
        .x11Display = std::getenv("DISPLAY"),
        .waylandDisplay = std::getenv("WAYLAND_DISPLAY"),
        .platformArgument = hasPlatformArgument(argc, argv),
    });
    if (!problem.empty()) {
        std::cerr << problem << '\n';
        return EXIT_FAILURE;
    }

    QApplication application(argc, argv);
    korvessa::ui::configureApplication();

    // The one random source lives as long as the program; every run draws from it.
    korvessa::SystemRandomSource random;
    korvessa::ui::Form1 window(random);
    window.show();
    return QApplication::exec();
}
