/*
 * Tests the read-me window Form2, first as built and then as shown. It is built as its own window,
 * hidden and disabled, with a fixed title and size, and it deletes itself when closed. Once
 * enabled and shown it holds six labels; sorted top to bottom, each must carry given phrases and a
 * given boldness. The focus moves through the labels with Tab and the arrow keys, and Escape
 * closes the window. Each test parents the window to a stack QWidget, so it is destroyed with that
 * owner if nothing closed it first.
 */
#include "ui/app/application.h"
#include "ui/windows/form2.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <tuple>

using korvessa::ui::Form2;

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class Form2Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void waitsDisabledUntilShown();
    void showsTheSixPartsInOrder_data();
    void showsTheSixPartsInOrder();
    void keysMoveThroughThePartsAndEscapeCloses();
};

// Runs once, before any test.
void Form2Test::initTestCase() {
    korvessa::ui::configureApplication();
}

void Form2Test::waitsDisabledUntilShown() {
    QWidget owner;
    auto* readMe = new Form2(&owner);
    QVERIFY(readMe->isWindow());
    QVERIFY(!readMe->isVisible());
    QVERIFY(!readMe->isEnabled());
    QCOMPARE(readMe->windowTitle(), QStringLiteral("Read me"));
    QCOMPARE(readMe->size(), QSize(637, 356));
    // Closing the window deletes it, which the Escape test relies on.
    QVERIFY(readMe->testAttribute(Qt::WA_DeleteOnClose));
}

// Each row gives a label's index counted from the top, phrases its text must contain, and whether
// its font is bold.
void Form2Test::showsTheSixPartsInOrder_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<bool>("bold");

    QTest::newRow("thanks") << 0
                            << QStringList {"Thank you for downloading",
                                            "Korvessa D6 NPC Generator ver. 1.2"}
                            << true;
    QTest::newRow("what it does") << 1
                                  << QStringList {"unique non-player characters",
                                                  "species, type and experience level",
                                                  "above the attribute ranges",
                                                  "copy them into any text editor"}
                                  << false;
    QTest::newRow("contact") << 2 << QStringList {"Comments, ideas and criticism", "@example.org"}
                             << false;
    QTest::newRow("abbreviations")
        << 3 << QStringList {"BR stands for blast radius", "FR for fire rate"} << false;
    QTest::newRow("share") << 4 << QStringList {"share this program"} << true;
    QTest::newRow("signature") << 5 << QStringList {"Korvessa D6 NPC generator project", "2026"}
                               << false;
}

void Form2Test::showsTheSixPartsInOrder() {
    QFETCH(int, part);
    QFETCH(QStringList, phrases);
    QFETCH(bool, bold);

    QWidget owner;
    auto* readMe = new Form2(&owner);
    // The window is built disabled, so the test enables it before showing it.
    readMe->setEnabled(true);
    readMe->show();
    // Waits until the window is on screen so the layout has placed the labels before their
    // positions are read.
    QVERIFY(QTest::qWaitForWindowExposed(readMe));

    // Real text, top to bottom, so screen readers read the message in its order.
    auto labels = readMe->findChildren<QLabel*>();
    // Exactly six labels, so that labels.at(part) stays in range for indexes 0 to 5.
    QCOMPARE(labels.size(), 6);
    // findChildren gives no screen order, so the labels are sorted by their y; labels at y 10, 80
    // and 40 become the order 10, 40, 80.
    std::ranges::sort(labels, {}, [](const QLabel* label) { return label->y(); });
    const QLabel* label = labels.at(part);
    for (const QString& phrase : phrases) {
        QVERIFY2(label->text().contains(phrase), qPrintable(label->text()));
    }
    QCOMPARE(label->font().bold(), bold);
    // A bottom edge above the window's height means the fixed size does not cut the label off.
    QVERIFY(label->geometry().bottom() < readMe->height());
    if (part == 5) {
        QVERIFY(label->alignment() & Qt::AlignRight);
    }
}

void Form2Test::keysMoveThroughThePartsAndEscapeCloses() {
    // A screen reader reads what has the focus: the first part as the window opens, then each
    // part in turn, forwards with Tab or Down, back with Shift+Tab or Up.
    QWidget owner;
    // A QPointer turns null when the window is deleted, so the test can see Escape delete it.
    QPointer<Form2> readMe = new Form2(&owner);
    readMe->setEnabled(true);
    readMe->show();
    readMe->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(readMe));
    auto labels = readMe->findChildren<QLabel*>();
    std::ranges::sort(labels, {}, [](const QLabel* label) { return label->y(); });
    // Polls, because the focus can arrive after the window becomes active.
    QTRY_COMPARE(QApplication::focusWidget(), labels.at(0));
    // Each tuple holds a key, its modifiers and the label expected to have the focus afterwards:
    // 0, then Tab to 1, Down to 2, Right to 3, Up to 2, Shift+Tab to 1.
    for (const auto& [key, modifiers, part] : {std::tuple {Qt::Key_Tab, Qt::NoModifier, 1},
                                               {Qt::Key_Down, Qt::NoModifier, 2},
                                               {Qt::Key_Right, Qt::NoModifier, 3},
                                               {Qt::Key_Up, Qt::NoModifier, 2},
                                               {Qt::Key_Tab, Qt::ShiftModifier, 1}}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCOMPARE(QApplication::focusWidget(), labels.at(part));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Deletion is deferred, so QTRY_VERIFY runs the event loop until the pointer goes null.
    QTRY_VERIFY(readMe.isNull());
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
