#pragma once

#include <QWidget>

class QAccessibleInterface;

namespace korvessa::ui {

// Says a sentence to a listening screen reader without moving the focus: a notification that
// shows for a moment, which screen readers read out as it appears (Qt 6.4 has no announcement
// event, and its bridge drops alerts). It takes one pixel at the window's corner and paints
// nothing, so nobody sees it.
class Announcer : public QWidget {
    Q_OBJECT
public:
    // The window's own announcer, made on first use.
    static Announcer& of(QWidget* window);

    void say(const QString& sentence);

    // The factory installed for the whole application; answers for announcers only.
    static QAccessibleInterface* create(const QString& className, QObject* object);

private:
    explicit Announcer(QWidget* window);
};

} // namespace korvessa::ui
