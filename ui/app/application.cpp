#include "ui/app/application.h"

#include "ui/app/accessibility.h"
#include "ui/look/fonts.h"
#include "ui/look/window_style.h"

#include <QApplication>
#include <QIcon>

namespace korvessa::ui {

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("Korvessa D6 NPC generator"));
    QApplication::setApplicationVersion(QStringLiteral("1.2"));
    // The same id names the .desktop file, the metainfo and the icon, so the desktop can
    // match the running window to its launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVESSA_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/" KORVESSA_APP_ID ".svg")));
    // The controls have fixed pixel sizes; Fusion's compact metrics fit every caption in them
    // whatever style the desktop prefers.
    QApplication::setStyle(new WindowStyle);
    registerFontSubstitutes();
    installAccessibleRoles();
}

} // namespace korvessa::ui
