#include "ui/sheet_view.h"

#include "ui/fonts.h"

#include <cstdint>
#include <new>

namespace korvessa::ui {

SheetView::SheetView(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    // Return types CR LF like the sheets, so copied text has one kind of line break.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    // A text box with only a vertical scroll bar wraps long lines at word boundaries.
    setWrapMode(WrapWord);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int margin = 0; margin < 5; ++margin) {
        setMarginWidth(margin, 0);
    }
    // Nothing here listens to modifications, and each notification would copy the inserted
    // text into a QString: a run of tens of megabytes would pay for it twice.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    // Wrapping a large run with the layout cache on keeps line layouts worth a quarter of a
    // gigabyte; laying out the few visible lines again at each paint costs nothing noticeable.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_NONE));

    // Every style in the same plain face and colours, so nothing looks like an editor.
    setFont(sansSerif(8.25, QFont::Normal));
    setPaper(palette().color(QPalette::Midlight));
    setColor(palette().color(QPalette::Text));
    SendScintilla(SCI_STYLECLEARALL);
    setCaretForegroundColor(palette().color(QPalette::Text));
}

bool SheetView::setSheetText(std::string_view utf8) {
    // The editor is not safe against a failed allocation: it lets the exception out of the
    // call, and one that fails while it grows its buffers or inserts leaves them inconsistent,
    // so that later edits can crash. So the memory the replacement needs is asked for first,
    // while nothing has changed, and the editor only runs when it was there.
    if (!memoryFor(utf8.size())) {
        return false;
    }

    // Inserted into a wrapping view, a large run is wrapped line by line before the call
    // returns (about ten seconds for 32767 sheets). Switching wrapping back on afterwards
    // wraps the visible lines at once and the rest while the window is idle.
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    // Recording the replacement for undo would keep a second copy of a large run.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<std::uintptr_t>(utf8.size()), utf8.data());
    // Editor builds that catch a failed allocation record it in the status instead; the old
    // text is gone by then, and an empty box is better than a part of the new one.
    const bool whole = SendScintilla(SCI_GETSTATUS) == SC_STATUS_OK;
    if (!whole) {
        SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
        SendScintilla(SCI_CLEARALL);
    }
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_WORD));
    return whole;
}

bool SheetView::memoryFor(std::size_t bytes) {
    // Emptying the box frees its buffers, and the insertion then takes fresh ones: one for the
    // text and one for its style bytes, each a little over the text's size, and an index of
    // line starts that is at most a quarter of the text's size for lines of sixteen bytes or
    // more, as every sheet line is but the blank ones. Had while the old text is still there,
    // that much is there for the insertion too. A block this large goes back to the system
    // when freed, so the editor can have it again at once; its pages are never touched.
    const std::size_t needed = 2 * (bytes + 64) + bytes / 4;
    void* probe = ::operator new(needed, std::nothrow);
    if (probe == nullptr) {
        return false;
    }
    ::operator delete(probe);
    return true;
}

std::string SheetView::sheetText() const {
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    std::string bytes(length + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(bytes.size()),
                  static_cast<void*>(bytes.data()));
    bytes.resize(length);
    return bytes;
}

} // namespace korvessa::ui
