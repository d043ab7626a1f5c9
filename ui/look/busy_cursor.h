#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace korvessa::ui {

// Keeps a busy cursor up over the whole application for exactly as long as it lives: a run and
// its display, a large paste.
class BusyCursor {
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) {
        QGuiApplication::setOverrideCursor(shape);
    }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace korvessa::ui
