/*
 * Checks textBackSentence against a table of rows, each giving whether the step was a redo, the
 * raw bytes that came back, the caret's line and the exact sentence expected. The rows show how
 * the sentence is chosen: no bytes give the empty-box sentence, name lines at a line's start are
 * counted as sheets, and any other text gives the earlier or later text.
 */
#include "ui/sheet_view/text_back_sentence.h"

#include <QTest>
#include <string>

using korvessa::ui::textBackSentence;

// What a screen reader hears when undo or redo brings a whole text back: the sheets it holds
// (each opens with its name line), an empty box, or another text, and the caret's line.
class TextBackSentenceTest : public QObject {
    Q_OBJECT
private slots:
    void saysWhatCameBack_data();
    void saysWhatCameBack();
};

void TextBackSentenceTest::saysWhatCameBack_data() {
    QTest::addColumn<bool>("redone");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<QString>("sentence");
    // The three-sheet row joins three copies of this sheet with the separator, so the count of 3
    // follows from its three name lines at line starts.
    const QByteArray sheet = "NAME: Ka Vo \r\nTYPE: Human pilot\r\nSEX: Male\r\n\r\nMOVE: 10";
    const QByteArray separator = "\r\n\r\n--------\r\n\r\n";
    QTest::newRow("cleared box back")
        << false << QByteArray() << 1 << "Undone: the text box is empty again.";
    QTest::newRow("cleared again")
        << true << QByteArray() << 1 << "Redone: the text box is empty again.";
    QTest::newRow("one sheet") << false << sheet << 1
                               << "Undone: 1 character sheet is back; the caret is on line 1.";
    QTest::newRow("three sheets")
        << true << sheet + separator + sheet + separator + sheet << 12
        << "Redone: 3 character sheets are back; the caret is on line 12.";
    // "NAME:" stands after "notes: " here rather than at the line's start, so no sheet is counted
    // and the sentence falls back to the earlier text.
    QTest::newRow("a name line inside a line is no sheet")
        << false << QByteArray("notes: NAME: Ka\r\nmore") << 2
        << "Undone: the earlier text is back; the caret is on line 2.";
    QTest::newRow("typed text") << true << QByteArray("my notes") << 1
                                << "Redone: the later text is back; the caret is on line 1.";
}

void TextBackSentenceTest::saysWhatCameBack() {
    QFETCH(bool, redone);
    QFETCH(QByteArray, text);
    QFETCH(int, caretLine);
    QFETCH(QString, sentence);
    // The bytes go in as a view of the array's own size, so the default QByteArray of the first
    // two rows is a view of length zero.
    QCOMPARE(textBackSentence(
                 redone, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                 caretLine),
             sentence);
}

QTEST_GUILESS_MAIN(TextBackSentenceTest)
#include "text_back_sentence_test.moc"
