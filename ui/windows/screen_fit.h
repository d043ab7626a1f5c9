#pragma once

#include <QSize>
#include <memory>

class QScrollArea;
class QWidget;

namespace korvessa::ui {

// Fixes a window at the size its controls were placed for, and tells the window manager so: no
// maximise button, which would do nothing.
void fixWindowSize(QWidget& window, QSize size);

// Shows a window of fixed size on a screen that may be smaller than it. Where the screen's
// available area holds the window, it is shown as it is; where it does not, the window is shown
// inside a frame of the screen's size whose contents scroll, so every control can still be
// reached and clicked.
class ScreenFit {
public:
    explicit ScreenFit(QWidget& window);
    ~ScreenFit();
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

    void show();

    // The scrolling frame, when the window needed one.
    QScrollArea* frame() const { return scrolling.get(); }

private:
    void fitFrameToScreen();

    QWidget& window;
    std::unique_ptr<QScrollArea> scrolling;
};

} // namespace korvessa::ui
