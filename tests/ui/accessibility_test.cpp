#include "engine/generation_options.h"
#include "engine/random_source.h"
#include "main_window_driver.h"
#include "ui/app/application.h"
#include "ui/windows/form1.h"
#include "ui/windows/form2.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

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

private:
    QAccessibleInterface* interfaceOf(const char* name) const;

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
    const auto said = [this] {
        auto* announcer = window->findChild<QWidget*>(QStringLiteral("announcer"));
        if (announcer == nullptr || !announcer->isVisible()) {
            return QString();
        }
        auto* accessible = QAccessible::queryAccessibleInterface(announcer);
        return accessible->role() == QAccessible::Notification
                   ? accessible->text(QAccessible::Name)
                   : QStringLiteral("not a notification");
    };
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

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
