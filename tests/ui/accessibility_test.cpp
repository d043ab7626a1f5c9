#include "engine/generation_options.h"
#include "engine/random_source.h"
#include "main_window_driver.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "ui/windows/form2.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <tuple>

using korvessa::test::fromView;
using korvessa::test::MainWindowDriver;
using korvessa::ui::Form1;
using korvessa::ui::Form2;

// What a screen reader is told about the windows and their controls.
namespace names = korvessa::ui::names;
using korvessa::ui::toObjectName;

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsHaveTheirRoles_data();
    void controlsHaveTheirRoles();
    void optionsSayWhichOneIsSelected();
    void windowsAreNamedWindows();
    void optionGroupsAreNamedOnceByTheirFrame();
    void resultsAreSaidWithoutMovingTheFocus();
    void minusAtOneHandsTheFocusToTheCount_data();
    void minusAtOneHandsTheFocusToTheCount();
    void countBoxTellsOnlyTheUsersSelection();
    void optionGroupsHoldOnlyTheirButtons_data();
    void optionGroupsHoldOnlyTheirButtons();
    void outputBoxExplainsItselfOnlyWhenAsked();
    void undoAndRedoOfWholeTextsSayWhatCameBack();

private:
    QAccessibleInterface* interfaceOf(const char* name) const;
    // What the window's announcer is saying, or nothing.
    QString said() const;

    std::unique_ptr<MainWindowDriver> driver;
    Form1* window = nullptr;
};

void AccessibilityTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void AccessibilityTest::init() {
    driver = std::make_unique<MainWindowDriver>(1);
    window = &driver->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void AccessibilityTest::cleanup() {
    driver.reset();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAccessibleInterface* AccessibilityTest::interfaceOf(const char* name) const {
    auto* widget = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (widget == nullptr) {
        qFatal("no control named %s", name);
    }
    return QAccessible::queryAccessibleInterface(widget);
}

QString AccessibilityTest::said() const {
    auto* announcer = window->findChild<QWidget*>(QStringLiteral("announcer"));
    if (announcer == nullptr || !announcer->isVisible()) {
        return {};
    }
    auto* accessible = QAccessible::queryAccessibleInterface(announcer);
    return accessible->role() == QAccessible::Notification ? accessible->text(QAccessible::Name)
                                                           : QStringLiteral("not a notification");
}

void AccessibilityTest::controlsHaveTheirRoles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // Options are radio buttons, so a screen reader says that one excludes the others.
    QTest::newRow("species") << names::randomrace << int(QAccessible::RadioButton) << "Random";
    QTest::newRow("species with a blank")
        << "moncalamari" << int(QAccessible::RadioButton) << "Mon Calamari";
    QTest::newRow("type") << "smuggler" << int(QAccessible::RadioButton) << "Smuggler/pirate";
    QTest::newRow("level") << "exlevel6" << int(QAccessible::RadioButton) << "Major hero/villan";
    QTest::newRow("push button") << names::Command1 << int(QAccessible::PushButton) << "Generate";
    QTest::newRow("plus") << names::Command2 << int(QAccessible::PushButton)
                          << "One more character";
    QTest::newRow("check box") << names::mosthuman << int(QAccessible::CheckBox) << "Mostly humans";
    QTest::newRow("count") << names::numberofcharacters << int(QAccessible::EditableText)
                           << "Number of characters";
}

void AccessibilityTest::controlsHaveTheirRoles() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);

    auto* accessible = interfaceOf(control.toUtf8().constData());
    QVERIFY(accessible != nullptr);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void AccessibilityTest::optionsSayWhichOneIsSelected() {
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("gran")), Qt::LeftButton);
    for (const auto& [option, selected] :
         {std::pair {names::randomrace, false}, {"gran", true}, {"wookiee", false}}) {
        const auto state = interfaceOf(option)->state();
        QVERIFY2(state.checkable, option);
        QVERIFY2(bool(state.checked) == selected, option);
    }
}

void AccessibilityTest::windowsAreNamedWindows() {
    auto* main = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Korvessa D6 NPC generator Ver. 1.2"));

    auto* readMe = new Form2(window);
    readMe->setEnabled(true);
    readMe->show();
    QVERIFY(QTest::qWaitForWindowExposed(readMe));
    auto* note = QAccessible::queryAccessibleInterface(readMe);
    QCOMPARE(note->role(), QAccessible::Window);
    QCOMPARE(note->text(QAccessible::Name), QStringLiteral("Read me"));
}

void AccessibilityTest::optionGroupsAreNamedOnceByTheirFrame() {
    // The frame names the group as the focus enters it; were it also each button's label,
    // screen readers would say the name twice.
    for (const char* option : {names::randomrace, "gran", "smuggler", "exlevel3"}) {
        auto* button = interfaceOf(option);
        QVERIFY2(button->relations(QAccessible::Label).isEmpty(), option);
        QCOMPARE(button->parent()->role(), QAccessible::Grouping);
        QVERIFY(!button->parent()->text(QAccessible::Name).isEmpty());
    }
    auto* gran = interfaceOf("gran");
    gran->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(gran->state().checked);
    QVERIFY(!interfaceOf(names::randomrace)->state().checked);
}

void AccessibilityTest::resultsAreSaidWithoutMovingTheFocus() {
    auto* count = window->findChild<QLineEdit*>(toObjectName(names::numberofcharacters));
    auto* plus = window->findChild<QAbstractButton*>(toObjectName(names::Command2));
    plus->setFocus();
    const struct {
        QString count;
        QAbstractButton* pressed;
        QString sentence;
    } steps[] {
        {QStringLiteral("2"), plus, QStringLiteral("Number of characters: 3")},
        {QStringLiteral("32767"), plus, fromView(korvessa::countRangeMessage)},
        {QStringLiteral("3"), window->findChild<QAbstractButton*>(toObjectName(names::Command1)),
         QStringLiteral("Done: 3 character sheets.")},
        {QStringLiteral("-4"), window->findChild<QAbstractButton*>(toObjectName(names::Command1)),
         QStringLiteral("Done: 1 character sheet.")},
        {QStringLiteral("1"), window->findChild<QAbstractButton*>(toObjectName(names::Command4)),
         QStringLiteral("Text cleared.")},
    };
    for (const auto& [typed, pressed, sentence] : steps) {
        count->setText(typed);
        pressed->click();
        QCOMPARE(said(), sentence);
    }
    QCOMPARE(QApplication::focusWidget(), plus);
}

void AccessibilityTest::undoAndRedoOfWholeTextsSayWhatCameBack() {
    // A reader hears nothing of a whole text coming back, and the caret lands where the user
    // left it: undo and redo of a run or of "Clear text" say what came back and where.
    auto* count = window->findChild<QLineEdit*>(toObjectName(names::numberofcharacters));
    auto* box = window->findChild<korvessa::ui::SheetView*>(toObjectName(names::Text));
    count->setText(QStringLiteral("3"));
    window->findChild<QAbstractButton*>(toObjectName(names::Command1))->click();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    window->findChild<QAbstractButton*>(toObjectName(names::Command4))->click();
    QCOMPARE(said(), QStringLiteral("Text cleared."));
    const struct {
        QKeyCombination key;
        QString sentence;
    } steps[] {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
         QStringLiteral("Undone: 3 character sheets are back; the caret is on line 3.")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
         QStringLiteral("Redone: the text box is empty again.")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
         QStringLiteral("Undone: 3 character sheets are back; the caret is on line 3.")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
         QStringLiteral("Undone: the text box is empty again.")},
    };
    for (const auto& [key, sentence] : steps) {
        QTest::keyClick(box, key.key(), key.keyboardModifiers());
        QTRY_COMPARE(said(), sentence);
    }
}

void AccessibilityTest::minusAtOneHandsTheFocusToTheCount_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("how"); // Space or Return on "-" with the focus, or its action
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("sentence"); // what the announcer says afterwards

    // Disabled at 1, "-" gives the focus to the count, which the screen reader then reads as
    // the box's value; the announcer does not say it again.
    QTest::newRow("Space at 2") << "2"
                                << "Space" << names::numberofcharacters << "";
    QTest::newRow("Return at 2") << "2"
                                 << "Return" << names::numberofcharacters << "";
    // Still enabled, "-" keeps the focus and the new count is announced.
    QTest::newRow("Space at 3") << "3"
                                << "Space" << names::Command3 << "Number of characters: 2";
    // Pressed without the focus (a screen reader's action), the focus stays where it was.
    QTest::newRow("action at 2") << "2"
                                 << "action" << names::Command2 << "Number of characters: 1";
}

void AccessibilityTest::minusAtOneHandsTheFocusToTheCount() {
    QFETCH(QString, count);
    QFETCH(QString, how);
    QFETCH(QString, focused);
    QFETCH(QString, sentence);

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* box = window->findChild<QLineEdit*>(toObjectName(names::numberofcharacters));
    auto* plus = window->findChild<QAbstractButton*>(toObjectName(names::Command2));
    auto* minus = window->findChild<QAbstractButton*>(toObjectName(names::Command3));
    box->setText(count);
    plus->click(); // enables "-"
    minus->click();
    QCOMPARE(box->text(), count);
    if (how == u"action") {
        plus->setFocus(Qt::TabFocusReason);
        interfaceOf(names::Command3)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    } else {
        minus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(minus, how == u"Space" ? Qt::Key_Space : Qt::Key_Return);
    }
    // The action animates the press and clicks once the button is seen up again.
    QTRY_COMPARE(box->text(), QString::number(count.toInt() - 1));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(minus->isEnabled(), count != u"2");
    if (sentence.isEmpty()) {
        // Said before the press, if at all, not after it.
        QVERIFY(said() != QStringLiteral("Number of characters: 1"));
    } else {
        QCOMPARE(said(), sentence);
    }
    // The count is the box's value, as the screen reader reads it when the focus arrives.
    QCOMPARE(interfaceOf(names::numberofcharacters)->text(QAccessible::Value), box->text());
}

void AccessibilityTest::countBoxTellsOnlyTheUsersSelection() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* box = window->findChild<QLineEdit*>(toObjectName(names::numberofcharacters));
    box->setText(QStringLiteral("12"));
    auto* text = interfaceOf(names::numberofcharacters)->textInterface();
    const auto told = [text] {
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        return std::tuple {text->selectionCount(), start, end};
    };

    // Tab selects the count so that typing replaces it, but a screen reader hearing of that
    // selection reads the count twice on the way in and "unselected" on the way out.
    window->findChild<QWidget*>(toObjectName(names::Command2))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), QStringLiteral("12"));
    QCOMPARE(told(), std::tuple(0, 0, 0));
    // What the user selects is told.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(told(), std::tuple(1, 1, 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(told(), std::tuple(1, 0, 2));
    // Typing over the selection the box made replaces the count.
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(told(), std::tuple(0, 0, 0));
    QTest::keyClicks(box, QStringLiteral("7"));
    QCOMPARE(box->text(), QStringLiteral("7"));
}

void AccessibilityTest::optionGroupsHoldOnlyTheirButtons_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("options");
    QTest::newRow("species") << names::Frame1 << 19;
    QTest::newRow("type") << names::Frame2 << 14;
    QTest::newRow("experience") << names::Frame3 << 6;
}

void AccessibilityTest::optionGroupsHoldOnlyTheirButtons() {
    QFETCH(QString, frame);
    QFETCH(int, options);

    // A screen reader counts an option's place among the children of its group ("3 of 6").
    auto* group = interfaceOf(frame.toUtf8().constData());
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->childCount(), options);
    const auto buttons = window->findChild<QWidget*>(frame)->findChildren<QAbstractButton*>(
        Qt::FindDirectChildrenOnly);
    for (int index = 0; index < options; ++index) {
        auto* option = group->child(index);
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QCOMPARE(option->object(), buttons.at(index));
        QCOMPARE(group->indexOfChild(option), index);
    }
}

void AccessibilityTest::outputBoxExplainsItselfOnlyWhenAsked() {
    // A description is read at every visit of the box; what the box is for is its help,
    // which Shift+F1 shows in the box.
    auto* box = interfaceOf(names::Text);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Character sheets"));
    QCOMPARE(box->text(QAccessible::Description), QString());
    QCOMPARE(
        box->text(QAccessible::Help),
        QStringLiteral(
            "The generated character sheets as editable text, ready to copy into any editor."));

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->findChild<QWidget*>(toObjectName(names::Text))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* widget) {
        return widget->inherits("QWhatsThat") && widget->isVisible();
    }));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
