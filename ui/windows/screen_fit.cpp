#include "ui/windows/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace korvessa::ui {
namespace {

// A window the user cannot resize: title, window menu, minimise and close, and nothing else.
constexpr Qt::WindowFlags fixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Room for the window manager's frame around a window about to be shown, before it says how
// much it takes.
QSize frameAllowance(const QWidget& window) {
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = 2 * window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, title + border};
}

} // namespace

void fixWindowSize(QWidget& window, QSize size) {
    window.setFixedSize(size);
    window.setWindowFlags(fixedWindowFlags);
}

ScreenFit::ScreenFit(QWidget& shown) : window(shown) {}

ScreenFit::~ScreenFit() {
    // The window belongs to whoever made it, not to the frame.
    if (scrolling != nullptr) {
        static_cast<void>(scrolling->takeWidget());
        window.setParent(nullptr);
    }
}

void ScreenFit::show() {
    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize();
    const QSize needed = window.size() + frameAllowance(window);
    if (room.isEmpty() || (needed.width() <= room.width() && needed.height() <= room.height())) {
        window.show();
        return;
    }
    scrolling = std::make_unique<QScrollArea>();
    scrolling->setObjectName(QStringLiteral("ScreenFit"));
    scrolling->setWindowTitle(window.windowTitle());
    scrolling->setWindowIcon(window.windowIcon());
    scrolling->setWindowFlags(fixedWindowFlags);
    scrolling->setFrameShape(QFrame::NoFrame);
    scrolling->setWidget(&window);
    fitFrameToScreen();
    scrolling->show();
    // Once shown, the window manager has said how large its frame is; the first guess may
    // have been too small.
    QTimer::singleShot(200, scrolling.get(), [this] { fitFrameToScreen(); });
}

void ScreenFit::fitFrameToScreen() {
    const QScreen* screen = scrolling->screen();
    const QRect room = screen->availableGeometry();
    QSize frame = scrolling->frameGeometry().size() - scrolling->size();
    if (!scrolling->isVisible() || frame.isEmpty()) {
        frame = frameAllowance(*scrolling);
    }
    const int bar = scrolling->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize whole = window.size();
    QSize size = room.size() - frame;
    // A bar across one side takes room from the other.
    const bool across = whole.height() > size.height();
    const bool down = whole.width() > size.width();
    size = size.boundedTo(whole + QSize(across ? bar : 0, down ? bar : 0));
    scrolling->setFixedSize(size);
    // The whole frame on the screen, title bar included.
    const QRect placed = scrolling->frameGeometry();
    if (!scrolling->isVisible() || !room.contains(placed)) {
        const int left = std::clamp(placed.left(), room.left(),
                                    std::max(room.left(), room.right() - placed.width()));
        scrolling->move(left, room.top());
    }
}

} // namespace korvessa::ui
