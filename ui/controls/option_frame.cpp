/*
 * Builds a captioned group box of option buttons, one per choice, stacked in one column by row and
 * registered in a button group under the choice's id, which checkedId returns. The first choice
 * starts checked.
 */
#include "ui/controls/option_frame.h"

#include "ui/controls/option_button.h"
#include "ui/look/fonts.h"

#include <QButtonGroup>

namespace korvessa::ui {
namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

OptionFrame::OptionFrame(QWidget* parent, std::string_view name, const QString& caption,
                         const OptionColumn& column, std::span<const OptionChoice> choices)
    : QGroupBox(caption, parent), group(new QButtonGroup(this)) {
    setObjectName(fromView(name));
    // Opaque over the background picture, in the light colour of the option frames.
    setAutoFillBackground(true);
    setFont(frameCaptionFont());
    QPalette light = palette();
    light.setColor(QPalette::Window, light.color(QPalette::Midlight));
    setPalette(light);
    int row = 0;
    for (const auto& choice : choices) {
        auto* button = new OptionButton(fromView(choice.caption), this);
        button->setObjectName(fromView(choice.name));
        button->setFont(sansSerif(8.25, QFont::Normal));
        button->setGeometry(toPixels(optionGeometry(column, row)));
        button->setChecked(row == 0);
        group->addButton(button, choice.id);
        ++row;
    }
    // Runs once every button exists, so only the checked first choice keeps a Tab stop; an empty
    // choice list leaves no checked button, and nothing changes.
    settleTabStops(this);
}

int OptionFrame::checkedId() const {
    return group->checkedId();
}

} // namespace korvessa::ui
