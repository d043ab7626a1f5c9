#include "ui/app/application.h"
#include "ui/sheet_view/sheet_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <memory>
#include <string>

using korvessa::ui::SheetDocument;
using korvessa::ui::SheetView;

namespace {

// `bytes` bytes of lines of one letter, as wide as a sheet's.
std::string filled(std::size_t bytes, char letter) {
    std::string line(78, letter);
    line += "\r\n";
    std::string text;
    text.reserve(bytes);
    while (text.size() + line.size() <= bytes) {
        text += line;
    }
    text.append(bytes - text.size(), letter);
    return text;
}

std::string lines(int count, std::string_view line) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text.append(line).append(std::to_string(index)).append("\r\n");
    }
    return text;
}

// Where the user is: the selection and the text line at the top of the box (the first visible
// row counts wrapped rows, which change while the box wraps in the background).
struct Place {
    long anchor;
    long caret;
    long topLine;
    bool operator==(const Place&) const = default;
};

Place placeOf(const SheetView& box) {
    const auto editor = box.editorCalls();
    return {editor.anchor(), editor.caret(), editor.lineOfDisplayRow(editor.firstVisibleRow())};
}

char* toString(const Place& place) {
    return QTest::toString(QStringLiteral("anchor %1, caret %2, top line %3")
                               .arg(place.anchor)
                               .arg(place.caret)
                               .arg(place.topLine));
}

// Whether the box's own right-click menu offers the action, by its caption without the "&".
bool menuOffers(SheetView& box, const QString& caption) {
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
        if (action->text().remove(QLatin1Char('&')) == caption) {
            return action->isEnabled();
        }
    }
    return false;
}

} // namespace

// "Generate" and "Clear text" replace the box's text as one step that Undo takes back and Redo
// makes again, like any edit, within the memory the box may keep.
class SheetDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undoBringsBackTheTextAndRedoTheReplacement_data();
    void undoBringsBackTheTextAndRedoTheReplacement();
    void theMenuUndoesAndRedoesAReplacement();
    void theBoxsOwnMenuUndoesAndRedoesAReplacement();
    void anEditAfterUndoEndsTheRedo();
    void severalReplacementsUndoInTurn();
    void largeTextsAreNotKept();

private:
    std::unique_ptr<SheetView> box;
};

void SheetDocumentTest::initTestCase() {
    korvessa::ui::configureApplication();
}

void SheetDocumentTest::init() {
    box = std::make_unique<SheetView>(nullptr);
    box->resize(300, 200);
    box->show();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));
    box->setFocus();
}

void SheetDocumentTest::cleanup() {
    box.reset();
    QGuiApplication::clipboard()->clear();
}

void SheetDocumentTest::undoBringsBackTheTextAndRedoTheReplacement_data() {
    QTest::addColumn<QString>("redoKey");
    QTest::addColumn<bool>("clear");

    QTest::newRow("Generate, Ctrl+Y") << QStringLiteral("Ctrl+Y") << false;
    QTest::newRow("Generate, Ctrl+Shift+Z") << QStringLiteral("Ctrl+Shift+Z") << false;
    QTest::newRow("Clear text, Ctrl+Y") << QStringLiteral("Ctrl+Y") << true;
}

void SheetDocumentTest::undoBringsBackTheTextAndRedoTheReplacement() {
    QFETCH(QString, redoKey);
    QFETCH(bool, clear);
    const QKeySequence redo(redoKey);

    const std::string first = lines(400, "an earlier run, sheet ");
    QVERIFY(box->setSheetText(first));
    // The user types notes at the end, selects a part and scrolls before the next run.
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box.get(), QStringLiteral("notes"));
    const std::string edited = first + "notes";
    box->editorCalls().select(25, 40);
    box->editorCalls().setFirstVisibleRow(120);
    const Place before = placeOf(*box);
    QCOMPARE(before, (Place {25, 40, 120}));

    const std::string next = clear ? std::string() : lines(300, "the next run, sheet ");
    QVERIFY(box->setSheetText(next));
    QCOMPARE(box->sheetText(), next);
    QVERIFY(box->isUndoAvailable());
    QVERIFY(!box->isRedoAvailable());

    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->sheetText(), edited);
    QCOMPARE(placeOf(*box), before);
    QVERIFY(menuOffers(*box, QStringLiteral("Copy")));
    // The place holds while the rest of the lines are wrapped again.
    QTRY_VERIFY(box->wrappingSettled());
    QCOMPARE(placeOf(*box), before);
    QVERIFY(box->isRedoAvailable());
    // What is shown is what is copied.
    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), edited);

    // The user's own typing before the run is still in the history.
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->sheetText(), first);

    QTest::keySequence(box.get(), redo);
    QCOMPARE(box->sheetText(), edited);
    QTest::keySequence(box.get(), redo);
    QCOMPARE(box->sheetText(), next);
    QVERIFY(!box->isRedoAvailable());
    QVERIFY(box->isUndoAvailable());
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->sheetText(), edited);
}

void SheetDocumentTest::theMenuUndoesAndRedoesAReplacement() {
    QVERIFY(box->setSheetText("kept\r\n"));
    QVERIFY(box->setSheetText("new\r\n"));
    QVERIFY(menuOffers(*box, QStringLiteral("Undo")));
    QVERIFY(!menuOffers(*box, QStringLiteral("Redo")));
    // The menu's actions call the box's undo and redo.
    box->undo();
    QCOMPARE(box->sheetText(), "kept\r\n");
    QVERIFY(menuOffers(*box, QStringLiteral("Redo")));
    box->redo();
    QCOMPARE(box->sheetText(), "new\r\n");
}

// The right-click menu as the box shows it, its entries enabled as they can act.
void SheetDocumentTest::theBoxsOwnMenuUndoesAndRedoesAReplacement() {
    const auto choose = [this](const QString& caption) {
        const std::unique_ptr<QMenu> menu = box->contextMenu();
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) == caption) {
                const bool enabled = action->isEnabled();
                action->trigger();
                return enabled;
            }
        }
        return false;
    };
    QVERIFY(box->setSheetText("kept\r\n"));
    QVERIFY(box->setSheetText("new\r\n"));
    QVERIFY(!choose(QStringLiteral("Redo")));
    QCOMPARE(box->sheetText(), "new\r\n");
    QVERIFY(choose(QStringLiteral("Undo")));
    QCOMPARE(box->sheetText(), "kept\r\n");
    QVERIFY(choose(QStringLiteral("Redo")));
    QCOMPARE(box->sheetText(), "new\r\n");
    QVERIFY(choose(QStringLiteral("Undo")));
    QCOMPARE(box->sheetText(), "kept\r\n");
}

void SheetDocumentTest::anEditAfterUndoEndsTheRedo() {
    QVERIFY(box->setSheetText("kept\r\n"));
    QVERIFY(box->setSheetText("new\r\n"));
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->sheetText(), "kept\r\n");
    QTest::keyClick(box.get(), Qt::Key_X);
    QVERIFY(!box->isRedoAvailable());
    QTest::keyClick(box.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->sheetText(), "xkept\r\n");
}

void SheetDocumentTest::severalReplacementsUndoInTurn() {
    QVERIFY(box->setSheetText("one\r\n"));
    QVERIFY(box->setSheetText("two\r\n"));
    QVERIFY(box->setSheetText("three\r\n"));
    for (const char* text : {"two\r\n", "one\r\n", ""}) {
        QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->sheetText(), text);
    }
    QVERIFY(!box->isUndoAvailable());
    for (const char* text : {"one\r\n", "two\r\n", "three\r\n"}) {
        QTest::keyClick(box.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box->sheetText(), text);
    }
    QVERIFY(!box->isRedoAvailable());
}

void SheetDocumentTest::largeTextsAreNotKept() {
    // Just over the size kept for undo: replaced, it is gone for good.
    const std::string large = filled(SheetDocument::largestKeptText + 2, 'x');
    QVERIFY(box->setSheetText(large));
    QVERIFY(box->setSheetText("small\r\n"));
    QVERIFY(!box->isUndoAvailable());
    QCOMPARE(box->sheetText(), "small\r\n");

    // Kept texts give way, oldest first, while they and the new text would pass the budget.
    constexpr std::size_t mib = std::size_t {1} << 20;
    const std::string a = filled(15 * mib, 'a');
    const std::string b = filled(10 * mib, 'b');
    const std::string c = filled(14 * mib, 'c');
    for (const std::string* text : {&a, &b, &c}) {
        QVERIFY(box->setSheetText(*text));
    }
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box->sheetText() == b);
    // The step back to the text that gave way brings nothing back.
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box->sheetText() == b);
    QVERIFY(!box->isUndoAvailable());
}

QTEST_MAIN(SheetDocumentTest)
#include "sheet_document_test.moc"
