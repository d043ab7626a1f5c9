#include "bare_sheet_view.h"
#include "engine/sheet_writer.h"
#include "tests/allocation_limit.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/sheet_view/text_arrival.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

using korvessa::SheetWriter;
using korvessa::test::AllocationLimit;
using korvessa::test::BareSheetView;
using korvessa::test::ruleForLine;
using korvessa::test::stylesOfLine;
using korvessa::ui::EditorCalls;
using korvessa::ui::SheetDocument;
using korvessa::ui::SheetView;
using korvessa::ui::TextArrival;

namespace {

// A run's text of `lines` lines in CR LF, with the two-byte characters a sheet holds, and long
// enough lines to be wrapped in the box: about 120 bytes a line.
SheetWriter::Text runText(int lines) {
    SheetWriter::Text text;
    for (int line = 0; line < lines; ++line) {
        text += "Line " + std::to_string(line) +
                ": a Twi\xC2\xB4lek with Blaster 4D\xC2\xBD and more words, long enough to be "
                "wrapped in the box\r\n";
    }
    return text;
}

std::string asString(const SheetWriter::Text& text) {
    return {text.data(), text.size()};
}

} // namespace

// A large run shows its first part at once and takes the rest while the window is idle; what the
// user does meanwhile keeps its place, and what needs the whole text takes the rest first.
class TextArrivalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPartEndsAfterALineEnd_data();
    void firstPartEndsAfterALineEnd();
    void theRestComesInWhileIdleAndIsNoEditOfTheUser();
    void typingMeanwhileStaysWhereItWasTyped();
    void stylesFollowTheRuleOnceTheRestIsIn();
    void whatNeedsTheWholeTextTakesTheRestFirst_data();
    void whatNeedsTheWholeTextTakesTheRestFirst();
    void aScreenReaderGetsTheRunWhole();
    void aRestTheEditorCannotTakeBringsTheOldTextBack();
    void aTextTooLargeToKeepGoesBeforeTheRunIsMade_data();
    void aTextTooLargeToKeepGoesBeforeTheRunIsMade();

private:
    SheetView* box() const { return bare->box; }
    EditorCalls editor() const { return box()->editorCalls(); }
    // Shows "before" and then a run of `lines` lines; returns the run's text.
    std::string showRunAfterAText(int lines);

    std::unique_ptr<BareSheetView> bare;
};

void TextArrivalTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void TextArrivalTest::init() {
    bare = std::make_unique<BareSheetView>();
    QVERIFY(bare->ready());
    box()->setFocus();
}

void TextArrivalTest::cleanup() {
    bare.reset();
    QAccessible::setActive(false);
}

std::string TextArrivalTest::showRunAfterAText(int lines) {
    static_cast<void>(box()->setSheetText("before\r\n"));
    SheetWriter::Text text = runText(lines);
    const std::string expected = asString(text);
    if (!box()->showRun(std::move(text))) {
        return {};
    }
    return expected;
}

void TextArrivalTest::firstPartEndsAfterALineEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("expected");
    QTest::newRow("shorter than the part") << "ab\r\ncd" << 10 << 6;
    QTest::newRow("as long as the part") << "ab\r\ncd" << 6 << 6;
    QTest::newRow("cut after the last line end within") << "ab\r\ncd\r\nef" << 9 << 8;
    QTest::newRow("a line end that is the part's last byte") << "ab\r\ncd\r\nef" << 8 << 8;
    QTest::newRow("never between CR and LF") << "ab\r\ncd\r\nef" << 7 << 4;
    QTest::newRow("no line end within: all of it") << "abcdef\r\n" << 4 << 8;
}

void TextArrivalTest::firstPartEndsAfterALineEnd() {
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(int, expected);
    const std::string utf8 = text.toStdString();
    QCOMPARE(TextArrival::firstPart(utf8, static_cast<std::size_t>(bytes)),
             static_cast<std::size_t>(expected));
}

void TextArrivalTest::theRestComesInWhileIdleAndIsNoEditOfTheUser() {
    QSignalSpy settled(box(), &SheetView::wrappingSettledNow);
    bool arrivingWhenSettled = true;
    connect(box(), &SheetView::wrappingSettledNow, box(),
            [this, &arrivingWhenSettled] { arrivingWhenSettled = box()->arriving(); });
    const std::string expected = showRunAfterAText(40000);
    QVERIFY(!expected.empty());

    // At once: the first part, a whole number of lines, and no more.
    QCOMPARE(static_cast<std::size_t>(editor().length()),
             TextArrival::firstPart(expected, TextArrival::shownAtOnce));
    QVERIFY(editor().length() < static_cast<long>(expected.size()));
    QVERIFY(box()->arriving());

    // Wrapping settles only once the last slice is in and wrapped.
    QVERIFY(settled.wait(60000));
    QVERIFY(!arrivingWhenSettled);
    QCOMPARE(box()->sheetText(), expected);

    // One undo step leads back to the text before the run; the slices were none.
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), "before\r\n");
    QTest::keyClick(box(), Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(box()->sheetText(), expected);
}

void TextArrivalTest::typingMeanwhileStaysWhereItWasTyped() {
    const std::string expected = showRunAfterAText(40000);
    QVERIFY(box()->arriving());
    // The caret is at the start: a word typed there, and a character deleted further on.
    QTest::keyClicks(box(), "new ");
    editor().placeCaret(6 + 4);
    QTest::keyClick(box(), Qt::Key_Delete);
    QVERIFY(box()->arriving());
    QTRY_VERIFY_WITH_TIMEOUT(!box()->arriving(), 60000);
    std::string edited = "new " + expected;
    edited.erase(6 + 4, 1);
    QCOMPARE(box()->sheetText(), edited);

    // Undo takes back the user's own edits, each where it was made, and nothing of the run.
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), expected);
}

void TextArrivalTest::stylesFollowTheRuleOnceTheRestIsIn() {
    const std::string expected = showRunAfterAText(40000);
    // The first screen is styled as it is painted, then the rest comes in after the styles.
    box()->viewport()->repaint();
    QVERIFY(box()->arriving());
    box()->finishArrival();
    // A key at the start has the editor style again from there; what follows is skipped only
    // where it keeps its styles. The editor's own move to the end then has every line styled.
    QTest::keyClicks(box(), "y");
    editor().documentEnd();
    const long lines = editor().lineCount();
    for (long line = 0; line < lines - 1; line += 37) {
        QCOMPARE(stylesOfLine(editor(), line), ruleForLine(editor(), line));
    }
}

void TextArrivalTest::whatNeedsTheWholeTextTakesTheRestFirst_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("select all") << "Ctrl+A";
    QTest::newRow("to the end") << "Ctrl+End";
    QTest::newRow("select to the end") << "Ctrl+Shift+End";
    QTest::newRow("undo, then redo") << "Ctrl+Z";
    QTest::newRow("another text, then undo") << "another";
}

void TextArrivalTest::whatNeedsTheWholeTextTakesTheRestFirst() {
    QFETCH(QString, action);
    const std::string expected = showRunAfterAText(40000);
    QVERIFY(box()->arriving());
    const auto whole = static_cast<long>(expected.size());
    // Nothing here lets the event loop turn: the rest comes in with the action itself.
    if (action == QLatin1String("Ctrl+A")) {
        QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor().selectionStart(), 0L);
        QCOMPARE(editor().selectionEnd(), whole);
    } else if (action == QLatin1String("Ctrl+End")) {
        QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(editor().caret(), whole);
    } else if (action == QLatin1String("Ctrl+Shift+End")) {
        QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor().selectionEnd(), whole);
    } else if (action == QLatin1String("Ctrl+Z")) {
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(box()->sheetText(), "before\r\n");
        QTest::keyClick(box(), Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
    } else {
        QVERIFY(box()->setSheetText("another\r\n"));
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QVERIFY(!box()->arriving());
    QCOMPARE(box()->sheetText(), expected);
}

void TextArrivalTest::aScreenReaderGetsTheRunWhole() {
    // A reader is told of a new text once, so it gets the run in one piece.
    QAccessible::setActive(true);
    const std::string expected = showRunAfterAText(40000);
    QVERIFY(!box()->arriving());
    QCOMPARE(box()->sheetText(), expected);
}

void TextArrivalTest::aRestTheEditorCannotTakeBringsTheOldTextBack() {
    QSignalSpy refused(box(), &SheetView::runRefused);
    const std::string expected = showRunAfterAText(40000);
    QVERIFY(box()->arriving());
    {
        // The editor's line index grows as the rest's lines come in; it cannot.
        const AllocationLimit limit(64 * 1024);
        box()->finishArrival();
        QVERIFY(AllocationLimit::refusals() > 0);
    }
    QCOMPARE(refused.count(), 1);
    QVERIFY(!box()->arriving());
    QCOMPARE(box()->sheetText(), "before\r\n");
    // The box goes on as before: typing, and a run that fits.
    QTest::keyClicks(box(), "x");
    QCOMPARE(box()->sheetText(), "xbefore\r\n");
    QVERIFY(box()->showRun(runText(2)));
    QCOMPARE(box()->sheetText(), asString(runText(2)));
}

void TextArrivalTest::aTextTooLargeToKeepGoesBeforeTheRunIsMade_data() {
    QTest::addColumn<bool>("aRunStillArriving");
    QTest::addColumn<int>("overTheKeptSize");
    QTest::addColumn<bool>("roomForTheRun");
    QTest::addColumn<bool>("givenUp");

    QTest::newRow("too large to keep") << false << 2 << true << true;
    QTest::newRow("too large to keep, the rest still to come") << true << 2 << true << true;
    // Kept for undo, it stays until the run's text replaces it.
    QTest::newRow("small enough to keep") << false << 0 << true << false;
    // The run could still be refused: its text would be gone with nothing in its place.
    QTest::newRow("no memory for the run's largest text") << false << 2 << false << false;
}

void TextArrivalTest::aTextTooLargeToKeepGoesBeforeTheRunIsMade() {
    QFETCH(bool, aRunStillArriving);
    QFETCH(int, overTheKeptSize);
    QFETCH(bool, roomForTheRun);
    QFETCH(bool, givenUp);
    // About 120 bytes a line: just over (or at) the largest text kept for undo.
    const std::size_t shownBytes =
        SheetDocument::largestKeptText + static_cast<std::size_t>(overTheKeptSize);
    SheetWriter::Text shownText = runText(static_cast<int>(shownBytes / 120) + 1);
    shownText.resize(shownBytes);
    const std::string shown = asString(shownText);
    if (aRunStillArriving) {
        QVERIFY(box()->showRun(std::move(shownText)));
        QVERIFY(box()->arriving());
    } else {
        QVERIFY(box()->setSheetText(shown));
    }

    // The run is told of as it starts: up to 2 KiB a sheet.
    SheetWriter::Text run = runText(30);
    const std::size_t runBytes = 30 * 2048;
    {
        std::optional<AllocationLimit> limit;
        if (!roomForTheRun) {
            limit.emplace(runBytes);
        }
        box()->giveUpForRun(runBytes);
        QVERIFY(roomForTheRun || AllocationLimit::refusals() > 0);
    }
    QVERIFY(!box()->arriving() || !givenUp);
    QVERIFY(box()->sheetText() == (givenUp ? std::string() : shown));

    const std::string expected = asString(run);
    QVERIFY(box()->showRun(std::move(run)));
    QCOMPARE(box()->sheetText(), expected);
    // Undo brings back what the run replaced where it was kept, and never an empty box.
    QCOMPARE(box()->isUndoAvailable(), overTheKeptSize == 0);
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box()->sheetText() == (overTheKeptSize == 0 ? shown : expected));
}

QTEST_MAIN(TextArrivalTest)
#include "text_arrival_test.moc"
