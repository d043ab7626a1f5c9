#pragma once

#include "ui/sheet_view/sheet_view.h"
#include "ui/sheet_view/word_runs.h"
#include "ui/windows/form1_layout.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <string>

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

// The styles the box gave a line of its text, as the digits '0' and '1', and what the word-run
// rule gives that line's bytes: the two match wherever the box has styled the line.
inline std::string stylesOfLine(const ui::EditorCalls& editor, long line) {
    std::string styles;
    for (long at = editor.positionFromLine(line); at < editor.positionFromLine(line + 1); ++at) {
        styles += static_cast<char>('0' + editor.styleAt(at));
    }
    return styles;
}

inline std::string ruleForLine(const ui::EditorCalls& editor, long line) {
    return ui::lineStyles(
        editor.bytes(editor.positionFromLine(line), editor.positionFromLine(line + 1))
            .toStdString());
}

} // namespace korvessa::test
