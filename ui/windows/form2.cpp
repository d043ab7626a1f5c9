#include "ui/windows/form2.h"

#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/pictures.h"
#include "ui/look/window_style.h"
#include "ui/windows/object_names.h"
#include "ui/windows/screen_fit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <string_view>

namespace korvessa::ui {
namespace {

// The message, top to bottom. Each part is a label of its own, so screen readers read it as
// text rather than as a picture.
struct MessagePart {
    std::string_view text;
    bool bold = false;
    bool signature = false; // set apart at the bottom right
};

// clang-format off
constexpr MessagePart message[] {
    {.text = "Thank you for downloading the Korvessa D6 NPC Generator ver. 1.2!", .bold = true},
    {.text = "The generator makes unique non-player characters for any D6 game set in the "
             "Korvessa universe. Attributes and skills are modified by species, type and "
             "experience level, so a very experienced character may even have attributes a "
             "little above the attribute ranges of its species. You can edit the figures by hand "
             "before you select them and copy them into any text editor."},
    {.text = "Comments, ideas and criticism are welcome: feedback@example.org"},
    {.text = "In the equipment entries, BR stands for blast radius and FR for fire rate."},
    {.text = "Please share this program with other players of the game!", .bold = true},
    {.text = "Korvessa D6 NPC generator project, 2026", .signature = true},
};
// clang-format on

constexpr QSize clientSize {637, 356}; // 9555 by 5340 twips
// The town's corner of the scene, 640 by 359, a little larger than the client area it fills.
constexpr QRect picturePart {160, 296, 640, 359};
constexpr QColor fade {255, 248, 236, 170}; // the scene shows through as a pale wash

} // namespace

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(toObjectName(names::Form2));
    setWindowTitle(tr("Read me"));
    setAttribute(Qt::WA_DeleteOnClose);
    fixWindowSize(*this, clientSize);
    // The message is dark text on a pale picture, whatever colours the desktop prefers.
    setPalette(windowPalette());
    // Escape closes it, as it closes any small information window.
    auto* close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Made disabled and hidden; the main window's "Read me" enables and shows it.
    setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 16);
    layout->setSpacing(12);
    for (const auto& part : message) {
        auto* label = new QLabel(
            QString::fromUtf8(part.text.data(), static_cast<qsizetype>(part.text.size())), this);
        label->setWordWrap(true);
        if (part.signature) {
            layout->addStretch();
            label->setAlignment(Qt::AlignRight);
        }
        label->setFont(sansSerif(part.bold ? 9.75 : 8.25, part.bold ? QFont::Bold : QFont::Normal));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Each part takes the focus, so a screen reader reads the first as the window opens and
        // the others as Tab, Shift+Tab or the arrow keys move through them.
        label->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(label);
    }
}

void Form2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        focusNextChild();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusPreviousChild();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Form2::paintEvent(QPaintEvent*) {
    if (background.isNull() || background.devicePixelRatio() != devicePixelRatioF()) {
        background = scenePicture(picturePart, devicePixelRatioF(), fade);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
}

} // namespace korvessa::ui
