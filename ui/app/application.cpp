#include "ui/app/application.h"

#include "ui/app/accessibility.h"
#include "ui/look/fonts.h"
#include "ui/look/window_style.h"
#include "ui/windows/messages.h"
#include "ui/windows/object_names.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <iostream>
#include <new>

namespace korvessa::ui {
namespace {

bool inBusCall = false;
unsigned busCalls = 0;

} // namespace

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

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::answeringBusCall() {
    return inBusCall;
}

unsigned Application::busCallNumber() {
    return busCalls;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // A call over the bus is handed from the bus's own thread to Qt's bridge as a meta-call
    // event; only those are watched, everything else is delivered as it always is.
    if (event->type() != QEvent::MetaCall || inBusCall ||
        !receiver->inherits("QDBusVirtualObject")) {
        return QApplication::notify(receiver, event);
    }
    inBusCall = true;
    ++busCalls;
    try {
        const bool handled = QApplication::notify(receiver, event);
        inBusCall = false;
        return handled;
    } catch (const AbandonedBusCall&) {
        // Given up on purpose; the caller is told the call failed.
    } catch (const std::bad_alloc&) {
        // Qt ran out of memory while answering (an answer's copies on its way to the bus);
        // reads change nothing and edits check their memory before they start, so the text
        // is as it was.
        tellReadShortOfMemory();
    }
    inBusCall = false;
    return true;
}

void Application::tellReadShortOfMemory() {
    const QString sentence =
        QObject::tr("A screen reader asked for more text than the memory left can "
                    "carry, so it was not answered; nothing was lost.");
    try {
        QWidget* window = activeWindow();
        if (window == nullptr) {
            for (QWidget* topLevel : topLevelWidgets()) {
                if (topLevel->isVisible() && topLevel->parentWidget() == nullptr) {
                    window = topLevel;
                    break;
                }
            }
        }
        if (window == nullptr) {
            std::cerr << sentence.toStdString() << '\n';
            return;
        }
        // One such message at a time, however often the reader asks again.
        const QString name = toObjectName(names::failureMessage);
        if (window->window()->findChild<QMessageBox*>(name) == nullptr) {
            makeMessage(window->window(), window->window()->windowTitle(), sentence, name)->open();
        }
    } catch (...) {
        std::cerr << "A screen reader's request went unanswered for want of memory; nothing was "
                     "lost.\n";
    }
}

} // namespace korvessa::ui
