#pragma once

#include "ui/sheet_view/caret_while_wrapping.h"
#include "ui/sheet_view/edit_gate.h"
#include "ui/sheet_view/editor_calls.h"
#include "ui/sheet_view/editor_notices.h"
#include "ui/sheet_view/sheet_clipboard.h"
#include "ui/sheet_view/sheet_document.h"
#include "ui/sheet_view/sheet_styling.h"
#include "ui/sheet_view/text_events.h"

#include <QClipboard>
#include <Qsci/qsciscintilla.h>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class QMenu;
class QMimeData;

namespace korvessa::ui {

// The output box: an editor built for large texts, dressed as a plain multi-line text box. It
// holds the sheets as the writer's UTF-8 bytes, CR LF included, so that select-all and copy hand
// them to another program exactly as written, and a 32767-sheet run shows in a fraction of a
// second and stays quick to scroll, type in and copy. The view keeps the widget's behaviour and
// hands each job to a part of its own: the word-run styling, the caret while lines are still
// being wrapped, the clipboard, the text's documents with the undo of their replacement, and
// what a screen reader is told of its changes.
class SheetView : public QsciScintilla {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent);

    // Replaces the whole text, as one step that Undo takes back (text, undo history, caret and
    // scroll position) and Redo makes again, unless the replaced text is too large to keep (see
    // sheet_document.h). All or nothing: when the memory for the new text cannot be had, returns
    // false and leaves the text, its undo history and the scroll position as they were; texts
    // kept for undo give way first. Should the editor still fail to take the new text, the old
    // one comes back where it was kept for undo; otherwise it is gone by then, the box is left
    // empty, and the result is false.
    [[nodiscard]] bool setSheetText(std::string_view utf8);

    // Shows a run's text as setSheetText does. A large run shows its first part at once and
    // takes the rest while the window is idle (see text_arrival.h), unless a screen reader
    // listens; the run's buffer goes once all of it is in.
    [[nodiscard]] bool showRun(SheetWriter::Text text);
    // Told as a run of at most `runBytes` bytes starts, before it makes the text that will
    // replace this one: a text too large to be kept for undo goes now, when the memory for the
    // run's text is there without it, so that the two do not take memory together.
    void giveUpForRun(std::size_t runBytes);
    // Puts the rest of a run's text in now.
    void finishArrival();
    // Whether some of a run's text is still to come.
    bool arriving() const { return gate.arriving(); }

    // The text as UTF-8 bytes: all that is in (see finishArrival).
    std::string sheetText() const;

    // The selected bytes, as the primary selection hands them to another program.
    QByteArray selectedBytes() const;

    // The editor's messages as typed calls, for the box's accessible interface and the tests.
    EditorCalls editorCalls() const { return editor; }

    // Pastes from the clipboard or the primary selection in place of the selection, every byte
    // of it, NUL included, with the box's CR LF line breaks.
    void paste() override;
    void pasteFrom(QClipboard::Mode mode);

    // Replaces the bytes from `start` to `end` with `text` as a paste puts it in (every
    // character, NUL included, with CR LF line breaks), as one undo step; refused like any edit
    // when short of memory. For edits from outside the box, such as a screen reader's.
    void replaceRange(long start, long end, const QString& text);

    // Keeps the editor's index of UTF-16 offsets from now on, for every text the box shows.
    void keepUtf16Index() { notices.indexUtf16Lines(); }

    // What the user is told when an edit does not fit in the memory left.
    static QString notEnoughMemoryForEditMessage();
    // What the user is told when a paste brought bytes that are not UTF-8 text.
    static QString replacedBytesMessage();

    // The right-click menu as the box shows it: Undo, Redo, Cut, Copy, Paste, Delete and Select
    // All, each enabled when it can act now.
    std::unique_ptr<QMenu> contextMenu();

    // Whether the editor has wrapped every line of the text it was last given.
    bool wrappingSettled() const { return notices.wrappingIsSettled(); }

signals:
    // The editor has wrapped every line of a new text.
    void wrappingSettledNow();
    // An edit was refused, the text, its undo history and the clipboard left as they were;
    // the sentence says why.
    void editRefused(const QString& sentence);
    // The editor could not take the rest of a run for want of memory: the text from before the
    // run is back, as when a run is refused.
    void runRefused();
    // A paste or drop went in with bytes that were not UTF-8 text replaced, as the sentence
    // says.
    void pasteReplaced(const QString& sentence);
    // Undo or redo brought back a whole text the box held before (a run, or the empty box after
    // "Clear text"); the sentence says what came back and where the caret is, for a screen
    // reader, which hears nothing of an insertion that large.
    void wholeTextBroughtBack(const QString& sentence);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

public slots:
    void undo() override;
    void redo() override;

private:
    void setWrapping(bool on);
    // Wrapping on again after a large text went in unwrapped.
    void wrapWhileIdle();
    void selectEverything();
    void selectionMade();
    void textReplaced();
    void textBroughtBack(bool redone);

    // Runs an action, turning a failure that escapes it into a refused edit.
    template <typename Action> auto guarded(Action action) -> decltype(action());
    // Tells the user how an edit ended, when there is something to tell.
    void report(EditOutcome outcome);
    bool keyMayEdit(const QKeyEvent& event) const;
    // The bytes a paste or drop brings; `replaced` says whether some that were not UTF-8 text
    // were replaced.
    QByteArray pastedBytes(const QMimeData* source, bool& rectangular, bool& replaced) const;
    void cutSelection();

    EditorCalls editor;
    EditorNotices notices;
    SheetStyling styling;
    SheetClipboard clipboard;
    CaretWhileWrapping caret;
    SheetDocument document;
    EditGate gate;
    TextEvents events;
};

} // namespace korvessa::ui
