/*
 * Drives the main window Form1 with the keyboard alone through MainWindowDriver. The tests cover
 * where the focus starts, Return and keypad Enter pressing buttons, Return in the count box
 * generating, and Escape closing the read-me. They also check for a visible focus indicator,
 * measured by pixel contrast, and for Tab stopping on the selected option of each group in both
 * directions. init builds a fresh driver with a fixed seed, so shown text can be compared with
 * engineText for the same seed. cleanup destroys the driver and flushes deferred deletes so that
 * no window lasts into the next test.
 */
#include "colour_checks.h"
#include "engine/random_source.h"
#include "main_window_driver.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

using korvessa::test::contrast;
using korvessa::test::engineText;
using korvessa::test::MainWindowDriver;
using korvessa::ui::Form1;
using korvessa::ui::SheetView;

namespace names = korvessa::ui::names;
using korvessa::ui::toObjectName;

namespace {

// A fixed seed makes each generation repeatable, so it can be compared with engineText run on the
// same seed.
constexpr std::uint64_t seed = 99;

} // namespace

// The main window used with the keyboard alone.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnGenerate();
    void returnAndEnterPressTheFocusedButton_data();
    void returnAndEnterPressTheFocusedButton();
    void returnInTheCountBoxGenerates_data();
    void returnInTheCountBoxGenerates();
    void escapeClosesTheReadMeWindow();
    void focusRingShowsOnEveryControl_data();
    void focusRingShowsOnEveryControl();
    void tabStopsAtTheSelectedOptionBothWays_data();
    void tabStopsAtTheSelectedOptionBothWays();

private:
    // Forwards to the driver, which aborts the process when a named control is missing, so callers
    // never get null.
    template <typename T> T* child(const char* name) const;

    // Owned here so each init builds a new window and cleanup destroys it before the next test.
    std::unique_ptr<MainWindowDriver> driver;
    // Points into the driver and does not own the window.
    Form1* window = nullptr;
};

void KeyboardTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void KeyboardTest::init() {
    driver = std::make_unique<MainWindowDriver>(seed);
    window = &driver->window();
    // The window must be active for the focus and the key clicks to reach it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void KeyboardTest::cleanup() {
    driver.reset();
    window = nullptr;
    // Widgets deleted later go away only when DeferredDelete events run; flushing here stops them
    // outliving the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename T> T* KeyboardTest::child(const char* name) const {
    return driver->child<T>(name);
}

void KeyboardTest::startsOnGenerate() {
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(names::Command1));
    // Return straight away makes the sheets.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The expected text is the engine's output for a count of "1" with the same seed.
    QCOMPARE(child<SheetView>(names::Text)->sheetText(), engineText({.count = "1"}, seed));
}

void KeyboardTest::returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");

    // Each row pairs a button's object name with Return or keypad Enter; option buttons are
    // included as well as commands.
    const struct {
        const char* button;
        Qt::Key key;
    } rows[] {
        {names::Command1, Qt::Key_Return}, {names::Command1, Qt::Key_Enter},
        {names::Command2, Qt::Key_Return}, {names::Command3, Qt::Key_Enter},
        {names::Command4, Qt::Key_Return}, {names::Command5, Qt::Key_Enter},
        {"bith", Qt::Key_Return},          {"pilot", Qt::Key_Enter},
        {"exlevel6", Qt::Key_Return},
    };
    for (const auto& row : rows) {
        // Rows are named like "bith Return", and the key is stored as an int.
        QTest::addRow("%s %s", row.button, row.key == Qt::Key_Return ? "Return" : "keypad Enter")
            << row.button << static_cast<int>(row.key);
    }
}

void KeyboardTest::returnAndEnterPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);

    // This click comes first so the button the trailing comment names is enabled for its row.
    QTest::mouseClick(child<QAbstractButton>(names::Command2), Qt::LeftButton); // "-" enabled
    auto* pressed = child<QAbstractButton>(button.toUtf8().constData());
    pressed->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    // Qt reports keypad Enter as Key_Enter with KeypadModifier, so only that row adds the
    // modifier.
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(pressed, static_cast<Qt::Key>(key), modifiers);
    // Exactly one clicked signal, so one key press must not press the button twice.
    QCOMPARE(clicks.size(), 1);
    // A checkable option must also be selected by the key.
    if (pressed->isCheckable()) {
        QVERIFY(pressed->isChecked());
    }
}

void KeyboardTest::returnInTheCountBoxGenerates_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << static_cast<int>(Qt::Key_Return);
    QTest::newRow("keypad Enter") << static_cast<int>(Qt::Key_Enter);
}

void KeyboardTest::returnInTheCountBoxGenerates() {
    QFETCH(int, key);

    auto* box = child<QLineEdit>(names::numberofcharacters);
    box->setFocus(Qt::TabFocusReason);
    // Selecting everything first makes the typed "3" replace the count rather than add to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(box, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(child<SheetView>(names::Text)->sheetText(), engineText({.count = "3"}, seed));
    // The focus stays in the box, so the user can type another count.
    QCOMPARE(QApplication::focusWidget(), box); // typing can go on
}

void KeyboardTest::escapeClosesTheReadMeWindow() {
    auto* readMeButton = child<QAbstractButton>(names::Command5);
    readMeButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(readMeButton, Qt::Key_Return);
    // The read-me is found by object name among the main window's children.
    auto* readMe = window->findChild<QWidget*>(QStringLiteral("Form2"));
    QVERIFY(readMe != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(readMe));
    // Escape must reach the read-me, so that window is made active first.
    readMe->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(readMe));

    QTest::keyClick(readMe, Qt::Key_Escape);
    // The closed window is deleted later; flushing lets findChild see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("Form2")) == nullptr);
    // Escape closes only the read-me and leaves the main window showing.
    QVERIFY(window->isVisible());
}

void KeyboardTest::focusRingShowsOnEveryControl_data() {
    QTest::addColumn<QString>("control");
    for (const char* control :
         {names::Command1, names::Command2, names::Command4, names::Command5, names::randomrace,
          "aqualish", "wookiee", "bountyhunter", "exlevel1", names::nosavage, names::mosthuman,
          names::numberofcharacters, names::Text}) {
        QTest::newRow(control) << control;
    }
}

void KeyboardTest::focusRingShowsOnEveryControl() {
    QFETCH(QString, control);

    QWidget* widget = child<QWidget>(control.toUtf8().constData());
    // Clears the focus first, so the "without" image is drawn unfocused even if the control began
    // with the focus.
    widget->clearFocus();
    const QImage without = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage with = widget->grab().toImage();
    // Both images must be the same size so their pixels line up.
    QCOMPARE(with.size(), without.size());

    // The indicator: pixels that change by at least 3:1 when the focus arrives, enough of them
    // to go once round a square as tall as the control.
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (contrast(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))) >= 3) {
                ++changed;
            }
        }
    }
    // The perimeter of a square with the control's smaller side: a 100 by 30 button needs 4 * 30 =
    // 120 pixels that change.
    const int onceRound = 4 * std::min(with.width(), with.height());
    QVERIFY2(changed >= onceRound,
             qPrintable(QStringLiteral("%1 of %2").arg(changed).arg(onceRound)));
}

void KeyboardTest::tabStopsAtTheSelectedOptionBothWays_data() {
    QTest::addColumn<QStringList>("chosen");  // clicked in this order
    QTest::addColumn<QString>("arrowFrom");   // an option that Down is then pressed on, or none
    QTest::addColumn<QString>("focused");     // an option given the focus last, or none
    QTest::addColumn<QStringList>("options"); // where Tab stops in the three frames

    // With nothing clicked, the stops are each group's first option.
    QTest::newRow("at start") << QStringList {} << ""
                              << "" << QStringList {"randomrace", "randomclass", "exlevel1"};
    QTest::newRow("chosen in the middle") << QStringList {"gran", "pilot", "exlevel3"} << ""
                                          << "" << QStringList {"gran", "pilot", "exlevel3"};
    QTest::newRow("last options") << QStringList {"wookiee", "thief", "exlevel6"} << ""
                                  << "" << QStringList {"wookiee", "thief", "exlevel6"};
    // Down on exlevel1 moves the selection to exlevel2, so the third group's stop moves with it.
    QTest::newRow("chosen with the arrow keys")
        << QStringList {} << "exlevel1"
        << "" << QStringList {"randomrace", "randomclass", "exlevel2"};
    // The focus is left on exlevel2 while exlevel4 stays selected; Tab must still stop at
    // exlevel4.
    QTest::newRow("chosen, then another focused")
        << QStringList {"bith", "doctor", "exlevel4"} << ""
        << "exlevel2" << QStringList {"bith", "doctor", "exlevel4"};
}

void KeyboardTest::tabStopsAtTheSelectedOptionBothWays() {
    QFETCH(QStringList, chosen);
    QFETCH(QString, arrowFrom);
    QFETCH(QString, focused);
    QFETCH(QStringList, options);

    // As a screen reader's press action selects them, without the focus.
    for (const QString& option : chosen) {
        // click() selects without moving the focus.
        child<QAbstractButton>(option.toUtf8().constData())->click();
    }
    if (!arrowFrom.isEmpty()) {
        auto* from = child<QAbstractButton>(arrowFrom.toUtf8().constData());
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Down);
    }
    if (!focused.isEmpty()) {
        child<QWidget>(focused.toUtf8().constData())->setFocus(Qt::OtherFocusReason);
    }

    // Once round the window from "Generate", each way, Shift+Tab first and last: each visit
    // of a group must leave its stop on the selected option. "-" is disabled at a count of 1.
    QStringList forward {names::Text};
    // Tab order from Generate: the text box, one stop in each of the three option groups, then the
    // remaining controls, ending back on Generate.
    forward << options;
    forward << QStringList {
        names::numberofcharacters, names::Command2, names::nosavage, names::mosthuman,
        names::Command5,           names::Command4, names::Command1};
    // Reverses forward without its final Generate, then appends Generate: Shift+Tab from Generate
    // reaches Command4 first and, after Text, wraps back to Generate.
    QStringList backward(forward.rbegin() + 1, forward.rend());
    backward << names::Command1;
    // Shift+Tab, Tab, then Shift+Tab again, so each group's stop is checked again after the focus
    // has already passed through it.
    for (const auto& [key, expected] :
         {std::pair {Qt::Key_Backtab, backward}, std::pair {Qt::Key_Tab, forward},
          std::pair {Qt::Key_Backtab, backward}}) {
        // Each pass starts from Generate.
        child<QWidget>(names::Command1)->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        // Presses one key for each expected entry, so a full round ends on Generate.
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }
}

// QTEST_MAIN supplies main with a QApplication; the moc include is needed because Q_OBJECT is
// declared in this .cpp.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
