#include "ui/app/accessibility.h"

#include "ui/controls/announcer.h"
#include "ui/controls/count_box_accessible.h"
#include "ui/controls/option_button.h"
#include "ui/sheet_view/sheet_view_accessible.h"
#include "ui/windows/form1.h"
#include "ui/windows/form2.h"

#include <QAccessibleWidget>

namespace korvessa::ui {
namespace {

// Qt presents a plain widget as a client area, whatever it stands for; our windows are built
// on plain widgets. A window's accessible name is its caption.
QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    const bool isOurWindow = className == QLatin1String(Form1::staticMetaObject.className()) ||
                             className == QLatin1String(Form2::staticMetaObject.className());
    if (!isOurWindow) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void installAccessibleRoles() {
    QAccessible::installFactory(&windowInterface);
    // The output box's own interface answers before the editor's, which walks the whole text
    // at every keystroke.
    QAccessible::installFactory(&SheetViewAccessible::create);
    // The count box's own interface gives its text as one attribute run, which Qt's does not.
    QAccessible::installFactory(&CountBoxAccessible::create);
    // Option buttons are radio buttons whose group is named once, by their frame.
    QAccessible::installFactory(&OptionButtonAccessible::create);
    // What a screen reader is told without the focus moving shows as a notification.
    QAccessible::installFactory(&Announcer::create);
}

} // namespace korvessa::ui
