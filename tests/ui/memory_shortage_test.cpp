#include "engine/generation_options.h"
#include "engine/random_source.h"
#include "main_window_driver.h"
#include "tests/allocation_limit.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "ui/windows/handler_guard.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

using korvessa::test::AllocationLimit;
using korvessa::test::fromView;
using korvessa::test::MainWindowDriver;
using korvessa::ui::Form1;
using korvessa::ui::SheetView;

namespace names = korvessa::ui::names;
using korvessa::ui::toObjectName;

namespace {

std::string lines(int count, std::string_view line) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text.append(line).append("\r\n");
    }
    return text;
}

// The document line at the top of the box; the first visible line counts wrapped lines, which
// change while the box wraps in the background.
long topLine(const SheetView& box) {
    const auto editor = box.editorCalls();
    return editor.lineOfDisplayRow(editor.firstVisibleRow());
}

// The box, open to drops handed to it directly (Qt hands a drop only to the widget the
// platform's drag entered).
class DroppableView : public SheetView {
public:
    DroppableView() : SheetView(nullptr) {}
    using SheetView::viewportEvent;
};

// A window whose handlers fail the way a handler short of memory would.
class FailingWindow : public QWidget {
public:
    void runOutOfMemory() { throw std::bad_alloc(); }
    void failOtherwise() { throw std::runtime_error("the disk is on fire"); }
};

} // namespace

// A run or a display that does not fit in memory leaves the program running and the box as it
// was. The process is made short of memory on cue by refusing large allocations.
class MemoryShortageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void aNewTextThatDoesNotFitLeavesTheBoxAsItWas_data();
    void aNewTextThatDoesNotFitLeavesTheBoxAsItWas();
    void generateThatDoesNotFitKeepsTheBoxAndSaysSo_data();
    void generateThatDoesNotFitKeepsTheBoxAndSaysSo();
    void noExceptionLeavesAGuardedHandler();
    void anEditThatDoesNotFitIsRefusedWhole_data();
    void anEditThatDoesNotFitIsRefusedWhole();

private:
    std::unique_ptr<MainWindowDriver> driver;
    Form1* window = nullptr;
};

void MemoryShortageTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void MemoryShortageTest::cleanup() {
    driver.reset();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MemoryShortageTest::aNewTextThatDoesNotFitLeavesTheBoxAsItWas_data() {
    QTest::addColumn<int>("largeAllowed");
    QTest::addColumn<bool>("earlierKept");

    // The texts kept for undo give way first, and the new text is refused all the same.
    QTest::newRow("the memory check refuses it") << 0 << false;
    // The memory check passes; the editor's own buffers for the new text are then refused.
    QTest::newRow("the editor runs short after the check") << 1 << true;
}

// The text shown, its edits, the scroll position and the texts kept for undo stay as they were.
void MemoryShortageTest::aNewTextThatDoesNotFitLeavesTheBoxAsItWas() {
    QFETCH(int, largeAllowed);
    QFETCH(bool, earlierKept);
    SheetView box(nullptr);
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const std::string earlier = lines(100, "the run before");
    const std::string shown = lines(400, "an earlier run");
    QVERIFY(box.setSheetText(earlier));
    QVERIFY(box.setSheetText(shown));
    // The user edits the text and scrolls down before the next run.
    box.editorCalls().goTo(0);
    box.insert(QStringLiteral("edit "));
    box.setFirstVisibleLine(120);
    const std::string edited = "edit " + shown;
    QCOMPARE(box.sheetText(), edited);

    const std::string large = lines(20000, "a run too large for the memory left");
    {
        const AllocationLimit limit(large.size() / 2, largeAllowed);
        QVERIFY(!box.setSheetText(large));
        QVERIFY(AllocationLimit::refusals() > 0);
    }
    QCOMPARE(box.sheetText(), edited);
    QCOMPARE(topLine(box), 120L);
    QVERIFY(box.editorCalls().statusOk());
    // Its own edits are still a step back, and the text it replaced one more while it is kept.
    QVERIFY(box.isUndoAvailable());
    box.undo();
    QCOMPARE(box.sheetText(), shown);
    box.undo();
    QCOMPARE(box.sheetText(), earlierKept ? earlier : shown);

    // With the memory back, the same text goes in whole.
    QVERIFY(box.setSheetText(large));
    QCOMPARE(box.sheetText(), large);
}

void MemoryShortageTest::generateThatDoesNotFitKeepsTheBoxAndSaysSo_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("largestAllowed");
    QTest::addColumn<int>("largeAllowed");

    // A run reserves 1 KiB a sheet, more than its text, before its first draw.
    QTest::newRow("the run does not fit") << "2000" << 1024 * 1024 << 0;
    // The run's reservation is let through; the box's own copy of the text is refused.
    QTest::newRow("the box's copy does not fit") << "200" << 100 * 1000 << 1;
}

void MemoryShortageTest::generateThatDoesNotFitKeepsTheBoxAndSaysSo() {
    QFETCH(QString, count);
    QFETCH(int, largestAllowed);
    QFETCH(int, largeAllowed);
    driver = std::make_unique<MainWindowDriver>(1234);
    window = &driver->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* box = driver->text();
    auto* generate = driver->child<QPushButton>(names::Command1);
    auto* countBox = driver->child<QLineEdit>(names::numberofcharacters);

    countBox->setText(QStringLiteral("30"));
    QTest::mouseClick(generate, Qt::LeftButton);
    const std::string before = box->sheetText();
    QVERIFY(before.starts_with("NAME: "));
    box->setFirstVisibleLine(40);
    const long firstLine = topLine(*box);

    countBox->setText(count);
    {
        const AllocationLimit limit(static_cast<std::size_t>(largestAllowed), largeAllowed);
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(AllocationLimit::refusals(), 1);
    }
    QCOMPARE(box->sheetText(), before);
    QCOMPARE(topLine(*box), firstLine);
    const auto messages = window->findChildren<QMessageBox*>(toObjectName(names::countMessage));
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.front()->isVisible());
    QCOMPARE(messages.front()->text(), fromView(korvessa::notEnoughMemoryMessage));
    QCOMPARE(messages.front()->text(),
             QStringLiteral("There is not enough memory for this many characters: try a "
                            "smaller number."));
    messages.front()->accept();

    // The count the user chose stays, and a run that fits goes on as usual.
    QCOMPARE(countBox->text(), count);
    QTest::mouseClick(generate, Qt::LeftButton);
    QVERIFY(box->sheetText() != before);
    QVERIFY(box->sheetText().starts_with("NAME: "));
}

void MemoryShortageTest::noExceptionLeavesAGuardedHandler() {
    struct Case {
        void (FailingWindow::*handler)();
        QString message;
    };
    const Case cases[] {
        {&FailingWindow::runOutOfMemory,
         QStringLiteral("There was not enough memory to finish that: try a smaller number of "
                        "characters, or close other programs.")},
        {&FailingWindow::failOtherwise,
         QStringLiteral("That could not be finished: the disk is on fire")},
    };
    for (const auto& [handler, message] : cases) {
        FailingWindow failing;
        failing.setWindowTitle(QStringLiteral("Failing"));
        auto* button = new QPushButton(QStringLiteral("Fail"), &failing);
        QObject::connect(button, &QPushButton::clicked, &failing,
                         korvessa::ui::guarded(&failing, handler));
        failing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&failing));

        QTest::mouseClick(button, Qt::LeftButton); // an escaping exception fails the test here
        const auto shown = failing.findChildren<QMessageBox*>(toObjectName(names::failureMessage));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front()->isVisible());
        QCOMPARE(shown.front()->windowTitle(), QStringLiteral("Failing"));
        QCOMPARE(shown.front()->text(), message);
    }
}

void MemoryShortageTest::anEditThatDoesNotFitIsRefusedWhole_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QKeyCombination>("key");
    const auto none = QKeyCombination(Qt::Key_unknown);
    QTest::newRow("typing") << "key" << QKeyCombination(Qt::Key_X);
    QTest::newRow("Return") << "key" << QKeyCombination(Qt::Key_Return);
    QTest::newRow("Backspace") << "key" << QKeyCombination(Qt::Key_Backspace);
    QTest::newRow("Delete") << "key" << QKeyCombination(Qt::Key_Delete);
    QTest::newRow("Ctrl+Tab") << "key" << QKeyCombination(Qt::ControlModifier, Qt::Key_Tab);
    QTest::newRow("Ctrl+V") << "key" << QKeyCombination(Qt::ControlModifier, Qt::Key_V);
    QTest::newRow("Shift+Insert") << "key" << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert);
    QTest::newRow("Ctrl+X") << "key" << QKeyCombination(Qt::ControlModifier, Qt::Key_X);
    QTest::newRow("Ctrl+C") << "key" << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
    QTest::newRow("Ctrl+Z") << "key" << QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << "redo" << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    QTest::newRow("a line duplicated") << "key" << QKeyCombination(Qt::ControlModifier, Qt::Key_D);
    QTest::newRow("drop") << "drop" << none;
}

void MemoryShortageTest::anEditThatDoesNotFitIsRefusedWhole() {
    QFETCH(QString, edit);
    QFETCH(QKeyCombination, key);

    DroppableView box;
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    const std::string text = lines(20000, "a text larger than the memory left");
    QVERIFY(box.setSheetText(text));
    // One edit to undo; the redo row undoes it so that there is one to redo.
    QTest::keyClicks(&box, QStringLiteral("e"));
    std::string before = "e" + text;
    if (edit == QLatin1String("redo")) {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        before = text;
    }
    QCOMPARE(box.sheetText(), before);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QSignalSpy refused(&box, &SheetView::editRefused);

    {
        const AllocationLimit limit(text.size() / 4);
        if (edit == QLatin1String("drop")) {
            auto dropped = std::make_unique<QMimeData>();
            dropped->setText(QStringLiteral("dropped"));
            QDropEvent drop(QPointF(20, 20), Qt::CopyAction, dropped.get(), Qt::LeftButton,
                            Qt::NoModifier);
            box.viewportEvent(&drop);
        } else {
            QTest::keyClick(&box, key.key(), key.keyboardModifiers());
        }
        QVERIFY(AllocationLimit::refusals() > 0);
    }
    QCOMPARE(box.sheetText(), before);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.front().front().toString(), SheetView::notEnoughMemoryForEditMessage());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    QVERIFY(box.editorCalls().statusOk());

    // The undo history is as it was: with the memory back, the edit before goes back and forth.
    if (edit == QLatin1String("redo")) {
        QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box.sheetText(), "e" + text);
    } else {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.sheetText(), text);
    }
    QCOMPARE(refused.size(), 1);
}

QTEST_MAIN(MemoryShortageTest)
#include "memory_shortage_test.moc"
