#include "tests/allocation_limit.h"
#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

using korvessa::test::AllocationLimit;
using korvessa::ui::SheetView;

namespace {

// The box as the user has it before each edit: a run's text, one edit of the user's own (a "#"
// typed at the start, the undo step before the one tried), and "sel" (or "s", NUL, "l") selected
// between the brackets. The run's lines behind make the text larger than the memory left
// when memory runs short.
class Box : public SheetView {
public:
    Box() : SheetView(nullptr) {
        resize(300, 200);
        show();
    }
    using SheetView::viewportEvent;

    static constexpr long from = 2;
    static constexpr long to = 5;

    bool ready(const QByteArray& selected) {
        std::string text = "[" + selected.toStdString() + "]\r\n";
        for (int line = 0; line < 10000; ++line) {
            text += "a run's line, long enough to fill a box\r\n";
        }
        if (!QTest::qWaitForWindowExposed(this) || !setSheetText(text)) {
            return false;
        }
        setFocus();
        editorCalls().placeCaret(0);
        QTest::keyClick(this, '#');
        editorCalls().select(from, to);
        return sheetText() == "#" + text;
    }

    QByteArray text() const { return QByteArray::fromStdString(sheetText()); }

    // Runs the entry of the box's own right-click menu with that caption (without its "&").
    void choose(const QString& caption) {
        const std::unique_ptr<QMenu> menu = contextMenu();
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) == caption) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + caption));
    }

    // What a screen reader reaches over the accessibility bus.
    QAccessibleEditableTextInterface* editable() {
        return QAccessible::queryAccessibleInterface(this)->editableTextInterface();
    }

    void dropAt(long position, const QByteArray& bytes) {
        auto dropped = std::make_unique<QMimeData>();
        dropped->setData(QStringLiteral("text/plain"), bytes);
        QDropEvent drop(editorCalls().pointOf(position) + QPoint(0, 2), Qt::CopyAction,
                        dropped.get(), Qt::LeftButton, Qt::NoModifier);
        viewportEvent(&drop);
    }

    // Whether the last run or clearing went in.
    bool runTaken = true;
};

void offer(const QByteArray& bytes, QClipboard::Mode mode = QClipboard::Clipboard) {
    auto* offered = new QMimeData;
    offered->setData(QStringLiteral("text/plain"), bytes);
    QGuiApplication::clipboard()->setMimeData(offered, mode);
}

QString fromBytes(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

// What a path brings into the text.
enum class Brings {
    // Its payload, line breaks made CR LF, in place of the selection.
    payloadForSelection,
    // Its payload, line breaks made CR LF, at the selection's start; the selection stays.
    payloadAtStart,
    // A key's own text in place of the selection.
    typed,
    // A tab in place of the selection.
    tab,
    // Nothing: the selection goes.
    nothing,
    // Its payload as the whole text, as it is, as a run's text goes in.
    wholeText,
    // Its payload as the whole text, line breaks made CR LF.
    wholePayload,
    // No text at all.
    emptied,
    // The user's last edit taken back, or made again.
    undone,
    redone,
};

struct Path {
    const char* name;
    Brings brings;
    void (*edit)(Box& box, const QByteArray& payload);
};

// Every way the text can change, as the user or a screen reader makes it.
const Path paths[] {
    {"typing", Brings::typed, [](Box& box, const QByteArray&) { QTest::keyClick(&box, 'x'); }},
    {"Ctrl+Tab", Brings::tab,
     [](Box& box, const QByteArray&) { QTest::keyClick(&box, Qt::Key_Tab, Qt::ControlModifier); }},
    {"Ctrl+V", Brings::payloadForSelection,
     [](Box& box, const QByteArray& payload) {
         offer(payload);
         QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert", Brings::payloadForSelection,
     [](Box& box, const QByteArray& payload) {
         offer(payload);
         QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"menu Paste", Brings::payloadForSelection,
     [](Box& box, const QByteArray& payload) {
         offer(payload);
         box.choose(QStringLiteral("Paste"));
     }},
    {"middle click", Brings::payloadForSelection,
     [](Box& box, const QByteArray& payload) {
         offer(payload, QClipboard::Selection);
         const QPoint at = box.editorCalls().pointOf(Box::from) + QPoint(0, 2);
         box.editorCalls().select(Box::from, Box::to);
         QTest::mouseClick(box.viewport(), Qt::MiddleButton, {}, at);
     }},
    {"drop", Brings::payloadAtStart,
     [](Box& box, const QByteArray& payload) { box.dropAt(Box::from, payload); }},
    {"Ctrl+X", Brings::nothing,
     [](Box& box, const QByteArray&) { QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier); }},
    {"menu Cut", Brings::nothing,
     [](Box& box, const QByteArray&) { box.choose(QStringLiteral("Cut")); }},
    {"Delete", Brings::nothing,
     [](Box& box, const QByteArray&) { QTest::keyClick(&box, Qt::Key_Delete); }},
    {"Backspace", Brings::nothing,
     [](Box& box, const QByteArray&) { QTest::keyClick(&box, Qt::Key_Backspace); }},
    {"menu Delete", Brings::nothing,
     [](Box& box, const QByteArray&) { box.choose(QStringLiteral("Delete")); }},
    {"Ctrl+Z", Brings::undone,
     [](Box& box, const QByteArray&) { QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); }},
    {"menu Undo", Brings::undone,
     [](Box& box, const QByteArray&) { box.choose(QStringLiteral("Undo")); }},
    {"Ctrl+Y", Brings::redone,
     [](Box& box, const QByteArray&) { QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier); }},
    {"menu Redo", Brings::redone,
     [](Box& box, const QByteArray&) { box.choose(QStringLiteral("Redo")); }},
    {"run", Brings::wholeText,
     [](Box& box, const QByteArray& payload) {
         box.runTaken = box.setSheetText(payload.toStdString());
     }},
    {"Clear text", Brings::emptied,
     [](Box& box, const QByteArray&) { box.runTaken = box.setSheetText({}); }},
    {"screen reader insert", Brings::payloadAtStart,
     [](Box& box, const QByteArray& payload) {
         box.editable()->insertText(static_cast<int>(Box::from), fromBytes(payload));
     }},
    {"screen reader delete", Brings::nothing,
     [](Box& box, const QByteArray&) {
         box.editable()->deleteText(static_cast<int>(Box::from), static_cast<int>(Box::to));
     }},
    {"screen reader replace", Brings::payloadForSelection,
     [](Box& box, const QByteArray& payload) {
         box.editable()->replaceText(static_cast<int>(Box::from), static_cast<int>(Box::to),
                                     fromBytes(payload));
     }},
    {"screen reader set contents", Brings::wholePayload,
     [](Box& box, const QByteArray& payload) {
         // What the bridge makes of a request to set the whole text.
         const int count =
             QAccessible::queryAccessibleInterface(&box)->textInterface()->characterCount();
         box.editable()->replaceText(0, count, fromBytes(payload));
     }},
    {"screen reader paste", Brings::payloadAtStart,
     [](Box& box, const QByteArray& payload) {
         // What the bridge does for a paste: the clipboard's text, inserted at the offset.
         offer(payload);
         box.editable()->insertText(static_cast<int>(Box::from),
                                    QGuiApplication::clipboard()->text());
     }},
};

QByteArray withCrLf(QByteArray bytes) {
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    return bytes.replace("\n", "\r\n");
}

// The text after an edit by a path that brings `brings`, from `before`.
QByteArray expectedAfter(Brings brings, const QByteArray& before, const QByteArray& payload) {
    const QByteArray head = before.left(Box::from);
    const QByteArray selected = before.mid(Box::from, Box::to - Box::from);
    const QByteArray tail = before.mid(Box::to);
    switch (brings) {
    case Brings::payloadForSelection:
        return head + withCrLf(payload) + tail;
    case Brings::payloadAtStart:
        return head + withCrLf(payload) + selected + tail;
    case Brings::typed:
        return head + "x" + tail;
    case Brings::tab:
        return head + "\t" + tail;
    case Brings::nothing:
        return head + tail;
    case Brings::wholeText:
        return payload;
    case Brings::wholePayload:
        return withCrLf(payload);
    case Brings::emptied:
        return {};
    case Brings::undone:
        return before.mid(1);
    case Brings::redone:
        return "#" + before;
    }
    return {};
}

} // namespace

// Every path that changes the output box's text keeps the box's rules: every byte it brings
// goes in (NUL included, line breaks made CR LF), the edit is one undo step, and an edit short
// of memory is refused with the box's sentence and leaves the text and its undo history as they
// were.
class EditPathsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyPathKeepsTheBoxRules_data();
    void everyPathKeepsTheBoxRules();
    void aScreenReaderEditStaysInTheText();
    void aLargeInsertionIsWrappedWhileIdle_data();
    void aLargeInsertionIsWrappedWhileIdle();
};

void EditPathsTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void EditPathsTest::init() {
    QGuiApplication::clipboard()->clear();
}

void EditPathsTest::everyPathKeepsTheBoxRules_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("memoryShort");

    for (int index = 0; index < static_cast<int>(std::size(paths)); ++index) {
        const Path& path = paths[index];
        QTest::addRow("%s, plain text", path.name)
            << index << QByteArray("sel") << QByteArray("x\ny") << false;
        // A key brings its own text, and a tab nothing else.
        if (path.brings != Brings::typed && path.brings != Brings::tab) {
            QTest::addRow("%s, text with NUL", path.name)
                << index << QByteArray("s\0l", 3) << QByteArray("x\0y\rz", 5) << false;
        }
        QTest::addRow("%s, memory short", path.name)
            << index << QByteArray("sel") << QByteArray("x\ny") << true;
    }
}

void EditPathsTest::everyPathKeepsTheBoxRules() {
    QFETCH(int, path);
    QFETCH(QByteArray, selected);
    QFETCH(QByteArray, payload);
    QFETCH(bool, memoryShort);
    const Path& way = paths[path];
    if (QByteArrayView(way.name) == "middle click" &&
        !QGuiApplication::clipboard()->supportsSelection()) {
        QSKIP("this platform has no primary selection");
    }

    Box box;
    QVERIFY(box.ready(selected));
    if (way.brings == Brings::redone) {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        box.editorCalls().select(Box::from - 1, Box::to - 1);
    }
    const QByteArray before = box.text();
    QSignalSpy refused(&box, &SheetView::editRefused);

    if (memoryShort) {
        {
            const AllocationLimit limit(100 * 1024);
            way.edit(box, payload);
            QVERIFY(AllocationLimit::refusals() > 0);
        }
        QCOMPARE(box.text(), before);
        if (way.brings == Brings::wholeText || way.brings == Brings::emptied) {
            // A run's refusal is told by the window, in a sentence of its own.
            QVERIFY(!box.runTaken);
            QCOMPARE(refused.size(), 0);
        } else {
            QCOMPARE(refused.size(), 1);
            QCOMPARE(refused.front().front().toString(),
                     SheetView::notEnoughMemoryForEditMessage());
        }
        QVERIFY(box.editorCalls().statusOk());
        refused.clear();
        if (way.brings == Brings::redone) {
            box.editorCalls().select(Box::from - 1, Box::to - 1);
        } else {
            box.editorCalls().select(Box::from, Box::to);
        }
    }

    // With the memory there (or back), the edit goes in whole, as it would have before.
    way.edit(box, payload);
    QCOMPARE(box.text(), expectedAfter(way.brings, before, payload));
    QCOMPARE(refused.size(), 0);
    // And it is one step: one undo (or redo, for an undo) brings back the text before it.
    if (way.brings == Brings::undone) {
        QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    } else {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(box.text(), before);
}

// Any program on the desktop may ask for any range: one reaching past either end stops there,
// and none removes text its caller did not name.
void EditPathsTest::aScreenReaderEditStaysInTheText() {
    struct Case {
        const char* name;
        int start;
        int end;
        const char* inserted;
        const char* expected;
    };
    const int n = 10;
    const Case cases[] {
        {"a range starting past the end", n + 1, n, "", "0123456789"},
        {"a range ending past the end", n - 5, n + 1, "", "01234"},
        {"an insertion far past the end", INT_MAX, INT_MAX, "C", "0123456789C"},
        {"a range before the start", -3, 2, "", "23456789"},
        {"an insertion before the start", -1, -1, "C", "C0123456789"},
        {"an end of -1, the end of the text", 8, -1, "", "01234567"},
        {"a range given backwards", 6, 4, "X", "012345X6789"},
    };
    for (const auto& [name, start, end, inserted, expected] : cases) {
        SheetView box(nullptr);
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.setSheetText("0123456789"));
        auto* editable = QAccessible::queryAccessibleInterface(&box)->editableTextInterface();
        if (start == end) {
            editable->insertText(start, QString::fromLatin1(inserted));
        } else if (*inserted == '\0') {
            editable->deleteText(start, end);
        } else {
            editable->replaceText(start, end, QString::fromLatin1(inserted));
        }
        QVERIFY2(box.sheetText() == expected, name);
    }
}

void EditPathsTest::aLargeInsertionIsWrappedWhileIdle_data() {
    QTest::addColumn<int>("path");
    for (const char* name : {"Ctrl+V", "drop", "screen reader insert", "screen reader paste"}) {
        const auto found =
            std::find_if(std::begin(paths), std::end(paths),
                         [name](const Path& path) { return QByteArrayView(path.name) == name; });
        QTest::newRow(name) << static_cast<int>(found - std::begin(paths));
    }
}

// Inserted into a wrapping box, a large text would be wrapped before the edit returns, freezing
// the window; it goes in as a run's text does, unwrapped, and is wrapped while the window idles.
void EditPathsTest::aLargeInsertionIsWrappedWhileIdle() {
    QFETCH(int, path);
    Box box;
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.setSheetText("[sel]"));
    QTRY_VERIFY(box.wrappingSettled());
    QByteArray large;
    while (large.size() < 300 * 1024) {
        large += "a pasted line, long enough to be wrapped in the box at least once or twice\r\n";
    }
    box.editorCalls().select(Box::from - 1, Box::to - 1);
    paths[path].edit(box, large);
    QVERIFY(!box.wrappingSettled());
    QTRY_VERIFY(box.wrappingSettled());
    QCOMPARE(QByteArray::fromStdString(box.sheetText()).size(),
             large.size() + 2 + (paths[path].brings == Brings::payloadAtStart ? 3 : 0));
}

QTEST_MAIN(EditPathsTest)
#include "edit_paths_test.moc"
