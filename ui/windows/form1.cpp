#include "ui/windows/form1.h"

#include "engine/character_generator.h"
#include "engine/character_type.h"
#include "engine/generation_options.h"
#include "species/profiles.h"
#include "ui/common/memory.h"
#include "ui/controls/announcer.h"
#include "ui/controls/count_box.h"
#include "ui/controls/option_frame.h"
#include "ui/controls/wrapping_check_box.h"
#include "ui/look/busy_cursor.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/pictures.h"
#include "ui/look/window_style.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1_layout.h"
#include "ui/windows/form2.h"
#include "ui/windows/handler_guard.h"
#include "ui/windows/messages.h"
#include "ui/windows/object_names.h"
#include "ui/windows/screen_fit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvessa::ui {
namespace {

// The choice id of the "Random" options; species and types are numbered from 1.
constexpr int randomId = 0;

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void place(QWidget* control, Twips geometry) {
    control->setGeometry(toPixels(geometry));
}

// The table row whose option button has the given name. The window's option tables and the
// engine's tables name the same buttons; a name missing from one is a fault in the program.
template <typename Row> const Row& rowOfOption(std::span<const Row> rows, std::string_view option) {
    const auto found = std::ranges::find(rows, option, &Row::optionButton);
    if (found == rows.end()) {
        throw std::logic_error("no table row for the option button " + std::string(option));
    }
    return *found;
}

// The frame's choices: "Random" first, then each option in the frame's order, its caption and
// id taken from the engine's row for it.
template <typename Row, typename Id>
std::vector<OptionChoice>
choicesOf(std::string_view randomName, std::span<const std::string_view> options,
          std::span<const Row> rows, std::string_view Row::*caption, Id Row::*id) {
    std::vector<OptionChoice> choices {{.name = randomName, .caption = "Random", .id = randomId}};
    for (const std::string_view option : options) {
        const Row& row = rowOfOption(rows, option);
        choices.push_back(
            {.name = option, .caption = row.*caption, .id = static_cast<int>(row.*id)});
    }
    return choices;
}

QGroupBox* makeFrame(QWidget* parent, std::string_view name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(toObjectName(name));
    // Opaque over the background picture, in the count frame's ordinary window colour.
    frame->setAutoFillBackground(true);
    return frame;
}

QPushButton* makeButton(QWidget* parent, std::string_view name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(toObjectName(name));
    // Outside a dialog an auto-default button is one that Return and keypad Enter press while
    // it has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

} // namespace

Form1::Form1(RandomSource& randomSource, QWidget* parent) : QWidget(parent), random(randomSource) {
    setObjectName(toObjectName(names::Form1));
    setWindowTitle(QStringLiteral("Korvessa D6 NPC generator Ver. 1.2"));
    setFont(sansSerif(8.25, QFont::Bold));
    setPalette(windowPalette());
    // The controls stand at fixed places, so the window keeps the size they were placed for.
    fixWindowSize(*this, toPixels(clientArea).size());

    Text = new SheetView(this);
    Text->setObjectName(toObjectName(names::Text));
    Text->setAccessibleName(tr("Character sheets"));
    // Help, not a description: screen readers read a description at every visit of the box,
    // and help when asked; Shift+F1 shows it.
    Text->setWhatsThis(
        tr("The generated character sheets as editable text, ready to copy into any editor."));

    buildFrames();
    buildCountFrame();
    Command5 = makeButton(this, names::Command5, tr("Read me"));
    Command4 = makeButton(this, names::Command4, tr("Clear text"));
    Command1 = makeButton(this, names::Command1, tr("Generate"));
    place(Text, textPlace);
    place(Frame1, frame1Place);
    place(Frame2, frame2Place);
    place(Frame3, frame3Place);
    place(Frame4, frame4Place);
    place(Command5, command5Place);
    place(Command4, command4Place);
    place(Command1, command1Place);
    connectHandlers();
    // A keyboard user starts where the work starts, not inside the text.
    Command1->setFocus();
}

Form1::~Form1() = default;

void Form1::buildFrames() {
    const auto species = choicesOf(names::randomrace, speciesOptions, speciesProfiles(),
                                   &SpeciesProfile::sheetName, &SpeciesProfile::species);
    Frame1 = new OptionFrame(this, names::Frame1, tr("Species"), speciesColumn, species);
    const auto types = choicesOf(names::randomclass, typeOptions, characterTypes(),
                                 &CharacterTypeInfo::caption, &CharacterTypeInfo::type);
    Frame2 = new OptionFrame(this, names::Frame2, tr("Type"), typeColumn, types);
    Frame3 = new OptionFrame(this, names::Frame3, tr("Experience"), levelColumn, levelOptions);
}

void Form1::buildCountFrame() {
    Frame4 = makeFrame(this, names::Frame4, tr("Number of characters"));

    numberofcharacters = new CountBox(QStringLiteral("1"), Frame4);
    numberofcharacters->setObjectName(toObjectName(names::numberofcharacters));
    numberofcharacters->setAccessibleName(tr("Number of characters"));

    Command2 = makeButton(Frame4, names::Command2, QStringLiteral("+"));
    Command3 = makeButton(Frame4, names::Command3, QStringLiteral("-"));
    for (auto* button : {Command2, Command3}) {
        button->setFont(sansSerif(13.5, QFont::Bold));
    }
    // Read aloud, "+" and "-" say nothing about what they count.
    Command2->setAccessibleName(tr("One more character"));
    Command3->setAccessibleName(tr("One character fewer"));
    Command3->setEnabled(false);

    nosavage = new WrappingCheckBox(tr("No shamans or savages"), Frame4);
    nosavage->setObjectName(toObjectName(names::nosavage));
    mosthuman = new WrappingCheckBox(tr("Mostly humans"), Frame4);
    mosthuman->setObjectName(toObjectName(names::mosthuman));
    for (auto* box : {nosavage, mosthuman}) {
        box->setFont(sansSerif(8.25, QFont::Normal));
    }
    place(numberofcharacters, countPlace);
    place(Command2, command2Place);
    place(Command3, command3Place);
    place(nosavage, nosavagePlace);
    place(mosthuman, mosthumanPlace);
}

void Form1::connectHandlers() {
    connect(Command2, &QPushButton::clicked, this, guarded(this, &Form1::addOne));
    connect(Command3, &QPushButton::clicked, this, guarded(this, &Form1::subtractOne));
    connect(numberofcharacters, &QLineEdit::textChanged, this, guarded(this, &Form1::countChanged));
    connect(numberofcharacters, &QLineEdit::returnPressed, Command1, &QPushButton::click);
    connect(Command4, &QPushButton::clicked, this, guarded(this, &Form1::clearText));
    connect(Command5, &QPushButton::clicked, this, guarded(this, &Form1::showReadMe));
    connect(Command1, &QPushButton::clicked, this, guarded(this, &Form1::generate));
    // An edit the box refused (short of memory) is told like the window's other failures.
    connect(Text, &SheetView::editRefused, this, [this](const QString& sentence) {
        makeMessage(this, windowTitle(), sentence, toObjectName(names::failureMessage))->open();
    });
    // A run whose rest the box could not take is told as a run refused for memory.
    connect(Text, &SheetView::runRefused, this,
            [this] { showCountMessage(fromView(notEnoughMemoryMessage)); });
    // So is a paste that could not keep every byte as it came.
    connect(Text, &SheetView::pasteReplaced, this, [this](const QString& sentence) {
        makeMessage(this, windowTitle(), sentence, toObjectName(names::pasteMessage))->open();
    });
    // A whole text brought back by undo or redo is told to a screen reader, as a run is.
    connect(Text, &SheetView::wholeTextBroughtBack, this,
            [this](const QString& sentence) { Announcer::of(this).say(sentence); });
}

GenerationOptions Form1::chosenOptions() const {
    GenerationOptions options;
    options.level = Frame3->checkedId();
    if (const int species = Frame1->checkedId(); species != randomId) {
        options.species = static_cast<Species>(species);
    }
    options.mostlyHumans = mosthuman->isChecked();
    if (const int type = Frame2->checkedId(); type != randomId) {
        options.characterType = static_cast<CharacterType>(type);
    }
    options.noShamansOrSavages = nosavage->isChecked();
    options.count = numberofcharacters->count();
    return options;
}

void Form1::paintEvent(QPaintEvent*) {
    // Drawn at the screen's own pixel ratio, so the picture stays sharp when the window scales.
    if (background.isNull() || background.devicePixelRatio() != devicePixelRatioF()) {
        background = scenePicture(QRect(QPoint(0, 0), scenePictureSize), devicePixelRatioF());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
}

void Form1::addOne() {
    stepCount(1);
}

void Form1::subtractOne() {
    stepCount(-1);
}

void Form1::stepCount(int step) {
    // A count that cannot move stays as the user left it, and a hint says why.
    if (const auto stepped = steppedCount(numberofcharacters->count(), step)) {
        numberofcharacters->takeStep(QString::fromStdString(*stepped));
    } else {
        numberofcharacters->refuse(fromView(countRangeMessage));
    }
    // "+" always ends by enabling "-", refused or not, so a count at the top can step down.
    if (step > 0) {
        Command3->setEnabled(true);
    }
}

void Form1::countChanged() {
    if (countReadsOne(numberofcharacters->count())) {
        // Disabled with the focus on it, "-" would hand the focus on to the check box below,
        // which a screen reader would then read before the count; the focus goes to the count
        // it has just changed instead, and the reader reads that.
        if (Command3->hasFocus()) {
            numberofcharacters->setFocus(Qt::OtherFocusReason);
        }
        Command3->setEnabled(false);
    }
}

void Form1::clearText() {
    // Emptying the box needs no memory, so it cannot fail.
    static_cast<void>(Text->setSheetText({}));
    returnFreedMemory();
    Announcer::of(this).say(tr("Text cleared."));
}

void Form1::showReadMe() {
    if (readMe == nullptr) {
        readMe = new Form2(this);
    }
    readMe->setEnabled(true);
    readMe->show();
    readMe->raise();
    readMe->activateWindow();
}

void Form1::generate() {
    std::optional<RunError> error;
    {
        const BusyCursor busy;
        // The run goes into the writer; the box takes the text only from a run that made it,
        // and takes all of it or keeps its own. Once the run is sure to be made, a text too
        // large to be kept for undo lets go of its memory first (see SheetView::giveUpForRun).
        error = CharacterGenerator {}.generate(
            chosenOptions(), writer, random,
            [this](std::size_t mostBytes) { Text->giveUpForRun(mostBytes); });
        // A run that makes no sheet leaves the box as it was: the user's text, its undo
        // history and where it was scrolled to.
        if (!error && !Text->showRun(writer.takeText())) {
            error = RunError {notEnoughMemoryMessage};
        }
        // A large run's buffer is not kept between runs: the box has taken it, or it goes.
        writer.release();
        returnFreedMemory();
    }
    if (error) {
        showCountMessage(fromView(error->message));
    } else {
        Announcer::of(this).say(runDoneSentence(numberofcharacters->count()));
    }
}

void Form1::showCountMessage(const QString& message) {
    // Window-modal but not blocking: the handler returns at once and the box waits for OK.
    if (countMessage == nullptr) {
        countMessage = makeCountMessage(this, message);
    } else {
        setMessageText(countMessage, message);
    }
    countMessage->open();
}

} // namespace korvessa::ui
