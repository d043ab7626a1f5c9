#include "bare_sheet_view.h"
#include "colour_checks.h"
#include "main_window_driver.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/sheet_view/word_runs.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

using korvessa::test::backgroundAndForeground;
using korvessa::test::BareSheetView;
using korvessa::test::contrast;
using korvessa::test::darkPalette;
using korvessa::test::engineText;
using korvessa::test::luminance;
using korvessa::test::MainWindowDriver;
using korvessa::ui::EditorCalls;
using korvessa::ui::SheetView;
namespace names = korvessa::ui::names;

namespace {

// The seed of the window's runs.
constexpr std::uint64_t seed = 42;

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

// The box, open to drops handed to it directly, holding "[]" with the caret between the two.
class DroppableView : public SheetView {
public:
    DroppableView() : SheetView(nullptr) {
        resize(300, 200);
        show();
    }
    using SheetView::viewportEvent;

    // Whether it is shown and ready for keys, with its text in place.
    bool ready() {
        if (!QTest::qWaitForWindowExposed(this) || !setSheetText("[]")) {
            return false;
        }
        setFocus();
        editorCalls().placeCaret(1);
        return true;
    }

    // Hands another program's text over by `path`: "drop" at the caret, or through the
    // clipboard by "Ctrl+V", "Shift+Insert" or "paste()". Whether the box took it.
    bool handOver(const QString& path, QMimeData* foreign) {
        if (path == QLatin1String("drop")) {
            const QPoint at = editorCalls().pointOf(1) + QPoint(0, 2);
            QDropEvent drop(at, Qt::CopyAction, foreign, Qt::LeftButton, Qt::NoModifier);
            // Qt hands a drop only to the widget the platform's drag entered; it is handed to
            // the box's viewport as Qt would then.
            viewportEvent(&drop);
            delete foreign;
            return drop.isAccepted();
        }
        QGuiApplication::clipboard()->setMimeData(foreign);
        if (path == QLatin1String("Ctrl+V")) {
            QTest::keyClick(this, Qt::Key_V, Qt::ControlModifier);
        } else if (path == QLatin1String("Shift+Insert")) {
            QTest::keyClick(this, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            paste();
        }
        return true;
    }
};

} // namespace

// The output box: most of it on a bare box, what needs a run in the main window.
class SheetViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void stylingKeepsTheTextAndSplitsItAtWords();
    void copyHandsOverTheExactBytes();
    void selectionSharesTheLastCopyWhileTheTextIsUnchanged();
    void pasteKeepsEveryByte_data();
    void pasteKeepsEveryByte();
    void everyWayOfRemovingTheSelectionKeepsTheRest_data();
    void everyWayOfRemovingTheSelectionKeepsTheRest();
    void bytesThatAreNotUtf8ShowAsReplacedAndAreTold_data();
    void bytesThatAreNotUtf8ShowAsReplacedAndAreTold();
    void pastedAndPutBackTextIsStyledBeforeItIsLaidOut_data();
    void pastedAndPutBackTextIsStyledBeforeItIsLaidOut();
    void tabLeavesTheBoxAndCtrlTabTypesATab();
    void ctrlEndShowsTheEnd();
    void caretKeysAfterCtrlEndLeaveTheWrappingForLater();
    void wrappingSettledIsToldOnceTheLastLineIsWrapped();
    void scrollBarStaysAfterGenerateAndClear();
    void separatorFitsOneLine();
    void screenReadersGetTextCaretAndSelection();
    void colourAndFocusReadableInAnyPalette_data();
    void colourAndFocusReadableInAnyPalette();
    void everyWayOfSelectingEnablesTheMenu_data();
    void everyWayOfSelectingEnablesTheMenu();

private:
    // A bare box, or the main window with its box.
    void openBox();
    void openWindow();
    SheetView* box() const;
    EditorCalls editor() const { return box()->editorCalls(); }
    // The styles of a line of the box's text, and what the word-run rule gives its bytes.
    std::string stylesOfLine(long line) const;
    std::string ruleForLine(long line) const;

    std::unique_ptr<BareSheetView> bare;
    std::unique_ptr<MainWindowDriver> window;
};

void SheetViewTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void SheetViewTest::openBox() {
    bare = std::make_unique<BareSheetView>();
    QVERIFY(bare->ready());
}

void SheetViewTest::openWindow() {
    window = std::make_unique<MainWindowDriver>(seed);
    window->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window->window()));
}

void SheetViewTest::cleanup() {
    bare.reset();
    window.reset();
    QApplication::setPalette(QPalette());
    QGuiApplication::clipboard()->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SheetView* SheetViewTest::box() const {
    return bare != nullptr ? bare->box : window->text();
}

std::string SheetViewTest::stylesOfLine(long line) const {
    return korvessa::test::stylesOfLine(editor(), line);
}

std::string SheetViewTest::ruleForLine(long line) const {
    return korvessa::test::ruleForLine(editor(), line);
}

void SheetViewTest::stylingKeepsTheTextAndSplitsItAtWords() {
    // The rule itself is checked byte by byte in word_runs_test; here the box hands every line
    // of its text to it, as the editor asks for styles, and keeps the text as it was.
    openBox();
    QVERIFY(box()->setSheetText(sample));
    box()->recolor();
    QCOMPARE(box()->sheetText(), sample);
    QCOMPARE(editor().endStyled(), static_cast<long>(sample.size()));
    for (long line = 0; line < editor().lineCount(); ++line) {
        QCOMPARE(stylesOfLine(line), ruleForLine(line));
    }
}

void SheetViewTest::copyHandsOverTheExactBytes() {
    openBox();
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
    openBox();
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

void SheetViewTest::pasteKeepsEveryByte_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray withNul("abc\0def", 7);
    const QByteArray breaks("a\nb\rc\r\nd\n\r", 10);
    const QByteArray crLf("a\r\nb\r\nc\r\nd\r\n\r\n", 14);
    for (const char* path : {"Ctrl+V", "Shift+Insert", "paste()", "drop"}) {
        QTest::addRow("%s, NUL", path) << path << withNul << withNul;
        QTest::addRow("%s, line breaks", path) << path << breaks << crLf;
    }
}

void SheetViewTest::pasteKeepsEveryByte() {
    QFETCH(QString, path);
    QFETCH(QByteArray, pasted);
    QFETCH(QByteArray, expected);

    DroppableView view;
    QVERIFY(view.ready());
    // Another program's text: the box cannot read its bytes directly.
    auto* foreign = new QMimeData;
    foreign->setData(QStringLiteral("text/plain"), pasted);
    QVERIFY(view.handOver(path, foreign));
    QCOMPARE(QByteArray::fromStdString(view.sheetText()), "[" + expected + "]");
    // One undo takes the whole paste back.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.sheetText(), std::string("[]"));
}

void SheetViewTest::everyWayOfRemovingTheSelectionKeepsTheRest_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("copies");

    QTest::newRow("Ctrl+X") << "Ctrl+X" << true;
    QTest::newRow("Shift+Delete") << "Shift+Del" << true;
    QTest::newRow("menu Cut") << "Cut" << true;
    QTest::newRow("menu Delete") << "Delete" << false;
    QTest::newRow("Delete") << "Del" << false;
    QTest::newRow("Backspace") << "Backspace" << false;
    // Another program offering an empty text.
    QTest::newRow("paste of nothing") << "Ctrl+V" << false;
}

// The selection goes, the rest stays, the cuts hand it to the clipboard, and one undo brings it
// back: whichever way the user takes it away.
void SheetViewTest::everyWayOfRemovingTheSelectionKeepsTheRest() {
    QFETCH(QString, way);
    QFETCH(bool, copies);
    openBox();
    box()->setFocus();
    QVERIFY(box()->setSheetText("abc\r\ndef"));
    auto* offered = new QMimeData;
    offered->setData(QStringLiteral("text/plain"), QByteArray(""));
    QGuiApplication::clipboard()->setMimeData(offered);
    editor().select(2, 6);

    if (way == QLatin1String("Cut") || way == QLatin1String("Delete")) {
        const std::unique_ptr<QMenu> menu = box()->contextMenu();
        const auto actions = menu->actions();
        const auto entry = std::find_if(actions.begin(), actions.end(), [&way](QAction* action) {
            return action->text().remove(QLatin1Char('&')) == way;
        });
        QVERIFY(entry != actions.end());
        (*entry)->trigger();
    } else {
        QTest::keySequence(box(), QKeySequence(way));
    }
    QCOMPARE(box()->sheetText(), std::string("abef"));
    QCOMPARE(QGuiApplication::clipboard()->text(), copies ? QStringLiteral("c\r\nd") : QString());
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), std::string("abc\r\ndef"));
}

void SheetViewTest::bytesThatAreNotUtf8ShowAsReplacedAndAreTold_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("offered");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("told");

    const QByteArray mark("\xEF\xBF\xBD");
    for (const char* path : {"Ctrl+V", "drop"}) {
        QTest::addRow("%s, UTF-8 with NUL", path)
            << path << QByteArray("a\0b\xC2\xBD", 5) << QByteArray("a\0b\xC2\xBD", 5) << false;
        // A NUL is a byte of the text wherever it stands, the last one and the only one too.
        QTest::addRow("%s, ending NUL", path)
            << path << QByteArray("ab\0", 3) << QByteArray("ab\0", 3) << false;
        QTest::addRow("%s, lone NUL", path)
            << path << QByteArray("\0", 1) << QByteArray("\0", 1) << false;
        QTest::addRow("%s, stray byte", path) << path
                                              << QByteArray("a\xFF"
                                                            "b")
                                              << "a" + mark + "b" << true;
        QTest::addRow("%s, surrogate", path) << path
                                             << QByteArray("\xED\xA0\x80"
                                                           "c")
                                             << mark + mark + mark + "c" << true;
        QTest::addRow("%s, cut short at the end", path)
            << path << QByteArray("x\xE2\x82") << "x" + mark + mark << true;
    }
}

// Another program's text comes as UTF-8 bytes, read as they are; a byte that is not part of a
// UTF-8 character cannot be kept, so it shows as U+FFFD and the user is told once.
void SheetViewTest::bytesThatAreNotUtf8ShowAsReplacedAndAreTold() {
    QFETCH(QString, path);
    QFETCH(QByteArray, offered);
    QFETCH(QByteArray, expected);
    QFETCH(bool, told);

    DroppableView view;
    QVERIFY(view.ready());
    QSignalSpy tellings(&view, &SheetView::pasteReplaced);
    // As a Wayland program offers it, under both names. (Under X, Qt hands the text over with
    // U+FFFD already in place; the clipboard test covers that.)
    auto* foreign = new QMimeData;
    foreign->setData(QStringLiteral("text/plain;charset=utf-8"), offered);
    foreign->setData(QStringLiteral("text/plain"), offered);
    QVERIFY(view.handOver(path, foreign));
    QCOMPARE(QByteArray::fromStdString(view.sheetText()), "[" + expected + "]");
    QCOMPARE(tellings.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(tellings.front().front().toString(),
                 QStringLiteral("Some of the pasted bytes were not UTF-8 text; each of them shows "
                                "as \uFFFD."));
    }
}

void SheetViewTest::pastedAndPutBackTextIsStyledBeforeItIsLaidOut_data() {
    QTest::addColumn<QByteArray>("lead");
    QTest::addColumn<int>("stretch");
    // Below and above the size from which a paste goes in unwrapped and is wrapped while idle.
    QTest::newRow("short line") << QByteArray() << 1000;
    QTest::newRow("line of 300 kB") << QByteArray() << 300 * 1000;
    // Lines of blanks alone look the same styled or not; they are no sign that the rest of the
    // pasted text was styled already.
    QTest::newRow("after lines of blanks") << QByteArray("   \r\n \t \r\n   \r\n") << 1000;
}

// The editor lays out the caret's line before a paste, an undo or a redo returns. Unstyled, a
// long line is measured as one long run, which takes seconds for a few megabytes; so the line
// must carry its word runs by then, before any paint asks for them.
void SheetViewTest::pastedAndPutBackTextIsStyledBeforeItIsLaidOut() {
    QFETCH(QByteArray, lead);
    QFETCH(int, stretch);
    openBox();
    box()->setFocus();
    const std::string before = "NAME: Ka Vo\r\n";
    QVERIFY(box()->setSheetText(before));
    // The text shown is styled, as it is once painted.
    box()->viewport()->repaint();
    QCOMPARE(editor().endStyled(), editor().length());
    editor().placeCaret(editor().length());
    // A stretch without blanks, such as encoded data, in a line with words.
    std::string pasted = lead.toStdString() + "DATA: ";
    for (int at = 0; at < stretch; ++at) {
        pasted += static_cast<char>('a' + at % 26);
    }
    pasted += " end";
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray::fromStdString(pasted));
    QGuiApplication::clipboard()->setMimeData(data);

    // The first line whose styles are not its word runs, or -1.
    const auto firstUnstyledLine = [this] {
        for (long line = 0; line < editor().lineCount(); ++line) {
            if (stylesOfLine(line) != ruleForLine(line)) {
                return line;
            }
        }
        return -1L;
    };
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), before + pasted);
    QCOMPARE(firstUnstyledLine(), -1L);

    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), before);
    QTest::keyClick(box(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box()->sheetText(), before + pasted);
    QCOMPARE(firstUnstyledLine(), -1L);
    // Whatever the size, the box wraps again once the text is back.
    QCOMPARE(box()->wrapMode(), QsciScintilla::WrapWhitespace);
}

void SheetViewTest::tabLeavesTheBoxAndCtrlTabTypesATab() {
    openBox();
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
    openBox();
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
    QCOMPARE(editor().selectionStart(), 1L);
    QCOMPARE(editor().selectionEnd(), static_cast<long>(lines.size()));

    QTest::keyClick(box(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(editor().caret(), static_cast<long>(lines.size()));
    QVERIFY(editor().selectionEmpty());
    const long lastRow = editor().displayRowOfLine(400);
    const long top = editor().firstVisibleRow();
    const long rows = editor().rowsOnScreen();
    QVERIFY2(lastRow >= top && lastRow < top + rows,
             qPrintable(QStringLiteral("%1 %2 %3").arg(lastRow).arg(top).arg(rows)));
    QVERIFY(top > 0);
}

void SheetViewTest::caretKeysAfterCtrlEndLeaveTheWrappingForLater() {
    openBox();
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
        const long rows = editor().displayRowOfLine(1501) - editor().displayRowOfLine(1500);
        return rows == 1 && editor().wrapCount(1500) > 1;
    };
    QVERIFY(stillUnwrapped());
    const auto rowOf = [this](long position) {
        return editor().pointOf(position).y() / editor().rowHeight();
    };
    const auto caret = [this] { return editor().caret(); };

    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(caret(), length);
    QTest::keyClick(box(), Qt::Key_Up);
    const long lastLineStart = length - 4;
    QVERIFY(caret() < lastLineStart);
    QCOMPARE(rowOf(caret()), rowOf(length) - 1);
    QTest::keyClick(box(), Qt::Key_Home);
    QCOMPARE(editor().pointOf(caret()).x(), editor().pointOf(editor().positionFromLine(0)).x());
    const long home = caret();
    QTest::keyClick(box(), Qt::Key_Right);
    QCOMPARE(caret(), home + 1);
    QTest::keyClick(box(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(caret(), home);
    // "word word": to the start of the next word, past the blank.
    QTest::keyClick(box(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(caret(), home + 5);
    QTest::keyClick(box(), Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(editor().anchor(), home + 5);
    QVERIFY(caret() < home);
    QVERIFY(rowOf(caret()) >= 0);
    QVERIFY(rowOf(caret()) < editor().rowsOnScreen());
    QVERIFY(stillUnwrapped());

    // Once the rest is wrapped, the editor's own moves take over again.
    QTRY_VERIFY(!stillUnwrapped());
    QTRY_VERIFY(box()->wrappingSettled());
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_Up);
    QCOMPARE(rowOf(caret()), rowOf(length) - 1);
}

// The box says the wrapping has settled when the editor's idle work stops, not after a guess: at
// that moment every line is wrapped, and it says so once.
void SheetViewTest::wrappingSettledIsToldOnceTheLastLineIsWrapped() {
    openBox();
    std::string lines;
    for (int line = 0; line < 20000; ++line) {
        lines += "Line " + std::to_string(line) +
                 ": a line long enough to be wrapped at least once"
                 " in the box, and more words after it to make sure of that\r\n";
    }
    QSignalSpy settled(box(), &SheetView::wrappingSettledNow);
    long rowsWhenTold = -1;
    connect(box(), &SheetView::wrappingSettledNow, box(),
            [this, &rowsWhenTold] { rowsWhenTold = editor().displayRowOfLine(20000); });
    QVERIFY(box()->setSheetText(lines));
    QVERIFY(!box()->wrappingSettled());
    QVERIFY(settled.wait(60000));
    QVERIFY(box()->wrappingSettled());
    // Every line takes more than one row, so the last line starts twice as far down at least.
    QVERIFY2(rowsWhenTold >= 40000, qPrintable(QString::number(rowsWhenTold)));
    // The editor's own move to the end wraps whatever is left: nothing was.
    editor().documentEnd();
    QCOMPARE(editor().displayRowOfLine(20000), rowsWhenTold);
    QTest::qWait(50);
    QCOMPARE(settled.count(), 1);

    // A text too short to need idle work is settled in the same way.
    QVERIFY(box()->setSheetText("one line"));
    QVERIFY(!box()->wrappingSettled());
    QTRY_COMPARE(settled.count(), 2);
    QVERIFY(box()->wrappingSettled());
}

void SheetViewTest::scrollBarStaysAfterGenerateAndClear() {
    openWindow();
    const int textWidth = box()->viewport()->width();
    QVERIFY(box()->verticalScrollBar()->isVisible());
    window->generate(QStringLiteral("1"));
    QVERIFY(!box()->sheetText().empty());
    QVERIFY(box()->verticalScrollBar()->isVisible());
    QCOMPARE(box()->viewport()->width(), textWidth);
    window->clear();
    QVERIFY(box()->sheetText().empty());
    QVERIFY(box()->verticalScrollBar()->isVisible());
    QCOMPARE(box()->viewport()->width(), textWidth);
}

void SheetViewTest::separatorFitsOneLine() {
    openWindow();
    window->generate(QStringLiteral("3"));
    const std::string text = box()->sheetText();
    int separators = 0;
    const long lines = editor().lineCount();
    for (long line = 0; line < lines; ++line) {
        const long start = editor().positionFromLine(line);
        if (text.compare(static_cast<std::size_t>(start), 79, std::string(77, '-') + "\r\n") == 0) {
            ++separators;
            QCOMPARE(editor().wrapCount(line), 1L);
        }
    }
    QCOMPARE(separators, 2);
}

void SheetViewTest::screenReadersGetTextCaretAndSelection() {
    openBox();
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
    QCOMPARE(editor().caret(), 14L);
    editor().goTo(17);
    QCOMPARE(text->cursorPosition(), 15);

    QCOMPARE(text->selectionCount(), 0);
    text->setSelection(0, 2, 11);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 11);
    QCOMPARE(editor().bytes(editor().selectionStart(), editor().selectionEnd()),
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
    openBox();
    QVERIFY(box()->setSheetText(engineText({.count = "40"}, seed)));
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
    bare->other->setFocus();
    QVERIFY(!box()->hasFocus());
    const QColor unfocused = box()->grab().toImage().pixelColor(edge);
    QVERIFY2(contrast(focused, paper) >= 3, qPrintable(focused.name()));
    QVERIFY2(contrast(focused, unfocused) >= 3, qPrintable(focused.name() + unfocused.name()));
}

void SheetViewTest::everyWayOfSelectingEnablesTheMenu_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<long>("selectedFrom");
    QTest::addColumn<long>("selectedTo");

    // The box selects by its own calls for Ctrl+A and Ctrl+Shift+End always, and for the Shift
    // keys while lines are still being wrapped; the editor selects for the rest.
    const long length = static_cast<long>(sample.size());
    QTest::newRow("Ctrl+A") << QStringLiteral("Ctrl+A") << true << 0L << length;
    QTest::newRow("Ctrl+Shift+End") << QStringLiteral("Ctrl+Shift+End") << false << 0L << length;
    QTest::newRow("Shift+Right, wrapping") << QStringLiteral("Shift+Right") << false << 0L << 1L;
    QTest::newRow("Shift+Right, wrapped") << QStringLiteral("Shift+Right") << true << 0L << 1L;
    QTest::newRow("Shift+End, wrapping") << QStringLiteral("Shift+End") << false << 0L << 11L;
    QTest::newRow("Shift+Down, wrapped") << QStringLiteral("Shift+Down") << true << 0L << 13L;
    QTest::newRow("drag") << QString() << true << 0L << 4L;
}

void SheetViewTest::everyWayOfSelectingEnablesTheMenu() {
    QFETCH(QString, way);
    QFETCH(bool, wrapped);
    QFETCH(long, selectedFrom);
    QFETCH(long, selectedTo);

    openBox();
    SheetView& view = *box();
    view.setFocus();
    QVERIFY(view.setSheetText(sample));
    if (wrapped) {
        // The box hands the caret keys back to the editor once the wrapping has settled.
        QTRY_VERIFY(view.wrappingSettled());
    }
    const auto enabled = [&view] {
        // The menu the box shows on a right click.
        const std::unique_ptr<QMenu> menu = view.contextMenu();
        QStringList captions;
        for (const QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator()) {
                captions << action->text().remove(QLatin1Char('&'));
            }
        }
        return captions;
    };
    const QStringList withoutSelection = enabled();
    QVERIFY(!withoutSelection.contains(QStringLiteral("Copy")));

    if (way.isEmpty()) {
        const QPoint from = editor().pointOf(selectedFrom) + QPoint(1, 4);
        const QPoint to = editor().pointOf(selectedTo) + QPoint(1, 4);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    } else {
        QTest::keySequence(&view, QKeySequence(way));
    }
    QCOMPARE(editor().selectionStart(), selectedFrom);
    QCOMPARE(editor().selectionEnd(), selectedTo);
    const QStringList withSelection = enabled();
    for (const char* caption : {"Cut", "Copy", "Delete"}) {
        QVERIFY2(withSelection.contains(QLatin1String(caption)), caption);
    }
    // The keys and the primary selection hand over what the menu would.
    const QByteArray selected(sample.data() + selectedFrom, selectedTo - selectedFrom);
    QCOMPARE(view.selectedBytes(), selected);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), selected);

    // And once the selection is gone, the menu follows (Paste now has the copy to paste).
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    const QStringList afterwards = enabled();
    for (const char* caption : {"Cut", "Copy", "Delete"}) {
        QVERIFY2(!afterwards.contains(QLatin1String(caption)), caption);
    }
    QVERIFY(afterwards.contains(QStringLiteral("Paste")));
}

QTEST_MAIN(SheetViewTest)
#include "sheet_view_test.moc"
