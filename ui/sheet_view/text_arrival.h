#pragma once

#include "engine/sheet_writer.h"
#include "ui/sheet_view/editor_calls.h"

#include <QTimer>
#include <cstddef>
#include <functional>
#include <string_view>

class QsciScintilla;

namespace korvessa::ui {

// The rest of a large run's text, put in while the window is idle. A run shows its first screens
// at once, and the editor takes the rest a slice at a time from the run's own buffer, each slice
// small enough that a key or a click waits for one at most; the lines of each slice are wrapped
// while idle as well. What the user does meanwhile works on the text that is in: typing, a
// paste, a selection or a copy go where they are made, and a slice goes in after the text's end
// whatever the user put there. What needs the whole text (select all, the end of the text, undo,
// redo, a new text) takes the rest first. While a screen reader listens, a run goes in whole.
class TextArrival {
public:
    struct Hooks {
        // `bytes` more went in after the end of the text.
        std::function<void(long bytes)> appended;
        // The whole text is in; the run's buffer is gone.
        std::function<void()> arrived;
        // The editor could not take a slice for want of memory: the rest is dropped, and what
        // went in cannot be trusted.
        std::function<void()> failed;
    };

    TextArrival(QsciScintilla& view, Hooks hooks);

    // Takes over a run's text, of which the first `shown` bytes are already in the editor, and
    // puts the rest in while idle.
    void start(SheetWriter::Text text, std::size_t shown);
    // Puts in all that is still to come, now.
    void finish();
    // Bytes still to come.
    std::size_t pending() const { return text.size() - shownUpTo; }
    // Gives the run's buffer back and stops the slices: what is still to come will not.
    void drop();

    // The part of `utf8` that goes in first, or with each idle slice: up to `bytes`, cut after a
    // line end so that no slice splits a line break or a character, or all of it when it is
    // shorter or has no line end within that.
    static std::size_t firstPart(std::string_view utf8, std::size_t bytes);

    // The first part of a run, enough to fill the largest screen many times over.
    static constexpr std::size_t shownAtOnce = 64 * 1024;
    // What each idle slice puts in: a few milliseconds of the editor's work.
    static constexpr std::size_t slice = 512 * 1024;

private:
    // The bytes of the next slice.
    std::size_t nextSlice() const;
    void putIn(std::size_t bytes);

    EditorWrites editor;
    Hooks hooks;
    QTimer idle;
    SheetWriter::Text text;
    std::size_t shownUpTo = 0;
};

} // namespace korvessa::ui
