#include "ui/app/application.h"

#include "ui/app/accessibility.h"
#include "ui/common/bus_calls.h"
#include "ui/common/failure_guard.h"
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

bool Application::notify(QObject* receiver, QEvent* event) {
    // A call over the bus is handed from the bus's own thread to Qt's bridge as a meta-call
    // event; only those are watched, everything else is delivered as it always is.
    if (event->type() != QEvent::MetaCall || answeringBusCall() ||
        !receiver->inherits("QDBusVirtualObject")) {
        return QApplication::notify(receiver, event);
    }
    const AnsweringBusCall answering;
    try {
        return QApplication::notify(receiver, event);
    } catch (const AbandonedBusCall&) {
        // Given up on purpose; the caller is told the call failed.
    } catch (const std::bad_alloc&) {
        // Qt ran out of memory while answering (an answer's copies on its way to the bus);
        // reads change nothing and edits check their memory before they start, so the text
        // is as it was.
        tellReadShortOfMemory();
    }
    return true;
}

void Application::tellReadShortOfMemory() {
    try {
        const QString sentence = outOfMemorySentence(Attempt::screenReaderRequest);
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
        failureUntold();
    }
}

} // namespace korvessa::ui
