#pragma once

#include <QApplication>

namespace korvessa::ui {

// What every process that shows the windows sets up once its QApplication exists: the
// application's identity for the desktop, its style and its fonts.
void configureApplication();

// Thrown by an accessible interface, while it answers a call from the accessibility bus, to give
// up an answer that would never be finished: Qt's bridge measures a range of text one character
// at a time up to the range's end, and one that ends at the largest offset never ends. The call
// is answered with an error, and the window goes on.
struct AbandonedBusCall {};

// The program's application object. Calls from the accessibility bus reach the windows as events
// for Qt's bridge, which answers them as they are delivered; nothing that escapes such an answer
// reaches Qt's event loop, where it would end the program and lose the user's text.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Whether a call from the accessibility bus is being answered now, so that AbandonedBusCall
    // may be thrown; and a number that changes with each such call.
    static bool answeringBusCall();
    static unsigned busCallNumber();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Tells the user that a screen reader's request went unanswered for want of memory, and
    // that nothing was lost.
    static void tellReadShortOfMemory();
};

} // namespace korvessa::ui
