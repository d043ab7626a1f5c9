/*
 * Tests CountBox, the box that holds a signed count, together with steppedCount and countReadsOne,
 * which read a count's text without a box. Most tests are data-driven: each _data function fills
 * QTest's table and the test of the same name fetches one row at a time. The accessibility tests
 * build a ShownBox, a shown window holding the box at its main-window size, and query its text
 * interface through answer(), which turns each reply into a short string that can be compared. The
 * rows fix the range -32768 to 32767, the whitespace count() trims, the font's shrinking to fit,
 * and how offsets, boundaries and character rectangles line up.
 */
#include "ui/app/application.h"
#include "ui/controls/count_box.h"

#include <QAccessible>
#include <QTest>
#include <string>

using korvessa::ui::CountBox;
using korvessa::ui::countReadsOne;
using korvessa::ui::steppedCount;

class CountBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsWithinTheRange_data();
    void stepsWithinTheRange();
    void readsOne_data();
    void readsOne();
    void countLeavesOutTheWhitespaceAround_data();
    void countLeavesOutTheWhitespaceAround();
    void showsTheWholeCount_data();
    void showsTheWholeCount();

    // What a screen reader gets from the box's text interface.
    void answersEveryBoundary_data();
    void answersEveryBoundary();
    void piecesMakeUpTheText_data();
    void piecesMakeUpTheText();
    void characterRectsAreWhereTheCaretGoes_data();
    void characterRectsAreWhereTheCaretGoes();
};

namespace {

// A count box in a window of its own, shown, with the text interface a screen reader uses.
struct ShownBox {
    QWidget window;
    // Declared after window so that window exists when this initializer passes its address; the
    // window, as parent, owns the box and deletes it.
    CountBox* box = new CountBox(QStringLiteral("1"), &window);

    explicit ShownBox(const QString& text) {
        box->setGeometry(32, 24, 33, 33); // its size in the main window
        window.show();
        box->setText(text);
    }

    // Each call asks Qt for the box's accessible interface afresh and returns its text interface,
    // the one a screen reader queries.
    QAccessibleTextInterface* reader() const {
        return QAccessible::queryAccessibleInterface(box)->textInterface();
    }
};

// One answer by boundary as "'piece' start-end", or "-" for no piece.
using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                    int*) const;
// start and end begin at -2 so that a call which leaves them unset is printed rather than read as
// "-", which needs both at -1 and an empty piece. For example textAtOffset(1, word) on "3" gives
// "'3' 0-1", and an empty piece at 0-0 prints "'' 0-0".
QString answer(const QAccessibleTextInterface* reader, Query query, int offset,
               QAccessible::TextBoundaryType kind) {
    int start = -2;
    int end = -2;
    const QString piece = (reader->*query)(offset, kind, &start, &end);
    if (start == -1 && end == -1 && piece.isEmpty()) {
        return QStringLiteral("-");
    }
    return QStringLiteral("'%1' %2-%3").arg(piece).arg(start).arg(end);
}

} // namespace

// Runs once before any test, after QTEST_MAIN has made the application object.
void CountBoxTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void CountBoxTest::stepsWithinTheRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("stepped");
    QTest::addColumn<QString>("result");

    QTest::newRow("one up") << "1" << 1 << true << "2";
    QTest::newRow("one down") << "1" << -1 << true << "0";
    QTest::newRow("below zero") << "0" << -1 << true << "-1";
    QTest::newRow("blanks and sign are read") << " +7 " << 1 << true << "8";
    QTest::newRow("top of the range") << "32766" << 1 << true << "32767";
    // At either end a step outward gives no value instead of wrapping; the range is that of a
    // signed 16-bit number, -32768 to 32767.
    QTest::newRow("past the top") << "32767" << 1 << false << "";
    QTest::newRow("bottom of the range") << "-32767" << -1 << true << "-32768";
    QTest::newRow("past the bottom") << "-32768" << -1 << false << "";
    QTest::newRow("back from the bottom") << "-32768" << 1 << true << "-32767";
    QTest::newRow("empty") << "" << 1 << false << "";
    QTest::newRow("letters") << "abc" << -1 << false << "";
    // Text outside the range is refused before any stepping, whichever way the step goes.
    QTest::newRow("too large to read") << "40000" << -1 << false << "";
    QTest::newRow("fraction") << "1.5" << 1 << false << "";
}

void CountBoxTest::stepsWithinTheRange() {
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(bool, stepped);
    QFETCH(QString, result);

    const auto next = steppedCount(text.toStdString(), step);
    // The value is read only when a row expects one, so result is left empty in the refused rows.
    QCOMPARE(next.has_value(), stepped);
    if (stepped) {
        QCOMPARE(QString::fromStdString(*next), result);
    }
}

void CountBoxTest::readsOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("one");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("with blanks") << " 1 " << true;
    QTest::newRow("with a sign") << "+1" << true;
    // Leading blanks, a plus sign and a leading zero still read as one; a minus sign or any other
    // digit does not.
    QTest::newRow("leading zero") << "01" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "one" << false;
}

void CountBoxTest::readsOne() {
    QFETCH(QString, text);
    QFETCH(bool, one);
    QCOMPARE(countReadsOne(text.toStdString()), one);
}

// The rows cover whitespace from several sources: a copied line's carriage return and newline,
// tabs, and the no-break, narrow no-break and ideographic spaces.
void CountBoxTest::countLeavesOutTheWhitespaceAround_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");

    QTest::newRow("plain") << "12"
                           << "12";
    QTest::newRow("blanks") << " 12 "
                            << "12";
    QTest::newRow("a copied line") << "12\r\n"
                                   << "12";
    QTest::newRow("no-break spaces") << "\u00a0-12\u00a0"
                                     << "-12";
    QTest::newRow("tabs") << "\t+12\t"
                          << "+12";
    QTest::newRow("narrow and ideographic spaces") << "\u202f12\u3000"
                                                   << "12";
    // Only whitespace at the ends goes: a no-break space between digits stays, so the count is not
    // "12".
    QTest::newRow("whitespace inside is kept") << "1\u00a02"
                                               << "1\u00a02";
    QTest::newRow("only whitespace") << " \t\n"
                                     << "";
}

void CountBoxTest::countLeavesOutTheWhitespaceAround() {
    QFETCH(QString, text);
    QFETCH(QString, count);
    // No parent and never shown: count() is checked on the text alone.
    const CountBox box(text, nullptr);
    QCOMPARE(QString::fromStdString(box.count()), count);
}

void CountBoxTest::showsTheWholeCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fullSize"); // shown at 13.5 point

    QTest::newRow("1") << "1" << true;
    QTest::newRow("99") << "99" << true;
    // Up to two characters, a sign included, keep the full size; from three on the font shrinks.
    QTest::newRow("100") << "100" << false;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("2000") << "2000" << false;
    QTest::newRow("32767") << "32767" << false;
    QTest::newRow("-32768") << "-32768" << false;
}

void CountBoxTest::showsTheWholeCount() {
    QFETCH(QString, text);
    QFETCH(bool, fullSize);

    // Built here rather than with ShownBox, which sets its text at once, so the test can wait for
    // exposure before setting the text.
    QWidget window;
    auto* box = new CountBox(QStringLiteral("1"), &window);
    box->setGeometry(32, 24, 33, 33); // its size in the main window
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setText(text);

    // The cursor moves from one end to the other across the whole width of the text; were
    // part of it out of view, the line would scroll and the way would be shorter.
    const auto wholeTextShown = [box] {
        // Each move is followed by repaint so the box has scrolled to the caret before its
        // rectangle is read; false moves the caret without selecting.
        box->home(false);
        box->repaint();
        const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        box->end(false);
        box->repaint();
        const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        return end - start >= qRound(QFontMetricsF(box->font()).horizontalAdvance(box->text()));
    };
    QVERIFY(wholeTextShown());
    QVERIFY(box->font().bold());
    const qreal size = box->font().pointSizeF();
    // Exact equality with 13.5 is how the rows tell the full size from a shrunk one.
    QCOMPARE(size == 13.5, fullSize);
    if (!fullSize) {
        // Shrunk no further than needed: half a point larger and it no longer fits.
        QFont larger = box->font();
        larger.setPointSizeF(size + 0.5);
        box->setFont(larger);
        QVERIFY2(!wholeTextShown(), qPrintable(QString::number(size)));
        // A short count brings the full size back.
        box->setText(QStringLiteral("7"));
        QCOMPARE(box->font().pointSizeF(), 13.5);
    }
}

void CountBoxTest::answersEveryBoundary_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The kinds are kept as int so the plain struct below can hold them; the test casts them back
    // to QAccessible::TextBoundaryType.
    constexpr int character = QAccessible::CharBoundary;
    constexpr int word = QAccessible::WordBoundary;
    constexpr int sentence = QAccessible::SentenceBoundary;
    constexpr int line = QAccessible::LineBoundary;
    constexpr int paragraph = QAccessible::ParagraphBoundary;
    // NoBoundary asks for the whole text as one piece.
    constexpr int whole = QAccessible::NoBoundary;
    // char16_t literals let a row hold a character beyond the basic plane, which takes two UTF-16
    // units, so offsets in those rows count units: the pair spans 1-3.
    const struct {
        const char* row;
        const char16_t* text;
        int kind;
        int offset;
        const char16_t* at;
        const char16_t* before;
        const char16_t* after;
    } rows[] {
        // At the end of the text, where Qt's own answers never return.
        {"word at the end", u"3", word, 1, u"'3' 0-1", u"-", u"-"},
        {"sentence at the end", u"3", sentence, 1, u"'3' 0-1", u"-", u"-"},
        {"line at the end", u"3", line, 1, u"'3' 0-1", u"-", u"-"},
        {"paragraph at the end", u"3", paragraph, 1, u"'3' 0-1", u"-", u"-"},
        {"whole text at the end", u"3", whole, 1, u"'3' 0-1", u"-", u"-"},
        {"character at the end", u"3", character, 1, u"-", u"'3' 0-1", u"-"},
        {"-1 is the end", u"3", character, -1, u"-", u"'3' 0-1", u"-"},
        {"word at the start", u"3", word, 0, u"'3' 0-1", u"-", u"-"},
        {"character at the start", u"3", character, 0, u"'3' 0-1", u"-", u"-"},
        // Beyond the text: nothing, at once.
        {"one past the end", u"3", word, 2, u"-", u"-", u"-"},
        {"far past the end", u"3", sentence, 2147483647, u"-", u"-", u"-"},
        {"before the start", u"3", character, -2, u"-", u"-", u"-"},
        {"empty text", u"", word, 0, u"-", u"-", u"-"},
        {"empty text, character", u"", character, 0, u"-", u"-", u"-"},
        // A word takes the blanks after it; whatever comes before the first word is a piece.
        {"first word", u"12 ab", word, 0, u"'12 ' 0-3", u"-", u"'ab' 3-5"},
        {"blank after a word", u"12 ab", word, 2, u"'12 ' 0-3", u"-", u"'ab' 3-5"},
        {"last word", u"12 ab", word, 4, u"'ab' 3-5", u"'12 ' 0-3", u"-"},
        {"last word at the end", u"12 ab", word, 5, u"'ab' 3-5", u"'12 ' 0-3", u"-"},
        {"sign before the number", u"-7", word, 0, u"'-' 0-1", u"-", u"'7' 1-2"},
        {"number after the sign", u"-7", word, 2, u"'7' 1-2", u"'-' 0-1", u"-"},
        {"character between", u"12 ab", character, 2, u"' ' 2-3", u"'2' 1-2", u"'a' 3-4"},
        {"one sentence", u"12 ab", sentence, 3, u"'12 ab' 0-5", u"-", u"-"},
        // A character beyond the basic plane is one character, from either half.
        {"surrogate pair",
         u"1\U0001F600"
         "2",
         character, 1, u"'\U0001F600' 1-3", u"'1' 0-1", u"'2' 3-4"},
        {"second half of a pair",
         u"1\U0001F600"
         "2",
         character, 2, u"'\U0001F600' 1-3", u"'1' 0-1", u"'2' 3-4"},
        {"after a pair",
         u"1\U0001F600"
         "2",
         character, 3, u"'2' 3-4", u"'\U0001F600' 1-3", u"-"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.row) << QString::fromUtf16(row.text) << row.kind << row.offset
                               << QString::fromUtf16(row.at) << QString::fromUtf16(row.before)
                               << QString::fromUtf16(row.after);
    }
}

void CountBoxTest::answersEveryBoundary() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, offset);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);

    // The box is built and shown afresh for each row, so nothing carries over between rows.
    const ShownBox shown(text);
    const auto* reader = shown.reader();
    const auto boundary = static_cast<QAccessible::TextBoundaryType>(kind);
    QCOMPARE(answer(reader, &QAccessibleTextInterface::textAtOffset, offset, boundary), at);
    QCOMPARE(answer(reader, &QAccessibleTextInterface::textBeforeOffset, offset, boundary), before);
    QCOMPARE(answer(reader, &QAccessibleTextInterface::textAfterOffset, offset, boundary), after);
}

void CountBoxTest::piecesMakeUpTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("count") << "32767";
    QTest::newRow("blanks around") << " 12 ";
    QTest::newRow("words and signs") << "+1 two, -3!";
    QTest::newRow("pair") << "7\U0001F600";
}

void CountBoxTest::piecesMakeUpTheText() {
    QFETCH(QString, text);

    // Stepping from piece to piece, by "at" and by "after", visits the whole text once, in
    // order, for every kind of boundary; from the end, "before" steps back to the start.
    const ShownBox shown(text);
    const auto* reader = shown.reader();
    const int length = static_cast<int>(text.size());
    for (const auto kind :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
        QString byAt;
        QString byAfter;
        // start and end hold each answer's bounds; end becomes the next offset, so the pieces must
        // follow one another with no gap.
        int start = 0;
        int end = 0;
        for (int offset = 0; offset < length; offset = end) {
            byAt += reader->textAtOffset(offset, kind, &start, &end);
            // Each piece reached this way must start exactly at the offset asked for: "12 ab" by
            // word gives '12 ' at 0, then 'ab' at 3.
            QCOMPARE(start, offset);
        }
        // The "after" walk starts from the piece at 0 and asks for the piece after each start
        // returned, stopping at the first empty reply.
        byAfter = reader->textAtOffset(0, kind, &start, &end);
        for (int offset = 0; offset < length;) {
            const QString next = reader->textAfterOffset(offset, kind, &start, &end);
            if (next.isEmpty()) {
                break;
            }
            byAfter += next;
            offset = start;
        }
        QString byBefore;
        // Walks back from the end, each step moving to the start of the piece just read, until an
        // empty reply or offset 0.
        for (int offset = length; offset > 0; offset = start) {
            const QString previous = reader->textBeforeOffset(offset, kind, &start, &end);
            // With characters, "before" at the end already gives the last character, as the
            // "character at the end" row shows; for the other kinds it skips the piece at the end.
            if (kind != QAccessible::CharBoundary && offset == length) {
                // The last piece is the one at the end; "before" starts from it.
                byBefore = reader->textAtOffset(offset, kind, &start, &end);
                // continue sets offset to that piece's start, from which "before" gives the piece
                // ahead of it.
                continue;
            }
            if (previous.isEmpty()) {
                break;
            }
            byBefore.prepend(previous);
        }
        // All three walks must give back the text exactly, so any of them missing or repeating a
        // piece fails.
        QCOMPARE(byAt, text);
        QCOMPARE(byAfter, text);
        QCOMPARE(byBefore, text);
    }
}

void CountBoxTest::characterRectsAreWhereTheCaretGoes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << "1";
    QTest::newRow("-12") << "-12";
    QTest::newRow("shrunk to fit") << "-32768";
}

void CountBoxTest::characterRectsAreWhereTheCaretGoes() {
    QFETCH(QString, text);

    // Each character's rectangle starts where the caret stands before it, and the one after
    // the last character where the caret stands at the end (within the two pixels that
    // rounding and the caret's own width leave); beyond the text there is none.
    ShownBox shown(text);
    // Mapping from the screen and the caret's position need the window's real geometry, so the
    // test waits until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const auto* reader = shown.reader();
    CountBox* box = shown.box;
    const int length = static_cast<int>(text.size());
    for (int offset = 0; offset <= length; ++offset) {
        box->setCursorPosition(offset);
        // The centre of the caret's rectangle is taken as where the caret stands.
        const int caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const QRect rect = reader->characterRect(offset);
        // characterRect answers in screen coordinates; mapping back into the box makes it
        // comparable with the caret.
        const int left = box->mapFromGlobal(rect.topLeft()).x();
        QVERIFY2(
            std::abs(left - caret) <= 2,
            qPrintable(QStringLiteral("offset %1: %2, caret %3").arg(offset).arg(left).arg(caret)));
        // Even the rectangle after the last character, where offset equals the length, must be at
        // least a pixel wide.
        QVERIFY(rect.width() >= 1);
        if (offset < length) {
            // As wide as the caret's step over the character.
            box->setCursorPosition(offset + 1);
            const int next = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            QVERIFY2(std::abs(rect.width() - (next - caret)) <= 1,
                     qPrintable(QStringLiteral("offset %1: width %2, step %3")
                                    .arg(offset)
                                    .arg(rect.width())
                                    .arg(next - caret)));
        }
    }
    // Unlike the text queries, where -1 means the end, characterRect gives a null rectangle for
    // -1, as for any offset beyond the end.
    for (const int beyond : {-1, length + 1, 2147483647}) {
        QVERIFY(reader->characterRect(beyond).isNull());
    }
}

// QTEST_MAIN makes the application object that initTestCase then configures.
QTEST_MAIN(CountBoxTest)
#include "count_box_test.moc"
