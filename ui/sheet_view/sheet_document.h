#pragma once

#include "ui/sheet_view/edit_cost.h"
#include "ui/sheet_view/editor_calls.h"
#include "ui/sheet_view/editor_notices.h"

#include <Qsci/qscidocument.h>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QsciScintilla;

namespace korvessa::ui {

// The output box's text as whole documents. A new text goes into a fresh document swapped in
// for the old one, which is quicker than emptying the old one line by line, and the document it
// replaced is kept whole as one undo step: undoing it swaps the old document back, with its own
// undo history, caret and scroll position, and redoing it swaps the new one in again.
//
// The swaps ride on the editor's own history: each document that replaced another starts with an
// undo action of the box's own, so the editor's Undo (key, menu, enabled state) reaches the
// replacement after the edits made since, and a document swapped back gets a redo action of the
// box's own on top of its history, so the editor's Redo reaches the newer one.
class SheetDocument {
public:
    struct Hooks {
        // Switches the view's wrapping off while a text goes in, and on again.
        std::function<void(bool)> wrap;
        // Another document is about to be shown in place of the one shown now.
        std::function<void()> leaving;
        // Another document is shown, its selection in place: the parts that remember something
        // of the text forget it, and the selection is offered.
        std::function<void()> documentShown;
        // Undo (or redo, when `redone`) has brought back a whole earlier (or later) text.
        std::function<void(bool redone)> broughtBack;
    };

    SheetDocument(QsciScintilla& view, EditorNotices& notices, Hooks hooks);

    // Replaces the whole text; see SheetView::setSheetText. With `shown` given, only the first
    // `shown` bytes go in now, and the rest is the caller's to append (see text_arrival.h); the
    // memory and the editor's buffers are had for all of it.
    [[nodiscard]] bool replace(std::string_view utf8);
    [[nodiscard]] bool replace(std::string_view utf8, std::size_t shown);

    // Gives up the text shown, which the editor failed to take whole: the text it replaced comes
    // back where it was kept for undo, an empty box otherwise.
    void abandonShown();

    // Before a run of at most `runBytes` bytes is made to replace the text shown, `shownBytes`
    // long: a text too large to be kept for undo goes now, as the run would make it go, so that
    // its memory and the run's do not weigh on the peak together. Only when the memory for the
    // largest text the run can make is there beside it, so that the run is not refused after the
    // text is gone. Whether it went: the box is then empty, and the run's text, when it comes,
    // gets no undo step back to the empty box.
    bool giveUpForRun(std::size_t shownBytes, std::size_t runBytes);

    // Swaps documents when the editor's last undo or redo reached a replacement. The editor
    // reports it while it is still undoing, so the swap waits for the call to return; the view
    // calls this after every key and menu command, and it is also queued.
    void finishSwap();

    // Room for the text and some typing that a new text's buffers get.
    static constexpr std::size_t typingRoom = editCost::typingRoom;

    // The most bytes of text kept for undo and shown together. A 32767-sheet run of the longest
    // sheets is about 35.5 MiB and peaks at about 147 MiB of the box's memory budget (see
    // edit_cost.h), and each byte
    // kept beside it adds about 3.4 bytes (its text, its styles, its line index); so beside such
    // a run less than half a mebibyte is kept.
    static constexpr std::size_t keptWithNewText = std::size_t {36} << 20;
    // A text larger than this is not kept for undo, so that "Clear text" and a smaller run after
    // a large one give its memory back; about 14000 of the longest sheets, 21000 on random
    // options.
    static constexpr std::size_t largestKeptText = std::size_t {16} << 20;
    // And no more than this many earlier texts, so that many small runs do not add up.
    static constexpr std::size_t mostKeptTexts = 10;

private:
    // Where the user was in a document: the selection and the text line at the top of the box.
    struct Place {
        long anchor = 0;
        long caret = 0;
        long topLine = 0;
    };
    struct Kept {
        QsciDocument document;
        std::size_t bytes = 0;
        Place place;
        // Left by redoing its replacement by a later text: its last undo step is that redo action.
        bool leftByRedo = false;
    };
    enum class Swap { none, back, forward };

    // Whether the memory for a new text of `bytes` bytes is there, kept texts given up for it.
    bool roomForNewText(std::size_t bytes);
    // The text shown, to be kept for undo beside a new one of `newBytes` bytes, when it fits
    // with the others kept; those that no longer fit go. None when it was given up for a run.
    std::optional<Kept> keepShownBeside(std::size_t newBytes, bool givenUpForRun);
    // An empty document in place of the one shown, wrapping off.
    void showFreshDocument();
    // A new document is shown with its text: it gets its undo history, with a step back to the
    // text it `replaced` where that is kept, and the view its wrapping.
    void settleNewDocument(std::optional<Kept> replaced);
    // Puts the first `shown` bytes of the new text into the fresh document, with room for all
    // of it; whether they all went in.
    bool putIn(std::string_view utf8, std::size_t shown);
    Place placeNow() const;
    // Shows `document` with the view's wrapping off; arrive() puts the user back in place.
    void show(const QsciDocument& document);
    void arrive(const Place& place);
    void setUpFreshDocument(bool indexUtf16) const;
    void onContainerAction(const EditorNotices::Change& change);
    // A new text, or the one before a new text coming back, ends what could be redone.
    void endRedo();
    void dropKept();
    static std::size_t keptBytes(const std::vector<Kept>& texts);

    QsciScintilla& view;
    EditorWrites editor;
    EditorNotices& notices;
    // The box's own undo steps, which swap a replaced text back, are always heard.
    EditorNotices::Need ownActions;
    Hooks hooks;
    std::vector<Kept> earlier;
    std::vector<Kept> later;
    Swap pending = Swap::none;
    // Set while the box undoes or redoes its own actions, whose notices are not the user's.
    bool quiet = false;
    // The empty text shown stands for one given up for the run about to replace it.
    bool givenUp = false;
};

} // namespace korvessa::ui
