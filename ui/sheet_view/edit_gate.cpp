#include "ui/sheet_view/edit_gate.h"

#include "ui/common/memory.h"
#include "ui/look/busy_cursor.h"
#include "ui/sheet_view/sheet_clipboard.h"
#include "ui/sheet_view/sheet_document.h"
#include "ui/sheet_view/sheet_styling.h"

#include <QScopeGuard>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <utility>

namespace korvessa::ui {
namespace {

// One undo step for the edits made while it lives, closed however they end.
class UndoStep {
public:
    explicit UndoStep(EditorWrites calls) : editor(calls) { editor.beginUndoGroup(); }
    ~UndoStep() { editor.endUndoGroup(); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    EditorWrites editor;
};

} // namespace

EditGate::EditGate(QsciScintilla& box, EditorNotices& editorNotices, SheetStyling& styles,
                   SheetClipboard& copies, SheetDocument& documents, Hooks parts)
    : view(box), editor(box), notices(editorNotices), styling(styles), clipboard(copies),
      document(documents), hooks(std::move(parts)),
      arrival(box, {.appended =
                        [this](long bytes) {
                            styling.textAppended(bytes);
                            // The editor starts its idle work anew for the slice's lines.
                            notices.holdIdleWork(true);
                        },
                    .arrived = [this] { runArrived(); },
                    .failed = [this] { runFailed(); }}) {
    QObject::connect(&notices, &EditorNotices::changed, &view,
                     [this](const EditorNotices::Change& change) {
                         if (change.is(QsciScintillaBase::SC_PERFORMED_UNDO |
                                       QsciScintillaBase::SC_PERFORMED_REDO)) {
                             textPutBack(change);
                         }
                     });
}

std::size_t EditGate::length() const {
    // The rest of a run still to come is the text's as much as what is in.
    return editCost::bytes(editor.length()) + arrival.pending();
}

std::size_t EditGate::selected() const {
    return editCost::bytes(editor.selectionEnd() - editor.selectionStart());
}

void EditGate::noteLength() {
    longestText = std::max(longestText, length());
}

void EditGate::finishSwap() {
    document.finishSwap();
}

bool EditGate::roomFor(editCost::Edit edit) const {
    return memoryAvailable(editCost::ofEdit(length(), edit));
}

auto EditGate::unwrappedFor(QByteArrayView utf8) {
    const bool large = editCost::bytes(utf8.size()) >= editCost::largeInsertion;
    if (large) {
        // Inserted into a wrapping view, the new lines would be wrapped before the edit returns,
        // and bringing the caret into view would wrap everything before it: as with a run's
        // text, the lines are wrapped while the window is idle instead.
        hooks.wrap(false);
    }
    return qScopeGuard([this, large] {
        if (large) {
            hooks.wrapWhileIdle();
        }
    });
}

void EditGate::put(QByteArrayView utf8) {
    const auto wrapAgain = unwrappedFor(utf8);
    {
        // The editor's own insertion takes a C string and stops at the first NUL byte; this one
        // takes a length and keeps every byte.
        const UndoStep step(editor);
        editor.replaceSelectionBytes(utf8);
    }
    // Bringing the caret into view lays out its line.
    styling.styleLineOf(editor.caret());
    editor.scrollCaretIntoView();
    noteLength();
}

EditOutcome EditGate::replaceSelection(QByteArrayView utf8, bool bytesReplaced) {
    return run([&] {
        if (!roomFor({.inserted = editCost::bytes(utf8.size()), .removed = selected()})) {
            return EditOutcome::refusedForMemory;
        }
        put(utf8);
        return bytesReplaced ? EditOutcome::bytesReplaced : EditOutcome::done;
    });
}

EditOutcome EditGate::replaceRange(long start, long end, QByteArrayView utf8) {
    return run([&] {
        if (!roomFor({.inserted = editCost::bytes(utf8.size()),
                      .removed = editCost::bytes(end - start)})) {
            return EditOutcome::refusedForMemory;
        }
        editor.select(start, end);
        put(utf8);
        return EditOutcome::done;
    });
}

EditOutcome EditGate::drop(long at, QByteArrayView utf8, bool moving, bool bytesReplaced) {
    return run([&] {
        const long start = editor.selectionStart();
        const long end = editor.selectionEnd();
        if (!roomFor(
                {.inserted = editCost::bytes(utf8.size()), .removed = moving ? selected() : 0})) {
            return EditOutcome::refusedForMemory;
        }
        const auto wrapAgain = unwrappedFor(utf8);
        {
            const UndoStep step(editor);
            if (moving) {
                editor.replaceSelectionBytes({});
                if (at > end) {
                    at -= end - start;
                }
            }
            editor.placeCaret(at);
            editor.replaceSelectionBytes(utf8);
        }
        editor.select(at, at + static_cast<long>(utf8.size()));
        noteLength();
        return bytesReplaced ? EditOutcome::bytesReplaced : EditOutcome::done;
    });
}

EditOutcome EditGate::removeSelection() {
    return run([&] {
        if (!roomFor({.inserted = 0, .removed = selected()})) {
            return EditOutcome::refusedForMemory;
        }
        const UndoStep step(editor);
        editor.replaceSelectionBytes({});
        return EditOutcome::done;
    });
}

EditOutcome EditGate::cutSelection() {
    return run([&] {
        if (editor.selectionEmpty()) {
            return EditOutcome::done;
        }
        if (!roomFor(editCost::ofCut(selected()))) {
            return EditOutcome::refusedForMemory;
        }
        // The copy comes first: when it cannot be made, the text stays as it was.
        clipboard.copySelection();
        const UndoStep step(editor);
        editor.replaceSelectionBytes({});
        return EditOutcome::done;
    });
}

EditOutcome EditGate::copySelection() {
    return run([&] {
        if (!memoryAvailable(editCost::ofCopy(selected()))) {
            return EditOutcome::refusedForMemory;
        }
        clipboard.copySelection();
        return EditOutcome::done;
    });
}

EditOutcome EditGate::replaceAll(std::string_view utf8) {
    return run([&] {
        // The text replaced is kept whole for undo.
        finishArrival();
        if (!document.replace(utf8)) {
            return EditOutcome::refusedForMemory;
        }
        // No undo or redo in the new text brings back a longer one.
        longestText = length();
        return EditOutcome::done;
    });
}

EditOutcome EditGate::showRun(SheetWriter::Text text, bool whole) {
    return run([&] {
        finishArrival();
        const std::size_t shown =
            whole ? text.size() : TextArrival::firstPart(text, TextArrival::shownAtOnce);
        if (!document.replace(text, shown)) {
            return EditOutcome::refusedForMemory;
        }
        if (shown < text.size()) {
            notices.holdIdleWork(true);
        }
        arrival.start(std::move(text), shown);
        longestText = length();
        return EditOutcome::done;
    });
}

void EditGate::giveUpForRun(std::size_t runBytes) {
    static_cast<void>(run([&] {
        if (!document.giveUpForRun(length(), runBytes)) {
            return EditOutcome::done;
        }
        if (arriving()) {
            arrival.drop();
            notices.holdIdleWork(false);
        }
        longestText = 0;
        return EditOutcome::done;
    }));
}

void EditGate::finishArrival() {
    arrival.finish();
}

void EditGate::runArrived() {
    notices.holdIdleWork(false);
    noteLength();
    if (hooks.runArrived) {
        hooks.runArrived();
    }
}

void EditGate::runFailed() {
    notices.holdIdleWork(false);
    document.abandonShown();
    longestText = length();
    if (hooks.runFailed) {
        hooks.runFailed();
    }
}

EditOutcome EditGate::undo() {
    return undoOrRedo(false);
}

EditOutcome EditGate::redo() {
    return undoOrRedo(true);
}

EditOutcome EditGate::undoOrRedo(bool redoing) {
    return run([&] {
        // Undo may swap the text for another, which keeps it whole for redo.
        finishArrival();
        if (!roomFor(editCost::ofUndo(longestText, length()))) {
            return EditOutcome::refusedForMemory;
        }
        {
            // Putting back a large text takes a while too.
            const BusyCursor busy(Qt::BusyCursor);
            // Before it returns, the editor brings the caret into view, which wraps every line
            // before the caret's and lays that one out. What it puts back arrives unstyled: each
            // insertion is styled as it arrives (see textPutBack).
            const EditorNotices::Need heard = notices.need(QsciScintillaBase::SC_MOD_BEFOREINSERT |
                                                           QsciScintillaBase::SC_MOD_INSERTTEXT);
            const auto done = qScopeGuard([this] {
                if (unwrappedToPutBack) {
                    unwrappedToPutBack = false;
                    hooks.wrapWhileIdle();
                }
            });
            if (redoing) {
                view.QsciScintilla::redo();
            } else {
                view.QsciScintilla::undo();
            }
        }
        // It may have reached a replaced text.
        finishSwap();
        return EditOutcome::done;
    });
}

void EditGate::textPutBack(const EditorNotices::Change& change) {
    if (change.is(QsciScintillaBase::SC_MOD_BEFOREINSERT) &&
        editCost::bytes(change.length) >= editCost::largeInsertion && !unwrappedToPutBack) {
        // A large text comes back as a large paste goes in: unwrapped, then wrapped while idle.
        unwrappedToPutBack = true;
        hooks.wrap(false);
    }
    if (change.is(QsciScintillaBase::SC_MOD_INSERTTEXT)) {
        styling.styleLineOf(change.position + change.length);
    }
}

} // namespace korvessa::ui
