/*
 * Checks that a call from the accessibility bus leaves the program running whether it is answered,
 * given up or runs out of memory. BusObject records what answeringBusCall() reports on each
 * meta-call event, then returns or throws as its outcome field says. The test sends one event per
 * case against a single shown window. It then checks the call counter, the in-call flag and the
 * failure boxes parented to the window, whose count carries over from case to case.
 */
#include "ui/app/application.h"
#include "ui/common/bus_calls.h"
#include "ui/windows/object_names.h"

#include <QDBusVirtualObject>
#include <QMessageBox>
#include <QTest>
#include <new>

using korvessa::ui::Application;

namespace {

enum class Outcome { Answered, OutOfMemory, GivenUp };

// Stands for Qt's bridge on the accessibility bus: each call reaches it as a meta-call event,
// and answering one may throw.
class BusObject : public QDBusVirtualObject {
public:
    Outcome outcome = Outcome::Answered;
    // Cleared before each call, so a true left from the previous case cannot pass the check.
    bool answeringBusCall = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return false; }

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::MetaCall) {
            return QDBusVirtualObject::event(event);
        }
        answeringBusCall = korvessa::ui::answeringBusCall();
        // The flag is recorded before either throw, so the check that a call was in progress holds
        // in the failing cases too.
        if (outcome == Outcome::OutOfMemory) {
            throw std::bad_alloc();
        }
        if (outcome == Outcome::GivenUp) {
            throw korvessa::ui::AbandonedBusCall {};
        }
        return true;
    }
};

} // namespace

// The program's application object: what escapes a call from the accessibility bus.
class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void aFailedBusCallLeavesTheProgramRunning();
};

void ApplicationTest::aFailedBusCallLeavesTheProgramRunning() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Sheets"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString messageName = korvessa::ui::toObjectName(korvessa::ui::names::failureMessage);
    const QString sentence = QStringLiteral("A screen reader asked for more text than the memory "
                                            "left can carry, so it was not answered; nothing was "
                                            "lost.");
    struct Case {
        Outcome outcome;
        int messages; // shown over the window after the call, one at a time
    };
    // The counts are cumulative: the first out-of-memory case shows one box, the second still only
    // one, and the last GivenUp adds none, so that first box is still there.
    const Case cases[] {
        {Outcome::Answered, 0},    {Outcome::GivenUp, 0}, {Outcome::OutOfMemory, 1},
        {Outcome::OutOfMemory, 1}, {Outcome::GivenUp, 1},
    };
    BusObject bus;
    for (const auto& [outcome, messages] : cases) {
        const unsigned before = korvessa::ui::busCallNumber();
        bus.answeringBusCall = false;
        bus.outcome = outcome;
        QEvent call(QEvent::MetaCall);
        // True in every case, so a throw from the handler must not get out of sendEvent.
        QVERIFY(QCoreApplication::sendEvent(&bus, &call));
        QVERIFY(bus.answeringBusCall);
        QVERIFY(!korvessa::ui::answeringBusCall());
        QCOMPARE(korvessa::ui::busCallNumber(), before + 1);
        const auto shown = window.findChildren<QMessageBox*>(messageName);
        QCOMPARE(int(shown.size()), messages);
        for (const QMessageBox* message : shown) {
            QCOMPARE(message->text(), sentence);
            QCOMPARE(message->windowTitle(), QStringLiteral("Sheets"));
        }
    }
}

int main(int argc, char** argv) {
    Application application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
