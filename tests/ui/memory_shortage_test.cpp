#include "engine/generation_options.h"
#include "engine/random_source.h"
#include "tests/allocation_limit.h"
#include "ui/app/application.h"
#include "ui/app/handler_guard.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "window_test_support.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

using korvessa::SystemRandomSource;
using korvessa::test::AllocationLimit;
using korvessa::test::fixedClock;
using korvessa::test::fromView;
using korvessa::ui::Form1;
using korvessa::ui::SheetView;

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
    return box.SendScintilla(SheetView::SCI_DOCLINEFROMVISIBLE,
                             box.SendScintilla(SheetView::SCI_GETFIRSTVISIBLELINE));
}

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

    void theBoxKeepsItsTextUndoAndScrollWhenTheNewTextDoesNotFit();
    void generateThatDoesNotFitKeepsTheBoxAndSaysSo_data();
    void generateThatDoesNotFitKeepsTheBoxAndSaysSo();
    void noExceptionLeavesAGuardedHandler();

private:
    std::unique_ptr<SystemRandomSource> random;
    std::unique_ptr<Form1> window;
};

void MemoryShortageTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void MemoryShortageTest::cleanup() {
    window.reset();
    random.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MemoryShortageTest::theBoxKeepsItsTextUndoAndScrollWhenTheNewTextDoesNotFit() {
    SheetView box(nullptr);
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const std::string shown = lines(400, "an earlier run");
    QVERIFY(box.setSheetText(shown));
    // The user edits the text and scrolls down before the next run.
    box.SendScintilla(SheetView::SCI_DOCUMENTSTART);
    box.SendScintilla(SheetView::SCI_ADDTEXT, 5UL, "edit ");
    box.SendScintilla(SheetView::SCI_SETFIRSTVISIBLELINE, 120UL);
    const std::string edited = "edit " + shown;
    QCOMPARE(box.sheetText(), edited);

    const std::string large = lines(20000, "a run too large for the memory left");
    {
        const AllocationLimit limit(large.size() / 2);
        QVERIFY(!box.setSheetText(large));
        QVERIFY(AllocationLimit::refusals() > 0);
    }
    QCOMPARE(box.sheetText(), edited);
    QCOMPARE(topLine(box), 120L);
    QCOMPARE(box.SendScintilla(SheetView::SCI_GETSTATUS), long {SheetView::SC_STATUS_OK});
    QVERIFY(box.SendScintilla(SheetView::SCI_CANUNDO) != 0);
    box.SendScintilla(SheetView::SCI_UNDO);
    QCOMPARE(box.sheetText(), shown);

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

    random = std::make_unique<SystemRandomSource>(1234, &fixedClock);
    window = std::make_unique<Form1>(*random);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* box = window->findChild<SheetView*>(QStringLiteral("Text"));
    auto* generate = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* countBox = window->findChild<QLineEdit*>(QStringLiteral("numberofcharacters"));
    QVERIFY(box != nullptr && generate != nullptr && countBox != nullptr);

    countBox->setText(QStringLiteral("30"));
    QTest::mouseClick(generate, Qt::LeftButton);
    const std::string before = box->sheetText();
    QVERIFY(before.starts_with("NAME: "));
    box->SendScintilla(SheetView::SCI_SETFIRSTVISIBLELINE, 40UL);
    const long firstLine = topLine(*box);

    countBox->setText(count);
    {
        const AllocationLimit limit(static_cast<std::size_t>(largestAllowed), largeAllowed);
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(AllocationLimit::refusals(), 1);
    }
    QCOMPARE(box->sheetText(), before);
    QCOMPARE(topLine(*box), firstLine);
    const auto messages = window->findChildren<QMessageBox*>(QStringLiteral("countMessage"));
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
        const auto shown = failing.findChildren<QMessageBox*>(QStringLiteral("failureMessage"));
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front()->isVisible());
        QCOMPARE(shown.front()->windowTitle(), QStringLiteral("Failing"));
        QCOMPARE(shown.front()->text(), message);
    }
}

QTEST_MAIN(MemoryShortageTest)
#include "memory_shortage_test.moc"
