#include "engine/sheet_writer.h"
#include "tests/allocation_limit.h"
#include "ui/app/application.h"
#include "ui/controls/count_box.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/sheet_view/text_events.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using korvessa::SheetWriter;
using korvessa::ui::CountBox;
using korvessa::ui::SheetDocument;
using korvessa::ui::SheetView;
using korvessa::ui::TextEvents;

namespace {

// What the box told a screen reader, as Qt hands it to the platform's bridge.
struct Told {
    QAccessible::Event type;
    int position; // the change's offset, or the caret's
    QString text; // inserted or removed
};

std::vector<Told> told;

void record(QAccessibleEvent* event) {
    if (qobject_cast<SheetView*>(event->object()) == nullptr) {
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        told.push_back({event->type(), inserted->changePosition(), inserted->textInserted()});
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        told.push_back({event->type(), removed->changePosition(), removed->textRemoved()});
        break;
    }
    case QAccessible::TextCaretMoved:
        told.push_back(
            {event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), {}});
        break;
    case QAccessible::TextSelectionChanged: {
        auto* selected = static_cast<QAccessibleTextSelectionEvent*>(event);
        told.push_back(
            {event->type(), selected->selectionStart(), QString::number(selected->selectionEnd())});
        break;
    }
    default:
        break;
    }
}

std::vector<Told> toldOf(QAccessible::Event type) {
    std::vector<Told> found;
    for (const auto& event : told) {
        if (event.type == type) {
            found.push_back(event);
        }
    }
    return found;
}

// Two acute accents, each two bytes in UTF-8 and one UTF-16 unit, so that byte positions and
// offsets differ from the first line on.
const char* const sheet = "Twi\xC2\xB4lek CHARACTER POINTS: 20\r\n"
                          "He said: ver. 1.2 is out. Yes! Go\xC2\xB4n?  no.\r\n"
                          "\r\n"
                          "Swimming 7D+1";

} // namespace

// What a screen reader reads of the output box and the count box, and what they tell it.
class SheetViewAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attributeRunsHoldTheOffsetAskedAbout();
    void textByBoundary_data();
    void textByBoundary();
    void everyCharacterReachesTheReader_data();
    void everyCharacterReachesTheReader();
    void offsetsBeyondTheTextStandForItsEnd();
    void aReadShortOfMemoryIsAnsweredInPart();
    void linesAreTheRowsOnTheScreen();
    void everyChangeIsTold();
    void aLargeInsertionCarriesItsHeadWholeLines();
    void aTextGivenUpForARunIsToldGoneOnce();
    void caretAndSelectionAreToldOnlyWhenTheyMove();
    void nothingIsToldWhileNoScreenReaderListens();

private:
    QAccessibleTextInterface* text() const;

    std::unique_ptr<SheetView> box;
};

void SheetViewAccessibleTest::initTestCase() {
    korvessa::ui::configureApplication();
    TextEvents::sink = &record;
}

void SheetViewAccessibleTest::init() {
    box = std::make_unique<SheetView>(nullptr);
    box->resize(300, 200);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY(box->setSheetText(sheet));
    QAccessible::setActive(true);
    QCoreApplication::processEvents();
    told.clear();
}

void SheetViewAccessibleTest::cleanup() {
    QAccessible::setActive(false);
    box.reset();
    told.clear();
}

QAccessibleTextInterface* SheetViewAccessibleTest::text() const {
    return QAccessible::queryAccessibleInterface(box.get())->textInterface();
}

void SheetViewAccessibleTest::attributeRunsHoldTheOffsetAskedAbout() {
    CountBox count(QStringLiteral("32767"), nullptr);
    for (QAccessibleTextInterface* asked :
         {text(), QAccessible::queryAccessibleInterface(&count)->textInterface()}) {
        const int characters = asked->characterCount();
        for (const int offset : {0, 1, characters / 2, characters - 1}) {
            int start = -1;
            int end = -1;
            asked->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end, qPrintable(QString::number(offset)));
            QCOMPARE(start, 0);
            QCOMPARE(end, characters);
        }
    }
    QVERIFY(QAccessible::queryAccessibleInterface(&count)->editableTextInterface() != nullptr);
    QVERIFY(!QAccessible::queryAccessibleInterface(&count)->state().multiLine);
    QVERIFY(QAccessible::queryAccessibleInterface(box.get())->editableTextInterface() != nullptr);
}

void SheetViewAccessibleTest::textByBoundary_data() {
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("where"); // at, before or after the offset
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");

    const int line2 = 30;
    const auto row = [](const char* name, QAccessible::TextBoundaryType type, const char* where,
                        int offset, const QString& expected, int start) {
        QTest::newRow(name) << int(type) << QString::fromLatin1(where) << offset << expected
                            << start;
    };
    row("char", QAccessible::CharBoundary, "at", 3, QStringLiteral("\u00B4"), 3);
    row("char after", QAccessible::CharBoundary, "after", 3, QStringLiteral("l"), 4);
    row("char before", QAccessible::CharBoundary, "before", 3, QStringLiteral("i"), 2);
    row("line break is one char", QAccessible::CharBoundary, "at", 28, QStringLiteral("\r\n"), 28);
    // A word runs on to the next word or its line's end, as GTK gives words (but for the line):
    // blanks, marks and the line break after it belong to it; a blank line is a word of its own.
    row("word with an accent", QAccessible::WordBoundary, "at", 5, QStringLiteral("Twi\u00B4lek "),
        0);
    row("between words", QAccessible::WordBoundary, "at", 24, QStringLiteral("POINTS: "), 18);
    row("last digit of a number", QAccessible::WordBoundary, "at", 27, QStringLiteral("20\r\n"),
        26);
    row("word after", QAccessible::WordBoundary, "after", 0, QStringLiteral("CHARACTER "), 8);
    row("word before", QAccessible::WordBoundary, "before", 9, QStringLiteral("Twi\u00B4lek "), 0);
    row("blank line", QAccessible::WordBoundary, "at", 74, QStringLiteral("\r\n"), 73);
    row("word after a blank line", QAccessible::WordBoundary, "after", 74,
        QStringLiteral("Swimming "), 75);
    row("word before a blank line", QAccessible::WordBoundary, "before", 73,
        QStringLiteral("no.\r\n"), 68);
    row("marks inside a number", QAccessible::WordBoundary, "at", 85, QStringLiteral("7D+"), 84);
    row("sentence with a version", QAccessible::SentenceBoundary, "at", line2 + 12,
        QStringLiteral("He said: ver. 1.2 is out. "), line2);
    row("sentence after", QAccessible::SentenceBoundary, "after", line2, QStringLiteral("Yes! "),
        line2 + 26);
    row("sentence to the line's end", QAccessible::SentenceBoundary, "at", line2 + 33,
        QStringLiteral("Go\u00B4n?  no.\r\n"), line2 + 31);
    row("paragraph", QAccessible::ParagraphBoundary, "at", 2,
        QStringLiteral("Twi\u00B4lek CHARACTER POINTS: 20\r\n"), 0);
    row("empty paragraph", QAccessible::ParagraphBoundary, "after", 40, QStringLiteral("\r\n"), 73);
    row("last paragraph", QAccessible::ParagraphBoundary, "after", 74,
        QStringLiteral("Swimming 7D+1"), 75);
    row("paragraph before", QAccessible::ParagraphBoundary, "before", 75, QStringLiteral("\r\n"),
        73);
    row("last word at the end", QAccessible::WordBoundary, "at", 88, QStringLiteral("1"), 87);
    row("nothing after the end", QAccessible::WordBoundary, "after", 87, QString(), -1);
    row("nothing before the start", QAccessible::LineBoundary, "before", 0, QString(), -1);
    row("whole text", QAccessible::NoBoundary, "at", 7, QString::fromUtf8(sheet), 0);
}

void SheetViewAccessibleTest::textByBoundary() {
    QFETCH(int, boundary);
    QFETCH(QString, where);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, start);

    const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
    int from = -2;
    int to = -2;
    QString found;
    if (where == QLatin1String("at")) {
        found = text()->textAtOffset(offset, type, &from, &to);
    } else if (where == QLatin1String("before")) {
        found = text()->textBeforeOffset(offset, type, &from, &to);
    } else {
        found = text()->textAfterOffset(offset, type, &from, &to);
    }
    QCOMPARE(found, expected);
    QCOMPARE(from, start);
    QCOMPARE(to, expected.isNull() ? -1 : start + int(expected.size()));
    if (!expected.isNull()) {
        QCOMPARE(text()->text(from, to), expected);
    }
}

void SheetViewAccessibleTest::everyCharacterReachesTheReader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* name, std::string_view bytes, const QString& expected) {
        QTest::newRow(name) << QByteArray(bytes.data(), qsizetype(bytes.size())) << expected;
    };
    using namespace std::string_view_literals;
    row("NUL inside a line", "abc\0def-after-nul"sv, QStringLiteral("abc\u2400def-after-nul"));
    row("NUL around a line break", "\0x\0\r\n\0y"sv, QStringLiteral("\u2400x\u2400\r\n\u2400y"));
    row("NUL after a long ASCII run", "0123456789abcdef\0ghijklmnopqrstu"sv,
        QStringLiteral("0123456789abcdef\u2400ghijklmnopqrstu"));
    row("beyond the BMP", "d6 \xF0\x9F\x8E\xB2 Twi\xC2\xB4lek"sv,
        QStringLiteral("d6 \U0001F3B2 Twi\u00B4lek"));
    // Bytes that are no UTF-8, and noncharacters: one stand-in for each byte the editor counts
    // as a character.
    row("noncharacters", "a\xEF\xBF\xBE\xEF\xB7\x90"sv,
        QStringLiteral("a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"));
    row("stray bytes",
        "a\xFF\x80"
        "b\xC0\xAF"sv,
        QStringLiteral("a\uFFFD\uFFFDb\uFFFD\uFFFD"));
    row("cut short", "x\xE2\x82\r\n\xF0\x9F"sv, QStringLiteral("x\uFFFD\uFFFD\r\n\uFFFD\uFFFD"));
    row("surrogate", "\xED\xA0\x80!"sv, QStringLiteral("\uFFFD\uFFFD\uFFFD!"));
    row("beyond Unicode", "\xF4\x90\x80\x80"sv, QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD"));
    row("beyond Unicode ending in FFFF", "\xF4\x9F\xBF\xBF."sv,
        QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD."));
}

void SheetViewAccessibleTest::everyCharacterReachesTheReader() {
    // Whatever the box holds, the reader gets as many units as the count says, in every read,
    // and a string the bus can carry (no NUL, no lone surrogate).
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QVERIFY(box->setSheetText(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    QCoreApplication::processEvents();
    QCOMPARE(toldOf(QAccessible::TextInserted).back().text, expected);
    QCOMPARE(text()->characterCount(), int(expected.size()));
    QCOMPARE(text()->text(0, -1), expected);
    QCOMPARE(QAccessible::queryAccessibleInterface(box.get())->text(QAccessible::Value), expected);
    QString characters;
    QString lines;
    for (int offset = 0; offset < expected.size();) {
        int start = -1;
        int end = -1;
        characters += text()->textAtOffset(offset, QAccessible::CharBoundary, &start, &end);
        QCOMPARE(start, offset);
        offset = end;
    }
    for (int offset = 0; offset < expected.size();) {
        int start = -1;
        int end = -1;
        lines += text()->textAtOffset(offset, QAccessible::ParagraphBoundary, &start, &end);
        offset = end;
    }
    QCOMPARE(characters, expected);
    QCOMPARE(lines, expected);
    QCOMPARE(QString::fromUtf8(expected.toUtf8()), expected);
}

void SheetViewAccessibleTest::offsetsBeyondTheTextStandForItsEnd() {
    const QString whole = QString::fromUtf8(sheet);
    const int count = text()->characterCount();
    QCOMPARE(count, int(whole.size()));
    struct Range {
        int start;
        int end;
        QString expected;
    };
    const Range ranges[] {
        {0, count + 1, whole},
        {0, INT_MAX, whole},
        {0, -1, whole},
        {count - 5, count + 1, whole.right(5)},
        {-7, 4, whole.left(4)},
        {count + 1, count + 9, QString()},
        {count + 1, count, QString()},
        {5, 2, QString()},
    };
    for (const auto& range : ranges) {
        QCOMPARE(text()->text(range.start, range.end), range.expected);
    }

    const std::pair<int, int> carets[] {{count + 100, count}, {INT_MAX, count}, {-3, 0}};
    for (const auto& [asked, expected] : carets) {
        text()->setCursorPosition(asked);
        QCOMPARE(text()->cursorPosition(), expected);
    }
    text()->setSelection(0, count - 5, count + 100);
    int start = -1;
    int end = -1;
    text()->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(count - 5, count));

    // A rectangle only for a character of the text; beyond it, nothing to measure.
    QVERIFY(!text()->characterRect(count - 1).isEmpty());
    for (const int offset : {-1, count, count + 1, INT_MAX}) {
        QVERIFY2(text()->characterRect(offset).isNull(), qPrintable(QString::number(offset)));
    }
    QCOMPARE(text()->text(0, -1), whole);
}

void SheetViewAccessibleTest::aReadShortOfMemoryIsAnsweredInPart() {
    // 2 MiB of 64-byte lines. An answer that cannot be carried to the bus in the memory there is
    // is cut in halves, at a line's start, until it can; the text stays as it was.
    std::string run;
    while (run.size() < std::size_t {1} << 21) {
        std::string line = "Line " + std::to_string(run.size() / 64) + " of a long run";
        line.resize(62, '.');
        run += line + "\r\n";
    }
    QVERIFY(box->setSheetText(run));
    const QString whole = QString::fromLatin1(run);
    const std::pair<std::size_t, qsizetype> limits[] {
        {std::size_t {15} << 20, whole.size()},
        {std::size_t {8} << 20, qsizetype {1} << 20},
        {std::size_t {4} << 20, qsizetype {1} << 19},
    };
    for (const auto& [limit, expected] : limits) {
        korvessa::test::AllocationLimit shortage(limit);
        QCOMPARE(text()->text(0, -1), whole.left(expected));
        QCOMPARE(text()->characterCount(), int(whole.size()));
    }
    QCOMPARE(text()->text(0, -1), whole);
}

void SheetViewAccessibleTest::linesAreTheRowsOnTheScreen() {
    // A long line in a narrow box: each row is read once, the rows make up the line, and the
    // caret going down by a row lands in the next row read.
    std::string line;
    for (int word = 0; word < 40; ++word) {
        line += "Blaster\xC2\xB4" + std::to_string(word) + " ";
    }
    QVERIFY(box->setSheetText(line + "\r\nnext"));
    box->resize(200, 300);
    QCoreApplication::processEvents();
    const auto editor = box->editorCalls();
    QTRY_VERIFY(editor.wrapCount(0) > 3);

    QString joined;
    int offset = 0;
    int rows = 0;
    for (;;) {
        int start = -1;
        int end = -1;
        const QString row = text()->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, offset);
        joined += row;
        ++rows;
        int nextStart = -1;
        int nextEnd = -1;
        const QString next =
            text()->textAfterOffset(offset, QAccessible::LineBoundary, &nextStart, &nextEnd);
        if (row.endsWith(QLatin1String("\r\n"))) {
            QCOMPARE(next, QStringLiteral("next"));
            break;
        }
        QCOMPARE(nextStart, end);
        offset = end;
    }
    QCOMPARE(joined, QString::fromUtf8(line + "\r\n"));
    QCOMPARE(rows, int(editor.wrapCount(0)));
}

void SheetViewAccessibleTest::everyChangeIsTold() {
    // Typing after the accent: offsets count UTF-16 units, not bytes.
    text()->setCursorPosition(7);
    QTest::keyClicks(box.get(), QStringLiteral("ab"));
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00B4x"));
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();

    std::vector<Told> changes;
    for (const auto& event : told) {
        if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextRemoved) {
            changes.push_back(event);
        }
    }
    const std::vector<Told> expected {
        {QAccessible::TextInserted, 7, QStringLiteral("a")},
        {QAccessible::TextInserted, 8, QStringLiteral("b")},
        {QAccessible::TextRemoved, 8, QStringLiteral("b")},
        {QAccessible::TextInserted, 8, QStringLiteral("\u00B4x")},
        {QAccessible::TextRemoved, 8, QStringLiteral("\u00B4x")},
    };
    QCOMPARE(changes.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        QCOMPARE(int(changes[index].type), int(expected[index].type));
        QCOMPARE(changes[index].position, expected[index].position);
        QCOMPARE(changes[index].text, expected[index].text);
    }

    // A new run and "Clear text": the old text goes, the new one comes.
    const QString before = text()->text(0, text()->characterCount());
    told.clear();
    QVERIFY(box->setSheetText("one\r\ntwo"));
    QVERIFY(box->setSheetText(""));
    QCoreApplication::processEvents();
    const auto removed = toldOf(QAccessible::TextRemoved);
    const auto inserted = toldOf(QAccessible::TextInserted);
    QCOMPARE(removed.size(), std::size_t {2});
    QCOMPARE(inserted.size(), std::size_t {1});
    QCOMPARE(removed[0].text, before);
    QCOMPARE(inserted[0].position, 0);
    QCOMPARE(inserted[0].text, QStringLiteral("one\r\ntwo"));
    QCOMPARE(removed[1].text, QStringLiteral("one\r\ntwo"));
}

void SheetViewAccessibleTest::aLargeInsertionCarriesItsHeadWholeLines() {
    std::string run;
    const std::string line = "Dodge 4D\xC2\xBD and more text to fill a line of a sheet\r\n";
    while (run.size() < 3 * TextEvents::carriedBytes) {
        run += line;
    }
    QVERIFY(box->setSheetText(run));
    QCoreApplication::processEvents();
    const auto inserted = toldOf(QAccessible::TextInserted);
    QCOMPARE(inserted.size(), std::size_t {1});
    const QByteArray carried = inserted[0].text.toUtf8();
    QVERIFY(carried.size() <= TextEvents::carriedBytes);
    QVERIFY(carried.size() > TextEvents::carriedBytes - int(line.size()));
    QVERIFY(carried.endsWith("\r\n"));
    QVERIFY(run.starts_with(carried.toStdString()));
}

void SheetViewAccessibleTest::aTextGivenUpForARunIsToldGoneOnce() {
    // Too large to be kept for undo, the text goes as a run starts; the reader hears it go, then
    // the run's text come, as when the run's text replaced it, and nothing of the empty box
    // between the two.
    const std::string line = "Dodge 4D\xC2\xBD and more text to fill a line of a sheet\r\n";
    std::string large;
    while (large.size() <= SheetDocument::largestKeptText) {
        large += line;
    }
    QVERIFY(box->setSheetText(large));
    QCoreApplication::processEvents();
    told.clear();

    box->giveUpForRun(2048);
    QCOMPARE(box->sheetText(), "");
    QVERIFY(box->showRun(SheetWriter::Text("one\r\ntwo")));
    QCoreApplication::processEvents();
    std::vector<Told> changes;
    for (const auto& event : told) {
        if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextRemoved) {
            changes.push_back(event);
        }
    }
    QCOMPARE(changes.size(), std::size_t {2});
    QCOMPARE(int(changes[0].type), int(QAccessible::TextRemoved));
    QCOMPARE(changes[0].position, 0);
    QVERIFY(!changes[0].text.isEmpty());
    QVERIFY(large.starts_with(changes[0].text.toStdString()));
    QCOMPARE(int(changes[1].type), int(QAccessible::TextInserted));
    QCOMPARE(changes[1].position, 0);
    QCOMPARE(changes[1].text, QStringLiteral("one\r\ntwo"));
}

void SheetViewAccessibleTest::caretAndSelectionAreToldOnlyWhenTheyMove() {
    std::string run;
    for (int line = 0; line < 300; ++line) {
        run += "Line " + std::to_string(line) + "\r\n";
    }
    QVERIFY(box->setSheetText(run));
    QCoreApplication::processEvents();
    told.clear();

    // Scrolling moves neither.
    for (const int value : {40, 120, 10}) {
        box->verticalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
    }
    QVERIFY(toldOf(QAccessible::TextCaretMoved).empty());
    QVERIFY(toldOf(QAccessible::TextSelectionChanged).empty());

    QTest::keyClick(box.get(), Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(toldOf(QAccessible::TextCaretMoved).size(), std::size_t {1});
    QCOMPARE(toldOf(QAccessible::TextCaretMoved)[0].position, text()->cursorPosition());
    const int caret = text()->cursorPosition();

    // A selection is told as it grows and once when it goes; scrolling with it does not.
    told.clear();
    QTest::keyClick(box.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    box->verticalScrollBar()->setValue(90);
    QCoreApplication::processEvents();
    QTest::keyClick(box.get(), Qt::Key_Left);
    QCoreApplication::processEvents();
    const auto selections = toldOf(QAccessible::TextSelectionChanged);
    QCOMPARE(selections.size(), std::size_t {2});
    QCOMPARE(selections[0].position, caret);
    QCOMPARE(selections[0].text, QString::number(caret + 1));
    QCOMPARE(toldOf(QAccessible::TextCaretMoved).size(), std::size_t {2});

    // Select all leaves the caret at the start, as the editor's own command and GTK's text
    // views do: from the start it is one selection change and no caret move. A screen reader
    // takes a caret move within a selection for a second change and fetches the whole
    // selection again, which on a large run holds it up for a minute.
    QTest::keyClick(box.get(), Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    told.clear();
    // It is told as the key is taken, not at the next paint, so that it reaches the reader
    // ahead of the key's release: Orca takes a selection that follows a release without Ctrl
    // for one made by hand and reads all of it aloud.
    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(toldOf(QAccessible::TextSelectionChanged).size(), std::size_t {1});
    QCoreApplication::processEvents();
    const auto all = toldOf(QAccessible::TextSelectionChanged);
    QCOMPARE(all.size(), std::size_t {1});
    QCOMPARE(all[0].position, 0);
    QCOMPARE(all[0].text, QString::number(text()->characterCount()));
    QVERIFY(toldOf(QAccessible::TextCaretMoved).empty());
    QCOMPARE(text()->cursorPosition(), 0);
    QCOMPARE(box->selectedBytes().toStdString(), run);
}

void SheetViewAccessibleTest::nothingIsToldWhileNoScreenReaderListens() {
    QAccessible::setActive(false);
    QTest::keyClicks(box.get(), QStringLiteral("abc"));
    QVERIFY(box->setSheetText("one"));
    QTest::keyClick(box.get(), Qt::Key_End);
    QCoreApplication::processEvents();
    QVERIFY(told.empty());
}

QTEST_MAIN(SheetViewAccessibleTest)
#include "sheet_view_accessible_test.moc"
