#pragma once

#include <QCheckBox>

namespace korvessa::ui {

// A check box whose caption wraps within the box's width.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    WrappingCheckBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvessa::ui
