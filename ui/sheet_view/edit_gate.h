#pragma once

#include "ui/sheet_view/edit_cost.h"
#include "ui/sheet_view/editor_calls.h"
#include "ui/sheet_view/editor_notices.h"
#include "ui/sheet_view/text_arrival.h"

#include <QByteArrayView>
#include <cstddef>
#include <functional>
#include <new>
#include <string_view>

class QsciScintilla;

namespace korvessa::ui {

class SheetClipboard;
class SheetDocument;
class SheetStyling;

// How a request to change the text ended.
enum class EditOutcome {
    // Done, or nothing to do.
    done,
    // Not enough memory for it: the text, its undo history and the clipboard are as they were.
    refusedForMemory,
    // Done, with bytes that were not UTF-8 text shown as U+FFFD.
    bytesReplaced,
};

// The only way the output box's text changes. Every request (typing, a paste, a drop, a cut, a
// screen reader's edit, a run's new text, undo and redo) goes through the same rules, once:
// memory first (see edit_cost.h), one undo step, the bytes by their length (NUL kept), the
// changed line styled before the editor lays it out, a large insertion put in unwrapped and
// wrapped while idle, and the longest text the box has held remembered, which is what an undo
// may bring back. The view turns the outcome into what the user is told.
class EditGate {
public:
    struct Hooks {
        // Switches the view's wrapping on or off at once.
        std::function<void(bool)> wrap;
        // Wrapping on again after a large text went in unwrapped, the rest wrapped while idle.
        std::function<void()> wrapWhileIdle;
        // The whole of a run's text is in, and its buffer gone.
        std::function<void()> runArrived;
        // The editor failed to take the rest of a run's text for want of memory; the text before
        // the run is back (see SheetDocument::abandonShown).
        std::function<void()> runFailed;
    };

    EditGate(QsciScintilla& view, EditorNotices& notices, SheetStyling& styling,
             SheetClipboard& clipboard, SheetDocument& document, Hooks hooks);

    // Replaces the main selection with `utf8`, every byte of it, and brings the caret after it
    // into view. `bytesReplaced` says the bytes already had some that were not UTF-8 replaced.
    EditOutcome replaceSelection(QByteArrayView utf8, bool bytesReplaced = false);
    // The same for the bytes from `start` to `end`, which become the selection first.
    EditOutcome replaceRange(long start, long end, QByteArrayView utf8);
    // Drops `utf8` at `at`, moving the selection there when `moving`, and selects what went in.
    EditOutcome drop(long at, QByteArrayView utf8, bool moving, bool bytesReplaced);
    // Removes the main selection.
    EditOutcome removeSelection();
    // Copies the main selection to the clipboard and removes it; when the copy cannot be made,
    // the text stays as it was.
    EditOutcome cutSelection();
    // Copies the selection to the clipboard. Not an edit, but it costs memory all the same.
    EditOutcome copySelection();
    // Replaces the whole text, kept for undo where it fits (see sheet_document.h).
    EditOutcome replaceAll(std::string_view utf8);
    // The same with a run's text, which shows its first part at once and puts the rest in while
    // idle (see text_arrival.h), or all of it at once when `whole`.
    EditOutcome showRun(SheetWriter::Text text, bool whole);
    // Before a run of at most `runBytes` bytes is made to replace the text: lets go of a text
    // too large to be kept for undo (see SheetDocument::giveUpForRun), with the rest of a run's
    // text still to come, so that the run is made in the memory they held.
    void giveUpForRun(std::size_t runBytes);
    // Puts the rest of a run's text in now, for what needs the whole text.
    void finishArrival();
    bool arriving() const { return arrival.pending() != 0; }
    EditOutcome undo();
    EditOutcome redo();
    // An edit the editor makes by itself (its own keys and its column pastes, drops and cuts),
    // run by `action` when there is room for `edit`.
    template <typename Action> EditOutcome editorEdit(editCost::Edit edit, Action action);

    // Notes the text's length after work the gate did not see through (the editor's own events).
    void noteLength();

private:
    bool roomFor(editCost::Edit edit) const;
    // Wrapping off for a large insertion of `utf8`, on again when the guard returned goes.
    auto unwrappedFor(QByteArrayView utf8);
    // Puts `utf8` in place of the selection, as one undo step, with the large-text rule.
    void put(QByteArrayView utf8);
    EditOutcome undoOrRedo(bool redoing);
    // Told of each insertion an undo or redo makes, before and after it happens.
    void textPutBack(const EditorNotices::Change& change);
    std::size_t length() const;
    std::size_t selected() const;
    void finishSwap();
    void runArrived();
    void runFailed();
    // Runs a request; a failed allocation that still comes is a refusal.
    template <typename Request> EditOutcome run(Request request);

    QsciScintilla& view;
    EditorWrites editor;
    EditorNotices& notices;
    SheetStyling& styling;
    SheetClipboard& clipboard;
    SheetDocument& document;
    Hooks hooks;
    TextArrival arrival;

    // The longest the text has been since it was last set: no undo or redo can bring back a
    // longer one.
    std::size_t longestText = 0;
    // An undo or redo putting a large text back has turned wrapping off to do so.
    bool unwrappedToPutBack = false;
};

template <typename Request> EditOutcome EditGate::run(Request request) {
    try {
        return request();
    } catch (const std::bad_alloc&) {
        return EditOutcome::refusedForMemory;
    }
}

template <typename Action> EditOutcome EditGate::editorEdit(editCost::Edit edit, Action action) {
    return run([&] {
        if (!roomFor(edit)) {
            return EditOutcome::refusedForMemory;
        }
        action();
        noteLength();
        finishSwap();
        return EditOutcome::done;
    });
}

} // namespace korvessa::ui
