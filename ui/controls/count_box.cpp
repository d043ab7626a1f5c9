#include "ui/controls/count_box.h"

#include "engine/generation_options.h"
#include "ui/controls/announcer.h"
#include "ui/look/fonts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvessa::ui {
namespace {

constexpr qreal fullSize = 13.5;
constexpr qreal smallestSize = 5;
// Half a point is about two thirds of a pixel at 96 dots per inch: the smallest step that shows.
constexpr qreal sizeStep = 0.5;

// A line edit keeps this much room on each side of its text inside the frame.
constexpr int lineEditMargin = 2;

// Whether the whole text fits a line of the given width in this font, so that the line edit
// centres it instead of scrolling: the text and one pixel for the cursor.
bool fits(const QString& text, const QFont& font, int width) {
    return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 1 <= width;
}

} // namespace

std::optional<std::string> steppedCount(std::string_view text, int step) {
    const auto count = parseCount(text);
    if (!count) {
        return std::nullopt;
    }
    const int stepped = *count + step;
    if (stepped < std::numeric_limits<std::int16_t>::min() ||
        stepped > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return std::to_string(stepped);
}

bool countReadsOne(std::string_view text) {
    return parseCount(text) == std::int16_t {1};
}

CountBox::CountBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setAlignment(Qt::AlignCenter);
    setFont(sansSerif(fullSize, QFont::Bold));
    connect(this, &QLineEdit::textChanged, this, &CountBox::fitText);
    connect(this, &QLineEdit::selectionChanged, this, [this] { entrySelection = false; });
}

std::string CountBox::count() const {
    return text().trimmed().toStdString();
}

void CountBox::takeStep(const QString& count) {
    setText(count);
    // With the focus in the box (where "-" leaves it when it disables itself), the reader
    // reads the new count as the box's own value; said once more, it would be heard twice.
    if (!hasFocus()) {
        Announcer::of(this).say(tr("%1: %2").arg(accessibleName(), count));
    }
}

void CountBox::refuse(const QString& why) {
    QApplication::beep();
    Announcer::of(this).say(why);
    QToolTip::showText(mapToGlobal(QPoint(0, 0)), why, this);
    // Qt puts a tip below the point it is given, which here is over the check boxes; lift it
    // so that its lower edge meets the box's upper edge, kept on the screen.
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (!tip->inherits("QTipLabel")) {
            continue;
        }
        const QRect screen = this->screen()->availableGeometry();
        const QPoint corner = mapToGlobal(QPoint(0, 0));
        const QPoint place(std::clamp(corner.x(), screen.left(), screen.right() - tip->width() + 1),
                           std::max(screen.top(), corner.y() - tip->height()));
        tip->setGeometry(QRect(place, tip->size()));
    }
}

void CountBox::focusInEvent(QFocusEvent* event) {
    // Entered with Tab, Shift+Tab or a shortcut, a line edit selects its whole text, so that
    // typing replaces the count.
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    if (!hadSelection && hasSelectedText()) {
        entrySelection = true;
    }
}

void CountBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

void CountBox::fitText() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    const int width = contents.width() - 2 * lineEditMargin;

    QFont font = sansSerif(fullSize, QFont::Bold);
    while (font.pointSizeF() > smallestSize && !fits(text(), font, width)) {
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    }
    if (font != this->font()) {
        setFont(font);
    }
}

} // namespace korvessa::ui
