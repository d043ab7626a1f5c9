#include "ui/windows/form1.h"

#include "engine/character_generator.h"
#include "engine/character_type.h"
#include "engine/generation_options.h"
#include "species/profiles.h"
#include "ui/app/handler_guard.h"
#include "ui/app/memory.h"
#include "ui/controls/count_box.h"
#include "ui/controls/wrapping_buttons.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/pictures.h"
#include "ui/look/window_style.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/count_message.h"
#include "ui/windows/form1_layout.h"
#include "ui/windows/form2.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <algorithm>
#include <cassert>
#include <span>

namespace korvessa::ui {
namespace {

// The button id of the "Random" options; species and types are numbered from 1.
constexpr int randomId = 0;

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void placeChildren(QWidget* container, std::span<const Placement> placements) {
    for (const auto& placement : placements) {
        auto* child =
            container->findChild<QWidget*>(fromView(placement.name), Qt::FindDirectChildrenOnly);
        assert(child != nullptr);
        child->setGeometry(toPixels(placement.geometry));
    }
}

const SpeciesProfile& speciesOfOption(std::string_view option) {
    const auto profiles = speciesProfiles();
    const auto found = std::ranges::find(profiles, option, &SpeciesProfile::optionButton);
    assert(found != profiles.end());
    return *found;
}

const CharacterTypeInfo& typeOfOption(std::string_view option) {
    const auto types = characterTypes();
    const auto found = std::ranges::find(types, option, &CharacterTypeInfo::optionButton);
    assert(found != types.end());
    return *found;
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    // Frames are opaque over the background picture, as the option frames' light colour and
    // the count frame's ordinary window colour both need.
    frame->setAutoFillBackground(true);
    return frame;
}

QGroupBox* makeOptionFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = makeFrame(parent, name, caption);
    frame->setFont(frameCaptionFont());
    QPalette light = frame->palette();
    light.setColor(QPalette::Window, light.color(QPalette::Midlight));
    frame->setPalette(light);
    return frame;
}

// Adds one option button to a frame's column and group; row 0 starts selected.
void addOption(QGroupBox* frame, QButtonGroup* group, const OptionColumn& column, int row,
               std::string_view name, std::string_view caption, int id) {
    auto* button = new OptionButton(fromView(caption), frame);
    button->setObjectName(fromView(name));
    button->setFont(sansSerif(8.25, QFont::Normal));
    button->setGeometry(toPixels(optionGeometry(column, row)));
    button->setChecked(row == 0);
    group->addButton(button, id);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Outside a dialog an auto-default button is one that Return and keypad Enter press while
    // it has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

// Keeps the busy cursor up for exactly as long as a run and its display take.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

Form1::Form1(RandomSource& randomSource, QWidget* parent) : QWidget(parent), random(randomSource) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Korvessa D6 NPC generator Ver. 1.2"));
    setFont(sansSerif(8.25, QFont::Bold));
    setPalette(windowPalette());
    // The controls stand at fixed places, so the window keeps the size they were placed for.
    setFixedSize(toPixels(clientArea).size());

    Text = new SheetView(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setAccessibleName(tr("Character sheets"));
    Text->setAccessibleDescription(
        tr("The generated character sheets as editable text, ready to copy into any editor."));

    buildFrames();
    buildCountFrame();
    Command5 = makeButton(this, "Command5", tr("Read me"));
    Command4 = makeButton(this, "Command4", tr("Clear text"));
    Command1 = makeButton(this, "Command1", tr("Generate"));
    placeChildren(this, windowControls);
    connectHandlers();
    // A keyboard user starts where the work starts, not inside the text.
    Command1->setFocus();
}

Form1::~Form1() = default;

void Form1::buildFrames() {
    Frame1 = makeOptionFrame(this, "Frame1", tr("Species"));
    speciesGroup = new QButtonGroup(Frame1);
    addOption(Frame1, speciesGroup, speciesColumn, 0, randomSpeciesOption, "Random", randomId);
    int row = 1;
    for (const std::string_view option : speciesOptions) {
        const auto& profile = speciesOfOption(option);
        addOption(Frame1, speciesGroup, speciesColumn, row++, option, profile.sheetName,
                  static_cast<int>(profile.species));
    }

    Frame2 = makeOptionFrame(this, "Frame2", tr("Type"));
    typeGroup = new QButtonGroup(Frame2);
    addOption(Frame2, typeGroup, typeColumn, 0, randomTypeOption, "Random", randomId);
    row = 1;
    for (const std::string_view option : typeOptions) {
        const auto& type = typeOfOption(option);
        addOption(Frame2, typeGroup, typeColumn, row++, option, type.caption,
                  static_cast<int>(type.type));
    }

    Frame3 = makeOptionFrame(this, "Frame3", tr("Experience"));
    levelGroup = new QButtonGroup(Frame3);
    row = 0;
    for (const auto& level : levelOptions) {
        addOption(Frame3, levelGroup, levelColumn, row++, level.name, level.caption, level.level);
    }
}

void Form1::buildCountFrame() {
    Frame4 = makeFrame(this, "Frame4", tr("Number of characters"));

    numberofcharacters = new CountBox(QStringLiteral("1"), Frame4);
    numberofcharacters->setObjectName(QStringLiteral("numberofcharacters"));
    numberofcharacters->setAccessibleName(tr("Number of characters"));

    Command2 = makeButton(Frame4, "Command2", QStringLiteral("+"));
    Command3 = makeButton(Frame4, "Command3", QStringLiteral("-"));
    for (auto* button : {Command2, Command3}) {
        button->setFont(sansSerif(13.5, QFont::Bold));
    }
    // Read aloud, "+" and "-" say nothing about what they count.
    Command2->setAccessibleName(tr("One more character"));
    Command3->setAccessibleName(tr("One character fewer"));
    Command3->setEnabled(false);

    nosavage = new WrappingCheckBox(tr("No shamans or savages"), Frame4);
    nosavage->setObjectName(QStringLiteral("nosavage"));
    mosthuman = new WrappingCheckBox(tr("Mostly humans"), Frame4);
    mosthuman->setObjectName(QStringLiteral("mosthuman"));
    for (auto* box : {nosavage, mosthuman}) {
        box->setFont(sansSerif(8.25, QFont::Normal));
    }
    placeChildren(Frame4, countFrameControls);
}

void Form1::connectHandlers() {
    connect(Command2, &QPushButton::clicked, this, guarded(this, &Form1::addOne));
    connect(Command3, &QPushButton::clicked, this, guarded(this, &Form1::subtractOne));
    connect(numberofcharacters, &QLineEdit::textChanged, this, guarded(this, &Form1::countChanged));
    connect(numberofcharacters, &QLineEdit::returnPressed, Command1, &QPushButton::click);
    connect(Command4, &QPushButton::clicked, this, guarded(this, &Form1::clearText));
    connect(Command5, &QPushButton::clicked, this, guarded(this, &Form1::showReadMe));
    connect(Command1, &QPushButton::clicked, this, guarded(this, &Form1::generate));
}

GenerationOptions Form1::chosenOptions() const {
    GenerationOptions options;
    options.level = levelGroup->checkedId();
    if (const int species = speciesGroup->checkedId(); species != randomId) {
        options.species = static_cast<Species>(species);
    }
    options.mostlyHumans = mosthuman->isChecked();
    if (const int type = typeGroup->checkedId(); type != randomId) {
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
        numberofcharacters->setText(QString::fromStdString(*stepped));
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
        Command3->setEnabled(false);
    }
}

void Form1::clearText() {
    // Emptying the box needs no memory, so it cannot fail.
    static_cast<void>(Text->setSheetText({}));
    returnFreedMemory();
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
        // and takes all of it or keeps its own.
        error = CharacterGenerator {}.generate(chosenOptions(), writer, random);
        // A run that makes no sheet leaves the box as it was: the user's text, its undo
        // history and where it was scrolled to.
        if (!error && !Text->setSheetText(writer.text())) {
            error = RunError {notEnoughMemoryMessage};
        }
        // A large run's buffer is not kept between runs; the box holds its own copy.
        writer.release();
        returnFreedMemory();
    }
    if (error) {
        showCountMessage(fromView(error->message));
    }
}

void Form1::showCountMessage(const QString& message) {
    // Window-modal but not blocking: the handler returns at once and the box waits for OK.
    if (countMessage == nullptr) {
        countMessage = makeCountMessage(this, message);
    } else {
        setCountMessageText(countMessage, message);
    }
    countMessage->open();
}

} // namespace korvessa::ui
