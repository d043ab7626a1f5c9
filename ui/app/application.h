#pragma once

#include <QApplication>

namespace korvessa::ui {

// What every process that shows the windows sets up once its QApplication exists: the
// application's identity for the desktop, its style and its fonts.
void configureApplication();

// The program's application object. Calls from the accessibility bus reach the windows as events
// for Qt's bridge, which answers them as they are delivered; nothing that escapes such an answer
// reaches Qt's event loop, where it would end the program and lose the user's text.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    // Tells the user that a screen reader's request went unanswered for want of memory, and
    // that nothing was lost.
    static void tellReadShortOfMemory();
};

} // namespace korvessa::ui
