#pragma once

#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1_layout.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace korvessa::test {

// The output box on its own, at the size it has in the main window, with one button beside it
// to take the focus: for what the box does by itself, without the window's controls and runs.
class BareSheetView {
public:
    BareSheetView() : box(new ui::SheetView(&holder)), other(new QPushButton(&holder)) {
        holder.resize(ui::toPixels(ui::clientArea).size());
        box->setGeometry(ui::toPixels(ui::textPlace));
        other->setGeometry(ui::toPixels(ui::command1Place));
        holder.show();
        holder.activateWindow();
    }

    // Whether the box's window is shown and active, so that keys and focus reach it.
    bool ready() { return QTest::qWaitForWindowActive(&holder); }

    QWidget holder;
    ui::SheetView* box;
    QPushButton* other;
};

} // namespace korvessa::test
