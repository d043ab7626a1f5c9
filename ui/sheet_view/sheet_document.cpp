#include "ui/sheet_view/sheet_document.h"

#include "ui/common/memory.h"
#include "ui/sheet_view/edit_cost.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <new>
#include <numeric>
#include <optional>
#include <utility>

namespace korvessa::ui {
namespace {

// The box's own undo actions: the first step of a document that replaced another, and the step
// on top of a document swapped back, which leads to the one that replaced it.
constexpr int backToEarlierText = 1;
constexpr int forwardToLaterText = 2;

} // namespace

SheetDocument::SheetDocument(QsciScintilla& box, EditorNotices& editorNotices, Hooks parts)
    : view(box), editor(box), notices(editorNotices),
      ownActions(notices.need(QsciScintillaBase::SC_MOD_CONTAINER)), hooks(std::move(parts)) {
    QObject::connect(&notices, &EditorNotices::changed, &view,
                     [this](const EditorNotices::Change& change) { onContainerAction(change); });
}

bool SheetDocument::replace(std::string_view utf8) {
    return replace(utf8, utf8.size());
}

bool SheetDocument::replace(std::string_view utf8, std::size_t shown) {
    const bool afterGivingUp = std::exchange(givenUp, false) && editor.length() == 0;
    if (!roomForNewText(utf8.size())) {
        return false;
    }
    std::optional<Kept> old = keepShownBeside(utf8.size(), afterGivingUp);
    showFreshDocument();
    const bool whole = putIn(utf8, shown);
    // A kept old text comes back; one not kept is gone by then, and an empty box is better
    // than a part of the new one.
    if (!whole && old) {
        show(old->document);
        arrive(old->place);
        return false;
    }
    if (!whole) {
        showFreshDocument();
    }
    settleNewDocument(std::move(old));
    return whole;
}

void SheetDocument::settleNewDocument(std::optional<Kept> replaced) {
    // Indexed, if at all, once the text is in: the index slows down putting it in.
    notices.documentShown();
    editor.emptyUndoBuffer();
    editor.collectUndo(true);
    if (replaced) {
        earlier.push_back(*std::move(replaced));
        editor.addUndoAction(backToEarlierText);
    }
    hooks.documentShown();
    hooks.wrap(true);
}

bool SheetDocument::roomForNewText(std::size_t bytes) {
    // The editor is not safe against a failed allocation: it lets the exception out of the
    // call, and one that fails while it grows its buffers or inserts leaves them inconsistent,
    // so that later edits can crash. So the memory the new text needs is asked for first, while
    // nothing has changed, and the editor only runs when it was there. Texts kept for undo only
    // give way: they never cost the new text, nor the one shown.
    const std::size_t needed = editCost::ofNewText(bytes);
    if (memoryAvailable(needed)) {
        return true;
    }
    if (keptBytes(earlier) + keptBytes(later) == 0) {
        return false;
    }
    dropKept();
    returnFreedMemory();
    return memoryAvailable(needed);
}

std::optional<SheetDocument::Kept> SheetDocument::keepShownBeside(std::size_t newBytes,
                                                                  bool givenUpForRun) {
    // The oldest kept texts go first while the kept ones and the new one would not fit in the
    // budget together.
    endRedo();
    const auto oldBytes = static_cast<std::size_t>(editor.length());
    const bool keep =
        !givenUpForRun && oldBytes <= largestKeptText && oldBytes + newBytes <= keptWithNewText;
    if (!keep) {
        earlier.clear();
        return std::nullopt;
    }
    while (!earlier.empty() && (earlier.size() >= mostKeptTexts ||
                                keptBytes(earlier) + oldBytes + newBytes > keptWithNewText)) {
        earlier.erase(earlier.begin());
    }
    return Kept {.document = view.document(), .bytes = oldBytes, .place = placeNow()};
}

void SheetDocument::showFreshDocument() {
    // Inserted into a wrapping view, a large run is wrapped line by line before the call
    // returns. Switching wrapping back on afterwards wraps the visible lines at once and the
    // rest while the window is idle. A text not kept is freed as the fresh document comes in,
    // before the new text takes its memory.
    if (hooks.leaving) {
        hooks.leaving();
    }
    view.setDocument(QsciDocument());
    hooks.wrap(false);
    setUpFreshDocument(false);
}

bool SheetDocument::putIn(std::string_view utf8, std::size_t shown) {
    editor.resetStatus();
    bool whole = true;
    try {
        editor.allocate(utf8.size() + typingRoom);
        editor.appendText(utf8.substr(0, shown));
        // Editor builds that catch a failed allocation record it in the status instead.
        whole = editor.statusOk();
    } catch (const std::bad_alloc&) {
        // Should the memory have gone since the check, the editor lets the failure out, maybe
        // with the new document half made; it is dropped whole, and the view takes the next.
        whole = false;
    }
    editor.resetStatus();
    return whole;
}

void SheetDocument::abandonShown() {
    // The undo step that leads back to the replaced text is the new document's first; with the
    // document gone, the text it replaced is shown again as the undo would have shown it.
    endRedo();
    if (!earlier.empty()) {
        Kept old = std::move(earlier.back());
        earlier.pop_back();
        show(old.document);
        arrive(old.place);
        return;
    }
    showFreshDocument();
    settleNewDocument(std::nullopt);
}

bool SheetDocument::giveUpForRun(std::size_t shownBytes, std::size_t runBytes) {
    // A text kept for undo stays until the run's text is there to replace it.
    if (shownBytes <= largestKeptText || !memoryAvailable(editCost::ofNewText(runBytes))) {
        return false;
    }
    // What replacing it would do to the undo history: nothing before it is kept, nothing after.
    endRedo();
    earlier.clear();
    showFreshDocument();
    settleNewDocument(std::nullopt);
    givenUp = true;
    return true;
}

void SheetDocument::onContainerAction(const EditorNotices::Change& change) {
    if (quiet || !change.is(QsciScintillaBase::SC_MOD_CONTAINER)) {
        return;
    }
    const int token = change.token;
    const bool undone = change.is(QsciScintillaBase::SC_PERFORMED_UNDO);
    if (undone && token == backToEarlierText && !earlier.empty()) {
        pending = Swap::back;
    } else if (!undone && token == forwardToLaterText && !later.empty()) {
        pending = Swap::forward;
    } else {
        return;
    }
    QMetaObject::invokeMethod(
        &view, [this] { finishSwap(); }, Qt::QueuedConnection);
}

void SheetDocument::finishSwap() {
    const Swap swap = std::exchange(pending, Swap::none);
    if (swap == Swap::none) {
        return;
    }
    const bool back = swap == Swap::back;
    if ((back ? earlier : later).empty()) {
        return;
    }
    Kept leaving {.document = view.document(),
                  .bytes = static_cast<std::size_t>(editor.length()),
                  .place = placeNow(),
                  .leftByRedo = !back};
    std::vector<Kept>& from = back ? earlier : later;
    std::vector<Kept>& to = back ? later : earlier;
    Kept arriving = std::move(from.back());
    from.pop_back();
    show(arriving.document);
    quiet = true;
    if (back) {
        // On top of the earlier text's history, a step that leads forward again: the one it
        // had when it was left for the later text, or a new one.
        if (!arriving.leftByRedo) {
            editor.addUndoAction(forwardToLaterText);
        }
        editor.undo();
    } else {
        // The later text was left by undoing its first step; it comes back redone.
        editor.redo();
    }
    quiet = false;
    arrive(arriving.place);
    to.push_back(std::move(leaving));
    if (hooks.broughtBack) {
        hooks.broughtBack(!back);
    }
}

SheetDocument::Place SheetDocument::placeNow() const {
    return {.anchor = editor.anchor(),
            .caret = editor.caret(),
            .topLine = editor.lineOfDisplayRow(editor.firstVisibleRow())};
}

void SheetDocument::arrive(const Place& place) {
    // The selection is set without the editor's own selecting, which would copy it for the
    // primary selection at once; the view offers it instead.
    editor.placeCaret(place.caret);
    editor.setMainAnchor(place.anchor);
    editor.chooseCaretX();
    editor.setFirstVisibleRow(editor.displayRowOfLine(place.topLine));
    hooks.documentShown();
    hooks.wrap(true);
}

void SheetDocument::setUpFreshDocument(bool collectUndo) const {
    // The text's encoding, line ends, styling and undo collection belong to the document, not
    // the view, so each fresh one takes them as the box set them.
    view.setUtf8(true);
    editor.useCrLfLineEnds();
    editor.styleByContainer();
    editor.collectUndo(collectUndo);
}

void SheetDocument::show(const QsciDocument& document) {
    hooks.wrap(false);
    if (hooks.leaving) {
        hooks.leaving();
    }
    view.setDocument(document);
    // A kept document was left while still held, and the editor component then took a
    // reference of its own to keep it alive; showing it again adds the view's reference but
    // never gives that one back, so the document would outlive its last holder. It is given
    // back here: from now on the view's reference and the holders' bookkeeping keep it, as they
    // do a document shown for the first time.
    editor.releaseDocument(editor.documentPointer());
    notices.documentShown();
}

void SheetDocument::endRedo() {
    pending = Swap::none;
    later.clear();
}

void SheetDocument::dropKept() {
    earlier.clear();
    later.clear();
}

std::size_t SheetDocument::keptBytes(const std::vector<Kept>& texts) {
    return std::accumulate(texts.begin(), texts.end(), std::size_t {0},
                           [](std::size_t sum, const Kept& kept) { return sum + kept.bytes; });
}

} // namespace korvessa::ui
