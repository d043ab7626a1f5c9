/*
 * Drives the generator's main window through Qt Test, clicking and typing as a user would, then
 * checks layout, captions, fonts, option exclusivity, the plus and minus count buttons, the
 * generated text and the read-me window. Before each test function, init builds a fresh
 * MainWindowDriver with the fixed seed, and cleanup tears it down after. This gives every case the
 * same random stream, so an expected sheet can be rebuilt by calling the engine directly through
 * engineText with that seed. Data-driven checks pair a _data function that adds rows with a test
 * function that QFETCHes them. Helpers find controls by object name through the driver, and
 * shownText settles the sheet view before reading it.
 */
#include "engine/character_generator.h"
#include "engine/character_type.h"
#include "engine/generation_options.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "main_window_driver.h"
#include "species/profiles.h"
#include "ui/app/application.h"
#include "ui/controls/caption_wrap.h"
#include "ui/controls/option_button.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <cstdint>
#include <memory>
#include <string>

using korvessa::CharacterGenerator;
using korvessa::GenerationOptions;
using korvessa::SheetWriter;
using korvessa::SystemRandomSource;
using korvessa::test::engineText;
using korvessa::test::fromView;
using korvessa::test::MainWindowDriver;
using korvessa::test::stillClock;
using korvessa::ui::Form1;
using korvessa::ui::SheetView;

namespace names = korvessa::ui::names;
using korvessa::ui::toObjectName;

namespace {

// Shared by the window under test and by every reference run through engineText or
// SystemRandomSource, so both draw the same random stream; changing it changes every expected
// sheet together.
constexpr std::uint64_t seed = 1234;

} // namespace

// QTest runs each private slot as a test: initTestCase once, and init before and cleanup after
// every test function and every data row.
class Form1Test : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any window is built, so application-wide setup from configureApplication is
    // in place for every test.
    void initTestCase();
    void init();
    void cleanup();

    void startsAsTheUserFirstSeesIt();
    void placesEveryControl_data();
    void placesEveryControl();
    void optionButtonsCarryTheirCaptions_data();
    void optionButtonsCarryTheirCaptions();
    void everyCaptionFitsItsControl();
    void asksForTheDesignedFaces();

    void optionsAreExclusiveWithinTheirFrame_data();
    void optionsAreExclusiveWithinTheirFrame();

    void plusAndMinusFollowTheCount_data();
    void plusAndMinusFollowTheCount();

    void generateWritesWhatTheEngineWrites_data();
    void generateWritesWhatTheEngineWrites();
    void everyOptionStandsForItsSpeciesOrType_data();
    void everyOptionStandsForItsSpeciesOrType();
    void generateReplacesTheText();
    void clearTextEmptiesOnlyTheText();
    void pastedCountsGenerate_data();
    void pastedCountsGenerate();
    void badCountsKeepTheTextAndSayWhy_data();
    void badCountsKeepTheTextAndSayWhy();
    void refusalHintLeavesTheCheckBoxesClear();

    void readMeOpensOneWindow();

private:
    // Looks controls up by object name through the driver; the names come from the names::
    // constants or from literals that match the window's object names.
    template <typename T> T* child(const char* name) const;
    void click(const char* name) const;
    void typeCount(const QString& text) const;
    void pasteCount(const QString& text) const;
    std::string shownText() const;

    // Owns the window under test; replaced in init and reset in cleanup, so no window state
    // carries from one test or row to the next.
    std::unique_ptr<MainWindowDriver> driver;
    // Non-owning pointer into the driver's window, valid only between init and cleanup.
    Form1* window = nullptr;
};

void Form1Test::initTestCase() {
    korvessa::ui::configureApplication();
}

void Form1Test::init() {
    driver = std::make_unique<MainWindowDriver>(seed);
    window = &driver->window();
    // Waiting until the window is exposed makes geometry, fonts and tool tips real before a test
    // inspects them.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void Form1Test::cleanup() {
    // Tool tip state is application-wide, so a refusal hint left by this test would still be
    // showing when the next test checks QToolTip::isVisible.
    QToolTip::hideText();
    driver.reset();
    window = nullptr;
    // Runs pending deleteLater requests now, so objects scheduled for deletion with the old window
    // do not survive into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename T> T* Form1Test::child(const char* name) const {
    return driver->child<T>(name);
}

void Form1Test::click(const char* name) const {
    // A real mouse press and release, so the button's own click handling runs as it does for a
    // user; the "minus disabled at 1 does nothing" row relies on a disabled button ignoring it.
    QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
}

// Replaces the count box's text the way a user does: select everything, then type.
void Form1Test::typeCount(const QString& text) const {
    auto* box = child<QLineEdit>(names::numberofcharacters);
    box->setFocus();
    box->selectAll();
    // Typing an empty string would leave the selection in place, so Backspace deletes the selected
    // text instead.
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        // Key by key, so the window sees every intermediate text, such as 1 on the way to 12, as
        // the plus and minus rows expect.
        QTest::keyClicks(box, text);
    }
}

// Replaces the count box's text with what the clipboard holds, as a user's paste does.
void Form1Test::pasteCount(const QString& text) const {
    // The clipboard is global; each paste overwrites whatever an earlier step put there.
    QGuiApplication::clipboard()->setText(text);
    auto* box = child<QLineEdit>(names::numberofcharacters);
    box->setFocus();
    box->selectAll();
    // Ctrl+V uses the line edit's own paste, so the whole clipboard text replaces the selection in
    // one edit.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

std::string Form1Test::shownText() const {
    auto* box = child<SheetView>(names::Text);
    // Called before every read so sheetText reports the view's settled content; all sheet
    // comparisons in this file go through here.
    box->finishArrival();
    return box->sheetText();
}

void Form1Test::startsAsTheUserFirstSeesIt() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Korvessa D6 NPC generator Ver. 1.2"));
    QCOMPARE(window->size(), QSize(681, 652));
    // One button starts checked in each of the three option frames: random species, random type
    // and the first level.
    for (const char* selected : {"randomrace", "randomclass", "exlevel1"}) {
        QVERIFY2(child<QAbstractButton>(selected)->isChecked(), selected);
    }
    QVERIFY(!child<QCheckBox>(names::nosavage)->isChecked());
    QVERIFY(!child<QCheckBox>(names::mosthuman)->isChecked());
    auto* count = child<QLineEdit>(names::numberofcharacters);
    QCOMPARE(count->text(), QStringLiteral("1"));
    // Masked because alignment also carries vertical flags; only the horizontal centering is
    // pinned.
    QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(child<QPushButton>(names::Command2)->isEnabled());
    // Minus starts disabled because the count starts at 1, matching the "start" row of
    // plusAndMinusFollowTheCount.
    QVERIFY(!child<QPushButton>(names::Command3)->isEnabled());
    QVERIFY(shownText().empty());
    QVERIFY(!child<SheetView>(names::Text)->isReadOnly());
    QCOMPARE(child<SheetView>(names::Text)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Screen readers name the two boxes.
    QVERIFY(!child<SheetView>(names::Text)->accessibleName().isEmpty());
    QVERIFY(!count->accessibleName().isEmpty());
    QCOMPARE(child<QGroupBox>(names::Frame1)->title(), QStringLiteral("Species"));
    QCOMPARE(child<QGroupBox>(names::Frame2)->title(), QStringLiteral("Type"));
    QCOMPARE(child<QGroupBox>(names::Frame3)->title(), QStringLiteral("Experience"));
    QCOMPARE(child<QGroupBox>(names::Frame4)->title(), QStringLiteral("Number of characters"));
    // Only the main window is open.
    QCOMPARE(window->findChildren<QWidget*>(toObjectName(names::Form2)).size(), 0);
}

void Form1Test::placesEveryControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in pixels at 96 dpi, inside the control's container

    QTest::newRow("Text") << "Text" << QRect(8, 16, 289, 625);
    QTest::newRow("Frame1") << "Frame1" << QRect(312, 8, 105, 633);
    QTest::newRow("Frame2") << "Frame2" << QRect(424, 8, 113, 585);
    QTest::newRow("Frame3") << "Frame3" << QRect(544, 8, 113, 265);
    // 544 + 137 = 681, the window width checked at start-up, so this frame's right edge meets the
    // window's.
    QTest::newRow("Frame4 ends at the right edge") << "Frame4" << QRect(544, 296, 137, 129);
    QTest::newRow("Command5") << "Command5" << QRect(552, 440, 97, 25);
    QTest::newRow("Command4") << "Command4" << QRect(552, 480, 97, 25);
    QTest::newRow("Command1") << "Command1" << QRect(552, 520, 97, 49);
    // These controls sit inside frames, so their small coordinates are measured from the frame's
    // corner rather than from the window's.
    QTest::newRow("numberofcharacters") << "numberofcharacters" << QRect(32, 24, 33, 33);
    QTest::newRow("Command2") << "Command2" << QRect(72, 24, 17, 17);
    QTest::newRow("Command3") << "Command3" << QRect(72, 40, 17, 17);
    QTest::newRow("nosavage") << "nosavage" << QRect(8, 64, 97, 25);
    QTest::newRow("mosthuman") << "mosthuman" << QRect(8, 96, 121, 25);
    QTest::newRow("first species") << "randomrace" << QRect(8, 24, 89, 25);
    // 600 = 24 + 18 × 32: the nineteenth species button, spaced as in
    // optionButtonsCarryTheirCaptions_data.
    QTest::newRow("last species") << "wookiee" << QRect(8, 600, 89, 25);
    QTest::newRow("first type") << "randomclass" << QRect(8, 24, 97, 33);
    // 544 = 24 + 13 × 40, the fourteenth type button at the type frame's 40-pixel step.
    QTest::newRow("last type") << "thief" << QRect(8, 544, 97, 33);
    // 224 = 24 + 5 × 40, the sixth level button.
    QTest::newRow("last level") << "exlevel6" << QRect(8, 224, 97, 33);
}

void Form1Test::placesEveryControl() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    // Geometry is relative to the parent widget, which is the convention every row's rectangle
    // follows.
    QCOMPARE(child<QWidget>(name.toUtf8().constData())->geometry(), geometry);
}

void Form1Test::optionButtonsCarryTheirCaptions_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("top");

    // Each frame's buttons are expected in this order, the first at firstTop and each following
    // one step pixels lower, so positions are derived rather than listed.
    const struct {
        const char* frame;
        int firstTop;
        int step;
        std::initializer_list<std::pair<const char*, const char*>> rows;
    } frames[] {
        {"Frame1",
         24,
         32,
         {{"randomrace", "Random"},
          {"aqualish", "Aqualish"},
          {"barabel", "Barabel"},
          {"bith", "Bith"},
          {"devaronian", "Devaronian"},
          {"duros", "Duros"},
          {"Gamorian", "Gamorian"},
          {"givin", "Givin"},
          {"gran", "Gran"},
          {"human", "Human"},
          {"ithorian", "Ithorian"},
          {"moncalamari", "Mon Calamari"},
          {"quarren", "Quarren"},
          {"rodian", "Rodian"},
          {"sullustan", "Sullustan"},
          {"twi\u00b4lek", "Twi\u00b4lek"},
          {"verpine", "Verpine"},
          {"weequay", "Weequay"},
          {"wookiee", "Wookiee"}}},
        {"Frame2",
         24,
         40,
         {{"randomclass", "Random"},
          {"bountyhunter", "Bountyhunter/ Outlaw"},
          {"doctor", "Doctor/Medic"},
          {"forceuser", "Force user"},
          {"gambler", "Gambler"},
          {"mechanic", "Mechanic"},
          {"merchant", "Merchant"},
          {"pilot", "Pilot"},
          {"savage", "Savage"},
          {"Scout", "Scout"},
          {"shaman", "Shaman"},
          {"smuggler", "Smuggler/pirate"},
          {"soldier", "Soldier"},
          {"thief", "Thief/agent"}}},
        {"Frame3",
         24,
         40,
         {{"exlevel1", "Trained"},
          {"exlevel2", "Experinced"},
          {"exlevel3", "Veteran"},
          {"exlevel4", "Elite"},
          {"exlevel5", "Minor hero/villan"},
          {"exlevel6", "Major hero/villan"}}},
    };
    for (const auto& frame : frames) {
        int top = frame.firstTop;
        for (const auto& [name, caption] : frame.rows) {
            // Rows are named by object name, so a failing row reports which button is wrong.
            QTest::addRow("%s", name)
                << frame.frame << QString::fromUtf8(name) << QString::fromUtf8(caption) << top;
            // Advances by the frame's step: in Frame1 the third button, barabel, is expected at 24
            // + 2 × 32 = 88.
            top += frame.step;
        }
    }
}

void Form1Test::optionButtonsCarryTheirCaptions() {
    QFETCH(QString, frame);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, top);

    auto* button = child<QPushButton>(name.toUtf8().constData());
    // Checks the direct parent, so a button placed in the wrong frame fails even with the right
    // caption and position.
    QCOMPARE(button->parentWidget()->objectName(), frame);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->y(), top);
    QVERIFY(button->isCheckable());
    // Option buttons use a regular weight, unlike the bold Command1 font pinned in
    // asksForTheDesignedFaces.
    QVERIFY(!button->font().bold());
}

void Form1Test::everyCaptionFitsItsControl() {
    // A caption may take two lines where the control is tall enough; no line may be wider than
    // the control's contents. The "+" and "-" glyphs are larger than their buttons' line height,
    // so their ink is what must fit.
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        QStyleOptionButton option;
        // initFrom fills the style option from the button's own state and rectangle, so
        // subElementRect reports the contents area the style would draw into.
        option.initFrom(button);
        const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
        // Check boxes and push buttons lay out their contents differently, so each kind asks the
        // style for its own sub-element.
        const QRect contents = button->style()->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
            button);
        const QFontMetrics metrics = button->fontMetrics();
        // The caption is wrapped at the contents width with the window's own wrapCaption, then
        // every resulting line is measured, so the check holds however that function breaks lines.
        const QStringList lines =
            korvessa::ui::wrapCaption(button->text(), metrics, contents.width()).split(u'\n');
        const QString description = button->objectName() + QStringLiteral(": ") + button->text();
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) <= contents.width(), qPrintable(description));
        }
        // A single line is measured by its ink, which is how the oversize + and - glyphs can still
        // pass; several lines each need full line spacing, for example two lines at 13 pixels of
        // spacing need 26 pixels of button height.
        const int height = lines.size() == 1 ? metrics.tightBoundingRect(lines.front()).height()
                                             : int(lines.size()) * metrics.lineSpacing();
        QVERIFY2(height <= button->height(), qPrintable(description));
    }
    // The frames' captions fit across their frames.
    for (auto* frame : window->findChildren<QGroupBox*>()) {
        // Strictly less than the width with a few pixels spare, so a title never reaches the
        // frame's edges.
        QVERIFY2(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width() - 4,
                 qPrintable(frame->objectName()));
    }
}

void Form1Test::asksForTheDesignedFaces() {
    // The names the window asks for, and the free faces that stand in for them here.
    const auto sansSerif = child<QPushButton>(names::Command1)->font();
    QCOMPARE(sansSerif.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(sansSerif.pointSizeF(), 8.25);
    QVERIFY(sansSerif.bold());
    // QFontInfo reports the face actually resolved on this machine, which differs from the
    // requested family; the test pins both the request and what stands in for it.
    QCOMPARE(QFontInfo(sansSerif).family(), QStringLiteral("Liberation Sans"));

    const auto caption = child<QGroupBox>(names::Frame1)->font();
    QCOMPARE(caption.family(), QStringLiteral("Papyrus"));
    QCOMPARE(caption.pointSizeF(), 12.0);
    QVERIFY(caption.bold());
    QCOMPARE(QFontInfo(caption).family(), QStringLiteral("Klaudia"));

    // The count box and the plus button share the larger size.
    QCOMPARE(child<QLineEdit>(names::numberofcharacters)->font().pointSizeF(), 13.5);
    QCOMPARE(child<QPushButton>(names::Command2)->font().pointSizeF(), 13.5);
    QVERIFY(!child<QCheckBox>(names::mosthuman)->font().bold());
    // Frame4's title does not use the other frames' caption family.
    QVERIFY(!child<QGroupBox>(names::Frame4)->font().family().contains(QStringLiteral("Papyrus")));
}

void Form1Test::optionsAreExclusiveWithinTheirFrame_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("selected");

    QTest::newRow("species") << "Frame1" << QStringList {"bith"} << "bith";
    QTest::newRow("species twice") << "Frame1" << QStringList {"bith", "wookiee"} << "wookiee";
    // Pressing the checked button again must keep it checked instead of toggling it off as a lone
    // checkable button would.
    QTest::newRow("pressing the selected one keeps it")
        << "Frame1" << QStringList {"human", "human"} << "human";
    QTest::newRow("type") << "Frame2" << QStringList {"savage", "Scout"} << "Scout";
    QTest::newRow("back to random")
        << "Frame2" << QStringList {"pilot", "randomclass"} << "randomclass";
    QTest::newRow("level") << "Frame3" << QStringList {"exlevel4"} << "exlevel4";
    // exlevel1 is already selected at start, so pressing it again changes nothing.
    QTest::newRow("level kept") << "Frame3" << QStringList {"exlevel1"} << "exlevel1";
}

void Form1Test::optionsAreExclusiveWithinTheirFrame() {
    QFETCH(QString, frame);
    QFETCH(QStringList, presses);
    QFETCH(QString, selected);

    for (const QString& press : presses) {
        click(press.toUtf8().constData());
    }
    const auto buttons = child<QGroupBox>(frame.toUtf8().constData())
                             ->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    QStringList checked;
    for (auto* button : buttons) {
        if (button->isChecked()) {
            checked.append(button->objectName());
        }
    }
    QCOMPARE(checked, QStringList {selected});
    // The other frames keep their own selection.
    int selectedAcrossFrames = 0;
    for (auto* button : window->findChildren<korvessa::ui::OptionButton*>()) {
        selectedAcrossFrames += button->isChecked() ? 1 : 0;
    }
    // Three frames each keep one selection and the count runs over every OptionButton in the
    // window, so a press that cleared or checked a button in another frame would change this
    // total.
    QCOMPARE(selectedAcrossFrames, 3);
}

void Form1Test::plusAndMinusFollowTheCount_data() {
    // Each step is "+" for Command2, "-" for Command3, or a prefix telling how the text after it
    // reaches the count box.
    QTest::addColumn<QStringList>("steps"); // "+", "-", or "type:"/"paste:" and the text
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("minusEnabled");
    QTest::addColumn<bool>("refused"); // the last press left the text alone and said why

    QTest::newRow("start") << QStringList {} << "1" << false << false;
    QTest::newRow("plus") << QStringList {"+"} << "2" << true << false;
    QTest::newRow("plus, minus") << QStringList {"+", "-"} << "1" << false << false;
    QTest::newRow("minus disabled at 1 does nothing") << QStringList {"-"} << "1" << false << false;
    QTest::newRow("two up, one down") << QStringList {"+", "+", "-"} << "2" << true << false;
    QTest::newRow("typed 0 while enabled, then minus")
        << QStringList {"+", "type:0", "-"} << "-1" << true << false;
    // Typing never enables minus; it only disables it when the text reads as 1, and the next row
    // shows that plus is what enables it.
    QTest::newRow("typed while disabled stays disabled")
        << QStringList {"type:5"} << "5" << false << false;
    QTest::newRow("until plus is pressed") << QStringList {"type:5", "+"} << "6" << true << false;
    QTest::newRow("typing 1 disables") << QStringList {"+", "type:1"} << "1" << false << false;
    QTest::newRow("1 with blanks reads as 1")
        << QStringList {"+", "type: 1 "} << " 1 " << false << false;
    // Keys arrive one at a time, so the box reads 1 before 12 and minus is disabled on the way and
    // stays so.
    QTest::newRow("typing through 1 disables on the way")
        << QStringList {"+", "type:12"} << "12" << false << false;
    QTest::newRow("typing another number keeps it enabled")
        << QStringList {"+", "type:23"} << "23" << true << false;
    // "+" ends by enabling "-" even when it leaves the count alone, so 32767 can step down.
    QTest::newRow("top of the range is kept")
        << QStringList {"type:32767", "+"} << "32767" << true << true;
    QTest::newRow("and steps down from there")
        << QStringList {"type:32767", "+", "-"} << "32766" << true << false;
    QTest::newRow("up to the top") << QStringList {"type:32766", "+"} << "32767" << true << false;
    // −32768 − 1 would leave the range, so minus keeps the text and shows the hint.
    QTest::newRow("bottom of the range is kept")
        << QStringList {"+", "type:-32768", "-"} << "-32768" << true << true;
    QTest::newRow("letters are left alone")
        << QStringList {"type:abc", "+"} << "abc" << true << true;
    QTest::newRow("letters, minus enabled")
        << QStringList {"+", "type:abc", "-"} << "abc" << true << true;
    // Empty text is refused by both buttons, and minus stays enabled from the first plus.
    QTest::newRow("empty is left alone")
        << QStringList {"+", "type:", "-", "+"} << "" << true << true;
    QTest::newRow("too large is left alone")
        << QStringList {"type:99999", "+"} << "99999" << true << true;
    // Plus reads 7 from "7\r\n", ignoring the line break, and writes 8 back into the box.
    QTest::newRow("a pasted line is read without its line break")
        << QStringList {"paste:7\r\n", "+"} << "8" << true << false;
    QTest::newRow("a pasted 1 in no-break spaces disables")
        << QStringList {"+", "paste:\u00a01\u00a0"} << "\u00a01\u00a0" << false << false;
    QTest::newRow("tabs around the number")
        << QStringList {"+", "paste:\t-4\t", "-"} << "-5" << true << false;
    // A no-break space between the digits makes two numbers rather than 12, so plus refuses it.
    QTest::newRow("a blank inside the number is refused")
        << QStringList {"paste:1\u00a02", "+"} << "1\u00a02" << true << true;
}

void Form1Test::plusAndMinusFollowTheCount() {
    QFETCH(QStringList, steps);
    QFETCH(QString, count);
    QFETCH(bool, minusEnabled);
    QFETCH(bool, refused);

    for (const QString& step : steps) {
        if (step == u"+") {
            click(names::Command2);
        } else if (step == u"-") {
            click(names::Command3);
        } else if (step.startsWith(u"paste:")) {
            // mid(6) drops the six characters of "paste:"; the branch below drops the five of
            // "type:".
            pasteCount(step.mid(6));
        } else {
            typeCount(step.mid(5));
        }
    }
    QCOMPARE(child<QLineEdit>(names::numberofcharacters)->text(), count);
    QCOMPARE(child<QPushButton>(names::Command3)->isEnabled(), minusEnabled);
    // Plus stays enabled whatever the count is.
    QVERIFY(child<QPushButton>(names::Command2)->isEnabled());
    // A refusal is recognised only by a visible tool tip whose text is exactly countRangeMessage.
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == fromView(korvessa::countRangeMessage),
             refused);
}

void Form1Test::generateWritesWhatTheEngineWrites_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("species"); // 0 for random
    QTest::addColumn<int>("type");    // 0 for random
    QTest::addColumn<bool>("mostlyHumans");
    QTest::addColumn<bool>("noShamansOrSavages");

    using korvessa::CharacterType;
    using korvessa::Species;
    // Converts enum values into the int columns; the test function treats 0 as random, so the
    // species and types used here must not be 0.
    const auto id = [](auto value) { return static_cast<int>(value); };
    QTest::newRow("as it starts") << QStringList {} << "1" << 1 << 0 << 0 << false << false;
    QTest::newRow("chosen species, type and level")
        << QStringList {"twi\u00b4lek", "doctor", "exlevel6"} << "3" << 6 << id(Species::Twilek)
        << id(CharacterType::Doctor) << false << false;
    QTest::newRow("random with both refinements")
        << QStringList {"mosthuman", "nosavage", "exlevel3"} << "4" << 3 << 0 << 0 << true << true;
    // Both check boxes stay set in the expected options too, so the row checks the window hands
    // them on unchanged; any effect they have on a chosen species and type comes from the engine
    // alone.
    QTest::newRow("refinements ignored for chosen species and type")
        << QStringList {"mosthuman", "nosavage", "barabel", "thief"} << "2" << 1
        << id(Species::Barabel) << id(CharacterType::ThiefAgent) << true << true;
    // The count text goes to the engine verbatim in options.count, so how 0 or −7 turn into a
    // sheet is settled by engineText's own result.
    QTest::newRow("count 0 makes one")
        << QStringList {"gran"} << "0" << 1 << id(Species::Gran) << 0 << false << false;
    QTest::newRow("negative count makes one")
        << QStringList {"exlevel2"} << "-7" << 2 << 0 << 0 << false << false;
    QTest::newRow("count with blanks") << QStringList {} << " 2 " << 1 << 0 << 0 << false << false;
}

void Form1Test::generateWritesWhatTheEngineWrites() {
    QFETCH(QStringList, presses);
    QFETCH(QString, count);
    QFETCH(int, level);
    QFETCH(int, species);
    QFETCH(int, type);
    QFETCH(bool, mostlyHumans);
    QFETCH(bool, noShamansOrSavages);

    for (const QString& press : presses) {
        click(press.toUtf8().constData());
    }
    // Typed after the clicks; generate then reads all choices at once.
    typeCount(count);
    click(names::Command1);

    // Rebuilds what the window should have passed to the engine; species and type left unset stand
    // for random.
    GenerationOptions options;
    options.level = level;
    if (species != 0) {
        options.species = static_cast<korvessa::Species>(species);
    }
    if (type != 0) {
        options.characterType = static_cast<korvessa::CharacterType>(type);
    }
    options.mostlyHumans = mostlyHumans;
    options.noShamansOrSavages = noShamansOrSavages;
    // The raw text, blanks included, as in the " 2 " row.
    options.count = count.toStdString();
    const std::string expected = engineText(options, seed);
    // Guards against comparing two empty or failed outputs: a real sheet starts with "NAME: ".
    QVERIFY(expected.starts_with("NAME: "));
    QCOMPARE(shownText(), expected);
    // No override cursor may be left active once the run has finished.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The choices stay as they were.
    QCOMPARE(child<QLineEdit>(names::numberofcharacters)->text(), count);
    QCOMPARE(child<QCheckBox>(names::mosthuman)->isChecked(), mostlyHumans);
}

void Form1Test::everyOptionStandsForItsSpeciesOrType_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("type");

    // The species whose sheet name is the button's caption; the type whose option it is.
    for (const auto& profile : korvessa::speciesProfiles()) {
        // The row name is the button's object name, and the option column holds the caption to
        // search for, so each row ties a caption to one engine value.
        QTest::addRow("%s", std::string(profile.optionButton).c_str())
            << fromView(profile.sheetName) << static_cast<int>(profile.species) << 0;
    }
    for (const auto& info : korvessa::characterTypes()) {
        QTest::addRow("%s", std::string(info.optionButton).c_str())
            << fromView(info.caption) << 0 << static_cast<int>(info.type);
    }
}

void Form1Test::everyOptionStandsForItsSpeciesOrType() {
    QFETCH(QString, option);
    QFETCH(int, species);
    QFETCH(int, type);

    // Found by caption, so a button wired to the wrong species or type shows up here.
    QPushButton* button = nullptr;
    for (auto* candidate : window->findChildren<korvessa::ui::OptionButton*>()) {
        if (candidate->text() == option) {
            // Captions must be unique among option buttons, or the lookup by caption would be
            // ambiguous.
            QVERIFY2(button == nullptr, "two buttons with one caption");
            button = candidate;
        }
    }
    QVERIFY(button != nullptr);
    // The same real click as the helper, but on the pointer found by caption instead of by name.
    QTest::mouseClick(button, Qt::LeftButton);
    click(names::Command1);

    GenerationOptions options;
    if (species != 0) {
        options.species = static_cast<korvessa::Species>(species);
    }
    if (type != 0) {
        options.characterType = static_cast<korvessa::CharacterType>(type);
    }
    // Everything but species or type is left at GenerationOptions' defaults, so each row also
    // requires those defaults to match the window's starting choices.
    QCOMPARE(shownText(), engineText(options, seed));
}

void Form1Test::generateReplacesTheText() {
    typeCount(QStringLiteral("2"));
    click(names::Command1);
    QVERIFY(!shownText().empty());

    // The user's own typing is lost at the next run, like everything else the box held.
    auto* text = child<SheetView>(names::Text);
    text->setFocus();
    // Notes typed straight into the sheet view, which the next run must discard.
    QTest::keyClicks(text, QStringLiteral("notes"));
    typeCount(QStringLiteral("1"));
    click(names::Command1);

    // The second run continues the same random source, as the program's one source would.
    SystemRandomSource reference(seed, &stillClock);
    SheetWriter writer;
    GenerationOptions options;
    options.count = "2";
    // Both reference runs go through one writer and one source, the same way the window's two runs
    // share its source; each negated result must hold.
    QVERIFY(!CharacterGenerator {}.generate(options, writer, reference));
    options.count = "1";
    QVERIFY(!CharacterGenerator {}.generate(options, writer, reference));
    QCOMPARE(shownText(), std::string(writer.text()));
    // The typed notes appear nowhere in the new text.
    QVERIFY(shownText().find("notes") == std::string::npos);
}

void Form1Test::clearTextEmptiesOnlyTheText() {
    click("human");
    click("exlevel5");
    click(names::Command2);
    click(names::Command1);
    const std::string sheets = shownText();
    QVERIFY(!sheets.empty());
    // Command4 is the clear button; it empties the sheet view and nothing else.
    click(names::Command4);
    QVERIFY(shownText().empty());
    QVERIFY(child<QPushButton>("human")->isChecked());
    QVERIFY(child<QPushButton>("exlevel5")->isChecked());
    // Plus was pressed once, so the count reads 2 and survives the clearing.
    QCOMPARE(child<QLineEdit>(names::numberofcharacters)->text(), QStringLiteral("2"));
    // The box stays an ordinary editor: typing works, and undo takes back the typing, then
    // the clearing.
    auto* text = child<SheetView>(names::Text);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("ab"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("c"));
    // Return is stored as "\r\n" in the sheet text.
    QCOMPARE(shownText(), std::string("ab\r\nc"));
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(shownText(), std::string("ab\r\n"));
    // Bounded at 10 undo steps, so an undo stack that never empties fails the check below instead
    // of looping forever.
    for (int step = 0; step < 10 && !shownText().empty(); ++step) {
        text->undo();
    }
    QVERIFY(shownText().empty());
    // One more undo past the empty box restores the generated sheets, so clearing is a single
    // undoable step.
    text->undo();
    QCOMPARE(shownText(), sheets);
}

void Form1Test::pastedCountsGenerate_data() {
    QTest::addColumn<QString>("pasted");

    QTest::newRow("a copied line") << "3\r\n";
    QTest::newRow("no-break spaces") << "\u00a03\u00a0";
    QTest::newRow("tabs and a line feed") << "\t3\t\n";
    // Each pasted form must read as 3 once its surrounding blanks and line breaks are ignored.
    QTest::newRow("ideographic space") << "\u30003";
}

void Form1Test::pastedCountsGenerate() {
    QFETCH(QString, pasted);

    pasteCount(pasted);
    click(names::Command1);
    GenerationOptions options;
    // The expected output is made from the plain "3", so the pasted extras must change nothing.
    options.count = "3";
    QCOMPARE(shownText(), engineText(options, seed));
}

void Form1Test::badCountsKeepTheTextAndSayWhy_data() {
    QTest::addColumn<QString>("count");

    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "many";
    QTest::newRow("above the range") << "32768";
    // 32768 and −32769 lie just outside −32768..32767, the range the plus and minus rows accept.
    QTest::newRow("below the range") << "-32769";
    QTest::newRow("fraction") << "2.5";
    QTest::newRow("two numbers") << "1 2";
    QTest::newRow("two signs") << "+-3";
}

void Form1Test::badCountsKeepTheTextAndSayWhy() {
    QFETCH(QString, count);

    // A run, then the user's own notes at the end, scrolled part of the way down.
    typeCount(QStringLiteral("5"));
    click(names::Command1);
    const std::string sheets = shownText();
    auto* text = child<SheetView>(names::Text);
    text->setFocus();
    // Moves the caret to the end so the notes follow the sheets, as the comparison below requires.
    text->editorCalls().documentEnd();
    QTest::keyClicks(text, QStringLiteral("my notes"));
    const std::string edited = shownText();
    QCOMPARE(edited, sheets + "my notes");
    // Scrolled so the test can show that a refused run leaves the view where it was.
    text->setFirstVisibleLine(12);
    const int firstLine = text->firstVisibleLine();
    QVERIFY(firstLine > 0);

    click("sullustan");
    typeCount(count);
    click(names::Command1);
    click(names::Command1); // a second press brings up no second message

    // No sheet is made and nothing the user typed is lost, not even the way back.
    QCOMPARE(shownText(), edited);
    QCOMPARE(text->firstVisibleLine(), firstLine);
    const auto messages = window->findChildren<QMessageBox*>(toObjectName(names::countMessage));
    // Exactly one message box carries the count message's object name, even after two presses.
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.front()->isVisible());
    QCOMPARE(messages.front()->text(), fromView(korvessa::countRangeMessage));
    // In the window's font, and on one line: no word left alone at the end.
    QCOMPARE(messages.front()->font(), window->font());
    const auto* label = messages.front()->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    // The label must be at least as wide as the message's full advance, so the text fits on one
    // line.
    QVERIFY(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()));
    messages.front()->accept();
    // Flushes deferred deletions after accepting, so whatever the box schedules is done before
    // undo is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Undo takes back the notes, then the run, to the empty box the window opened with.
    text->undo();
    QCOMPARE(shownText(), sheets);
    text->undo();
    QCOMPARE(shownText(), std::string());
    // Nothing before the first run is on the undo stack, so the empty opening box is the furthest
    // undo can go.
    QVERIFY(!text->isUndoAvailable());
    text->redo();
    QCOMPARE(shownText(), sheets);

    // The window goes on with the choices as they were, and the next good run replaces all.
    QVERIFY(window->isVisible());
    // The refused text stays in the box exactly as typed.
    QCOMPARE(child<QLineEdit>(names::numberofcharacters)->text(), count);
    QVERIFY(child<QPushButton>("sullustan")->isChecked());
    typeCount(QStringLiteral("1"));
    click(names::Command1);
    // The good run writes fresh sheets over everything, user notes included.
    QVERIFY(shownText().starts_with("NAME: "));
    QVERIFY(shownText().find("my notes") == std::string::npos);
}

void Form1Test::refusalHintLeavesTheCheckBoxesClear() {
    // 32767 is the top of the range, so the plus press below refuses and shows the hint.
    typeCount(QStringLiteral("32767"));
    click(names::Command2);
    QVERIFY(QToolTip::isVisible());

    QWidget* hint = nullptr;
    // The tool tip is a top-level QTipLabel; the last visible one found is taken.
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->inherits("QTipLabel") && candidate->isVisible()) {
            hint = candidate;
        }
    }
    QVERIFY(hint != nullptr);
    // Maps a child's rectangle to global coordinates so it compares with the hint's geometry,
    // which is already global as a top-level widget.
    const auto onScreen = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    for (const char* box : {names::nosavage, names::mosthuman}) {
        QVERIFY2(!hint->geometry().intersects(onScreen(child<QWidget>(box))), box);
    }
    // Next to the box it speaks of: just above it, not over it.
    const QRect count = onScreen(child<QWidget>(names::numberofcharacters));
    // bottom() is inclusive, so top() − 1 puts the hint's last pixel row directly above the count
    // box, touching it without overlapping.
    QCOMPARE(hint->geometry().bottom(), count.top() - 1);
    QVERIFY(hint->geometry().left() <= count.right());
}

void Form1Test::readMeOpensOneWindow() {
    click(names::Command1);
    const std::string sheets = shownText();
    const auto readMeWindows = [this] {
        return window->findChildren<QWidget*>(toObjectName(names::Form2));
    };

    // Three presses in a row must still leave a single read-me window.
    for (int press = 0; press < 3; ++press) {
        click(names::Command5);
    }
    QCOMPARE(readMeWindows().size(), 1);
    QWidget* first = readMeWindows().front();
    QVERIFY(first->isWindow());
    QVERIFY(first->isVisible());
    QVERIFY(first->isEnabled());
    // Non-modal, and the main window stays enabled, so both windows can be used at once.
    QVERIFY(!first->isModal());
    QCOMPARE(first->size(), QSize(637, 356));
    QVERIFY(window->isEnabled());

    // Moved away, then closed: the next press opens a fresh one in its initial size and place.
    const QPoint initialPlace = first->pos();
    // Moved 40 right and 30 down so that a reused window would reopen at the wrong place.
    first->move(initialPlace + QPoint(40, 30));
    QVERIFY(first->close());
    // Closing must delete the window; once deferred deletions run, none is left among the main
    // window's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(readMeWindows().size(), 0);
    // Opening and closing the read-me window leaves the sheet text alone.
    QCOMPARE(shownText(), sheets);
    QVERIFY(window->isVisible());

    click(names::Command5);
    QCOMPARE(readMeWindows().size(), 1);
    QVERIFY(readMeWindows().front()->isVisible());
    // The fresh window opens where the first one started, not where it was moved to.
    QCOMPARE(readMeWindows().front()->pos(), initialPlace);
    QCOMPARE(readMeWindows().front()->size(), QSize(637, 356));
}

// QTEST_MAIN supplies main, creating the application object the widgets need and running every
// slot of Form1Test.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
