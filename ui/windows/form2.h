#pragma once

#include <QPixmap>
#include <QWidget>

namespace korvessa::ui {

// The read-me window: a short message over a faded copy of the desert scene. It is its own
// top-level window, never modal, and deletes itself when closed, so the next opening starts
// again at its initial size and place. Its parts take the keyboard focus in turn, so that a
// screen reader reads them.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap background;
};

} // namespace korvessa::ui
