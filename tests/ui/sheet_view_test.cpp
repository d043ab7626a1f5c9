#include "engine/random_source.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using korvessa::SystemRandomSource;
using korvessa::test::fixedClock;
using korvessa::ui::Form1;
using korvessa::ui::SheetView;
using Base = QsciScintillaBase;

namespace {

// A little of everything a sheet holds: CR LF, the acute accent of "Twi´lek", the one-half of
// a dice code, runs of blanks, the separator line, and a stretch without blanks made of
// two-byte characters.
const std::string sample = "NAME: Ka Vo\r\nTYPE: Twi\xC2\xB4lek pilot\r\nBlaster 4D\xC2\xBD  "
                           "Dodge\r\n\r\n" +
                           std::string(77, '-') + "\r\nx" +
                           []() {
                               std::string halves;
                               for (int half = 0; half < 20; ++half) {
                                   halves += "\xC2\xBD";
                               }
                               return halves;
                           }() +
                           "\r\n";

double channel(int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// The contrast ratio between two colours, from 1 (the same) to 21 (black on white).
double contrast(const QColor& one, const QColor& other) {
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// The most frequent colour of an image, and the one that differs most from it.
std::pair<QColor, QColor> backgroundAndForeground(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const QColor background(std::ranges::max_element(counts, {}, [](const auto& entry) {
                                return entry.second;
                            })->first);
    QColor foreground = background;
    for (const auto& [rgb, count] : counts) {
        if (contrast(QColor(rgb), background) > contrast(foreground, background)) {
            foreground = QColor(rgb);
        }
    }
    return {background, foreground};
}

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

} // namespace

class SheetViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stylingKeepsTheTextAndSplitsItAtWords();
    void copyHandsOverTheExactBytes();
    void selectionSharesTheLastCopyWhileTheTextIsUnchanged();
    void tabLeavesTheBoxAndCtrlTabTypesATab();
    void ctrlEndShowsTheEnd();
    void caretKeysAfterCtrlEndLeaveTheWrappingForLater();
    void scrollBarStaysAfterGenerateAndClear();
    void separatorFitsOneLine();
    void screenReadersGetTextCaretAndSelection();
    void colourAndFocusReadableInAnyPalette_data();
    void colourAndFocusReadableInAnyPalette();

private:
    void open();
    void generate(const QString& count);
    SheetView* box() const;

    std::unique_ptr<SystemRandomSource> random;
    std::unique_ptr<Form1> window;
};

void SheetViewTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void SheetViewTest::init() {
    random = std::make_unique<SystemRandomSource>(42, &fixedClock);
}

void SheetViewTest::open() {
    window = std::make_unique<Form1>(*random);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void SheetViewTest::cleanup() {
    window.reset();
    random.reset();
    QApplication::setPalette(QPalette());
    QGuiApplication::clipboard()->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SheetView* SheetViewTest::box() const {
    return window->findChild<SheetView*>(QStringLiteral("Text"));
}

void SheetViewTest::generate(const QString& count) {
    auto* countBox = window->findChild<QLineEdit*>(QStringLiteral("numberofcharacters"));
    countBox->setText(count);
    window->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
    QCoreApplication::processEvents();
}

void SheetViewTest::stylingKeepsTheTextAndSplitsItAtWords() {
    open();
    QVERIFY(box()->setSheetText(sample));
    box()->SendScintilla(Base::SCI_COLOURISE, 0UL, -1L);
    QCOMPARE(box()->sheetText(), sample);
    QCOMPARE(box()->SendScintilla(Base::SCI_GETENDSTYLED), static_cast<long>(sample.size()));

    // Each word start switches between the two look-alike styles, and each line starts afresh;
    // blanks keep the style of the word before them; long stretches switch every 24 bytes but
    // never inside a character.
    std::string styles;
    for (std::size_t at = 0; at < sample.size(); ++at) {
        styles += static_cast<char>(
            '0' + box()->SendScintilla(Base::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
    }
    struct Case {
        const char* text;
        const char* styles;
    };
    // Words: "NAME: " "Ka " "Vo", then "TYPE: " "Twi´lek " "pilot", then "Blaster " "4D½  "
    // "Dodge", then a blank line.
    const Case lines[] {
        {"NAME: Ka Vo\r\n", "1111110001111"},
        {"TYPE: Twi\xC2\xB4lek pilot\r\n", "1111110000000001111111"},
        {"Blaster 4D\xC2\xBD  Dodge\r\n", "111111110000001111111"},
        {"\r\n", "00"},
    };
    std::size_t at = 0;
    for (const auto& [text, expected] : lines) {
        QCOMPARE(sample.substr(at, std::strlen(text)), std::string(text));
        QCOMPARE(styles.substr(at, std::strlen(expected)), std::string(expected));
        at += std::strlen(text);
    }
    QCOMPARE(styles.substr(at, 79), std::string(24, '1') + std::string(24, '0') +
                                        std::string(24, '1') + std::string(7, '0'));
    // The 25th byte of "x½½½…" is the second byte of a "½", so the switch waits one byte.
    QCOMPARE(styles.substr(at + 79, 43), std::string(25, '1') + std::string(18, '0'));
}

void SheetViewTest::copyHandsOverTheExactBytes() {
    open();
    QVERIFY(box()->setSheetText(sample));
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->data(QStringLiteral("text/plain")).toStdString(), sample);
    QCOMPARE(copied->data(QStringLiteral("text/plain;charset=utf-8")).toStdString(), sample);
    QCOMPARE(copied->text(), QString::fromStdString(sample));

    // Pasted back at the end, the box holds the text twice, byte for byte.
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), sample + sample);
}

void SheetViewTest::selectionSharesTheLastCopyWhileTheTextIsUnchanged() {
    open();
    QVERIFY(box()->setSheetText(sample));
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
    const QByteArray copied =
        QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain;charset=utf-8"));
    // Asked for the selection after the copy, the box hands out the copy itself: a large run
    // is not held a third time while another program reads it.
    QVERIFY(box()->selectedBytes().isSharedWith(copied));

    // An edit makes the selection read from the text again; undoing it brings the copy back.
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box(), QStringLiteral("x"));
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box()->selectedBytes().toStdString(), sample + "x");
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(box()->selectedBytes().isSharedWith(copied));

    // A new run of the same length is not the text that was copied.
    std::string other = sample;
    other.front() = other.front() == 'N' ? 'M' : 'N';
    QVERIFY(box()->setSheetText(other));
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box()->selectedBytes().toStdString(), other);
}

void SheetViewTest::tabLeavesTheBoxAndCtrlTabTypesATab() {
    open();
    box()->setFocus();
    QVERIFY(box()->hasFocus());
    QTest::keyClick(box(), Qt::Key_Tab);
    QVERIFY(!box()->hasFocus());
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!box()->hasFocus());
    QVERIFY(box()->sheetText().empty());

    box()->setFocus();
    QTest::keyClicks(box(), QStringLiteral("a"));
    QTest::keyClick(box(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(box(), QStringLiteral("b"));
    QVERIFY(box()->hasFocus());
    QCOMPARE(box()->sheetText(), std::string("a\tb"));
}

void SheetViewTest::ctrlEndShowsTheEnd() {
    open();
    std::string lines;
    for (int line = 0; line < 400; ++line) {
        lines += "Line " + std::to_string(line) +
                 " of a text much longer than the box, so that "
                 "it wraps onto a second row.\r\n";
    }
    lines += "last";
    QVERIFY(box()->setSheetText(lines));
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Right);
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box()->SendScintilla(Base::SCI_GETSELECTIONSTART), 1L);
    QCOMPARE(box()->SendScintilla(Base::SCI_GETSELECTIONEND), static_cast<long>(lines.size()));

    QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box()->SendScintilla(Base::SCI_GETCURRENTPOS), static_cast<long>(lines.size()));
    QCOMPARE(box()->SendScintilla(Base::SCI_GETSELECTIONEMPTY), 1L);
    const long lastRow = box()->SendScintilla(Base::SCI_VISIBLEFROMDOCLINE, 400UL);
    const long top = box()->SendScintilla(Base::SCI_GETFIRSTVISIBLELINE);
    const long rows = box()->SendScintilla(Base::SCI_LINESONSCREEN);
    QVERIFY2(lastRow >= top && lastRow < top + rows,
             qPrintable(QStringLiteral("%1 %2 %3").arg(lastRow).arg(top).arg(rows)));
    QVERIFY(top > 0);
}

void SheetViewTest::caretKeysAfterCtrlEndLeaveTheWrappingForLater() {
    open();
    std::string lines;
    for (int line = 0; line < 3000; ++line) {
        lines += "Line " + std::to_string(line) + ":";
        for (int word = 0; word < 30; ++word) {
            lines += " word";
        }
        lines += "\r\n";
    }
    lines += "last";
    const auto length = static_cast<long>(lines.size());
    QVERIFY(box()->setSheetText(lines));
    box()->setFocus();
    // Line 1500 takes several rows once wrapped; until then the editor counts it as one.
    const auto stillUnwrapped = [this] {
        const long rows = box()->SendScintilla(Base::SCI_VISIBLEFROMDOCLINE, 1501UL) -
                          box()->SendScintilla(Base::SCI_VISIBLEFROMDOCLINE, 1500UL);
        return rows == 1 && box()->SendScintilla(Base::SCI_WRAPCOUNT, 1500UL) > 1;
    };
    QVERIFY(stillUnwrapped());
    const auto rowOf = [this](long position) {
        return box()->SendScintilla(Base::SCI_POINTYFROMPOSITION, 0UL, position) /
               box()->SendScintilla(Base::SCI_TEXTHEIGHT, 0UL);
    };
    const auto caret = [this] { return box()->SendScintilla(Base::SCI_GETCURRENTPOS); };

    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(caret(), length);
    QTest::keyClick(box(), Qt::Key_Up);
    const long lastLineStart = length - 4;
    QVERIFY(caret() < lastLineStart);
    QCOMPARE(rowOf(caret()), rowOf(length) - 1);
    QTest::keyClick(box(), Qt::Key_Home);
    QCOMPARE(box()->SendScintilla(Base::SCI_POINTXFROMPOSITION, 0UL, caret()),
             box()->SendScintilla(Base::SCI_POINTXFROMPOSITION, 0UL,
                                  box()->SendScintilla(Base::SCI_POSITIONFROMLINE, 0UL)));
    const long home = caret();
    QTest::keyClick(box(), Qt::Key_Right);
    QCOMPARE(caret(), home + 1);
    QTest::keyClick(box(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(caret(), home);
    // "word word": to the start of the next word, past the blank.
    QTest::keyClick(box(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(caret(), home + 5);
    QTest::keyClick(box(), Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(box()->SendScintilla(Base::SCI_GETANCHOR), home + 5);
    QVERIFY(caret() < home);
    QVERIFY(rowOf(caret()) >= 0);
    QVERIFY(rowOf(caret()) < box()->SendScintilla(Base::SCI_LINESONSCREEN));
    QVERIFY(stillUnwrapped());

    // Once the rest is wrapped, the editor's own moves take over again.
    QTRY_VERIFY(!stillUnwrapped());
    QTest::qWait(300);
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Up);
    QCOMPARE(rowOf(caret()), rowOf(length) - 1);
}

void SheetViewTest::scrollBarStaysAfterGenerateAndClear() {
    open();
    const int textWidth = box()->viewport()->width();
    QVERIFY(box()->verticalScrollBar()->isVisible());
    generate(QStringLiteral("1"));
    QVERIFY(!box()->sheetText().empty());
    QVERIFY(box()->verticalScrollBar()->isVisible());
    QCOMPARE(box()->viewport()->width(), textWidth);
    window->findChild<QAbstractButton*>(QStringLiteral("Command4"))->click();
    QCoreApplication::processEvents();
    QVERIFY(box()->sheetText().empty());
    QVERIFY(box()->verticalScrollBar()->isVisible());
    QCOMPARE(box()->viewport()->width(), textWidth);
}

void SheetViewTest::separatorFitsOneLine() {
    open();
    generate(QStringLiteral("3"));
    const std::string text = box()->sheetText();
    int separators = 0;
    const long lines = box()->SendScintilla(Base::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
        const long start =
            box()->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        if (text.compare(static_cast<std::size_t>(start), 79, std::string(77, '-') + "\r\n") == 0) {
            ++separators;
            QCOMPARE(box()->SendScintilla(Base::SCI_WRAPCOUNT, static_cast<unsigned long>(line)),
                     1L);
        }
    }
    QCOMPARE(separators, 2);
}

void SheetViewTest::screenReadersGetTextCaretAndSelection() {
    open();
    QVERIFY(box()->setSheetText("Twi\xC2\xB4lek 4D\xC2\xBD\r\nab"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().multiLine);
    QVERIFY(accessible->state().editable);
    QCOMPARE(accessible->text(QAccessible::Name), box()->accessibleName());
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    const QString expected = QStringLiteral("Twi\u00B4lek 4D\u00BD\r\nab");
    QCOMPARE(text->characterCount(), expected.size());
    QCOMPARE(text->text(0, text->characterCount()), expected);
    QCOMPARE(text->text(3, 7), QStringLiteral("\u00B4lek"));
    QCOMPARE(accessible->text(QAccessible::Value), expected);

    // Offsets count characters, positions in the box count bytes.
    text->setCursorPosition(12);
    QCOMPARE(text->cursorPosition(), 12);
    QCOMPARE(box()->SendScintilla(Base::SCI_GETCURRENTPOS), 14L);
    box()->SendScintilla(Base::SCI_GOTOPOS, 17UL);
    QCOMPARE(text->cursorPosition(), 15);

    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 2, 11);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 11);
    const auto editor = box()->editorCalls();
    QCOMPARE(editor.bytes(editor.selectionStart(), editor.selectionEnd()),
             QByteArray("i\xC2\xB4lek 4D\xC2\xBD"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
}

void SheetViewTest::colourAndFocusReadableInAnyPalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void SheetViewTest::colourAndFocusReadableInAnyPalette() {
    QFETCH(bool, dark);
    if (dark) {
        QApplication::setPalette(darkPalette());
    }
    open();
    generate(QStringLiteral("40"));
    box()->setFocus();

    // Text on a light background that does not look disabled.
    const auto [paper, ink] = backgroundAndForeground(box()->viewport()->grab().toImage());
    QVERIFY2(luminance(paper) > 0.85, qPrintable(paper.name()));
    QVERIFY2(contrast(paper, ink) >= 4.5, qPrintable(paper.name() + ink.name()));

    // The scroll-bar thumb stands out from its groove: near the top, at the first line, and
    // the groove below it.
    const QImage bar = box()->verticalScrollBar()->grab().toImage();
    const int middle = bar.width() / 2;
    const QColor groove = bar.pixelColor(middle, bar.height() * 3 / 4);
    QColor thumb = groove;
    for (int y = 0; y < bar.height() / 2; ++y) {
        if (contrast(bar.pixelColor(middle, y), groove) > contrast(thumb, groove)) {
            thumb = bar.pixelColor(middle, y);
        }
    }
    QVERIFY2(contrast(thumb, groove) >= 3, qPrintable(thumb.name() + groove.name()));

    // The border turns to a colour that stands out from the paper and from its own unfocused
    // look.
    const QPoint edge(0, box()->height() / 2);
    const QColor focused = box()->grab().toImage().pixelColor(edge);
    window->findChild<QAbstractButton*>(QStringLiteral("Command1"))->setFocus();
    QVERIFY(!box()->hasFocus());
    const QColor unfocused = box()->grab().toImage().pixelColor(edge);
    QVERIFY2(contrast(focused, paper) >= 3, qPrintable(focused.name()));
    QVERIFY2(contrast(focused, unfocused) >= 3, qPrintable(focused.name() + unfocused.name()));
}

QTEST_MAIN(SheetViewTest)
#include "sheet_view_test.moc"
