#pragma once

#include "engine/random_source.h"
#include "tests/ui/window_test_support.h"
#include "ui/sheet_view/editor_calls.h"
#include "ui/sheet_view/sheet_view.h"
#include "ui/windows/form1.h"
#include "ui/windows/object_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korvessa::test {

// The main window as the tests and the benchmarks drive it: built on its own seeded source with
// the still clock, so every run it makes is repeatable, shown, and its controls found by object
// name. A control that is missing ends the process with a message: nothing can be tested
// without it.
class MainWindowDriver {
public:
    explicit MainWindowDriver(std::uint64_t seed) : random(seed, &stillClock), form(random) {
        form.show();
    }

    ui::Form1& window() { return form; }

    template <typename T> T* child(std::string_view name) const {
        auto* found = form.findChild<T*>(ui::toObjectName(name));
        if (found == nullptr) {
            std::fprintf(stderr, "no %s named %.*s in the main window\n",
                         T::staticMetaObject.className(), static_cast<int>(name.size()),
                         name.data());
            std::abort();
        }
        return found;
    }

    ui::SheetView* text() const { return child<ui::SheetView>(ui::names::Text); }
    ui::EditorCalls editor() const { return text()->editorCalls(); }

    void click(std::string_view button) const { child<QAbstractButton>(button)->click(); }

    // Selects the option buttons, in order.
    template <typename Names> void choose(const Names& buttons) const {
        for (const auto& name : buttons) {
            click(name);
        }
    }

    // Presses Generate with that count and returns once the box has painted the sheets.
    void generate(const QString& count) const {
        child<QLineEdit>(ui::names::numberofcharacters)->setText(count);
        click(ui::names::Command1);
        text()->viewport()->repaint();
        QApplication::processEvents();
    }

    void clear() const {
        click(ui::names::Command4);
        QApplication::processEvents();
    }

    // Lets the box finish the work it leaves for idle time, wrapping the lines below the visible
    // ones, as a user looking at the sheets would: until the box says every line is wrapped.
    // Returns the longest pass of the event loop meanwhile, in milliseconds, which is how long a
    // click or a key could have waited for an answer.
    double finishIdleWork() const {
        double longest = 0;
        do {
            QElapsedTimer pass;
            pass.start();
            QApplication::processEvents();
            longest = std::max(longest, static_cast<double>(pass.nsecsElapsed()) / 1e6);
        } while (!text()->wrappingSettled());
        return longest;
    }

    long displayRowCount() const {
        const ui::EditorCalls calls = editor();
        return calls.displayRowOfLine(calls.lineCount());
    }

    // Whether the caret is at the end and the last display row is on the screen.
    bool showsTheEnd() const {
        const ui::EditorCalls calls = editor();
        const long lastLine = calls.lineCount() - 1;
        const long lastRow = calls.displayRowOfLine(lastLine) + calls.wrapCount(lastLine) - 1;
        const long top = calls.firstVisibleRow();
        return calls.caret() == calls.length() && lastRow >= top &&
               lastRow < top + calls.rowsOnScreen();
    }

    void placeCaretInTheMiddle() const {
        editor().goTo(editor().length() / 2);
        text()->viewport()->repaint();
        QApplication::processEvents();
    }

    // The box's text where the box keeps it, without a copy.
    std::string_view shownText() const {
        child<ui::SheetView>(ui::names::Text)->finishArrival();
        const ui::EditorCalls calls = editor();
        return {calls.rangePointer(0, calls.length()), static_cast<std::size_t>(calls.length())};
    }

private:
    SystemRandomSource random;
    ui::Form1 form;
};

} // namespace korvessa::test
