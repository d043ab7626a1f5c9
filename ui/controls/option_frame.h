#pragma once

#include "ui/controls/twips.h"

#include <QGroupBox>
#include <span>
#include <string_view>

class QButtonGroup;

namespace korvessa::ui {

// One option of a frame: the button's object name, its caption and the choice it stands for.
struct OptionChoice {
    std::string_view name;
    std::string_view caption;
    int id;
};

// A captioned frame of option buttons in one column, one exclusive group: pressing one releases
// the others. The first choice starts selected. Opaque over the window's picture, in the light
// colour and the decorative caption face of the option frames.
class OptionFrame : public QGroupBox {
    Q_OBJECT
public:
    OptionFrame(QWidget* parent, std::string_view name, const QString& caption,
                const OptionColumn& column, std::span<const OptionChoice> choices);

    // The id of the selected choice.
    int checkedId() const;

private:
    QButtonGroup* group;
};

} // namespace korvessa::ui
