#include "ui/sheet_view/text_arrival.h"

#include "engine/large_blocks.h"

#include <Qsci/qsciscintilla.h>
#include <new>
#include <utility>

namespace korvessa::ui {

TextArrival::TextArrival(QsciScintilla& view, Hooks parts) : editor(view), hooks(std::move(parts)) {
    idle.setInterval(0);
    QObject::connect(&idle, &QTimer::timeout, &view, [this] { putIn(nextSlice()); });
}

std::size_t TextArrival::firstPart(std::string_view utf8, std::size_t bytes) {
    if (utf8.size() <= bytes) {
        return utf8.size();
    }
    const std::size_t lineEnd = utf8.rfind('\n', bytes - 1);
    return lineEnd == std::string_view::npos ? utf8.size() : lineEnd + 1;
}

void TextArrival::start(SheetWriter::Text runText, std::size_t shown) {
    text = std::move(runText);
    shownUpTo = shown;
    if (pending() == 0) {
        drop();
        hooks.arrived();
        return;
    }
    idle.start();
}

void TextArrival::finish() {
    // Slice by slice still, so that each gives its pages of the run back before the next.
    while (pending() != 0) {
        putIn(nextSlice());
    }
}

std::size_t TextArrival::nextSlice() const {
    return firstPart(std::string_view(text).substr(shownUpTo), slice);
}

void TextArrival::putIn(std::size_t bytes) {
    const std::string_view part = std::string_view(text).substr(shownUpTo, bytes);
    bool whole = true;
    editor.resetStatus();
    // The run's text is not an edit of the user's: undo never takes a slice out, and the user's
    // own edits made meanwhile, all before the slice, keep their places in the history.
    editor.collectUndo(false);
    try {
        editor.appendText(part);
        // Editor builds that catch a failed allocation record it in the status instead.
        whole = editor.statusOk();
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    editor.resetStatus();
    editor.collectUndo(true);
    if (!whole) {
        drop();
        hooks.failed();
        return;
    }
    shownUpTo += part.size();
    if (text.capacity() >= largeBlockBytes) {
        // What went in is the editor's now: the run's pages before it go back as it goes, so
        // that the run's text and the editor's copy of it do not weigh on the peak together.
        releaseReadPages(text.data(), shownUpTo);
    }
    hooks.appended(static_cast<long>(part.size()));
    if (pending() == 0) {
        drop();
        hooks.arrived();
    }
}

void TextArrival::drop() {
    idle.stop();
    SheetWriter::Text().swap(text);
    shownUpTo = 0;
}

} // namespace korvessa::ui
