#include "ui/sheet_view.h"

#include "ui/fonts.h"
#include "ui/freed_memory.h"
#include "ui/sheet_view_accessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

namespace korvessa::ui {
namespace {

// Plain text on the clipboard, held as UTF-8 bytes and handed out as they are: another program
// asking for UTF-8 text gets them without a detour through a UTF-16 copy of tens of megabytes.
// The bytes come from a source, so the primary selection can read what is selected when asked.
class Utf8MimeData : public QMimeData {
public:
    explicit Utf8MimeData(std::function<QByteArray()> bytesSource)
        : source(std::move(bytesSource)) {}

    QByteArray bytes() const { return source(); }

    QStringList formats() const override {
        return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
    }

    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (!hasFormat(mimeType)) {
            return {};
        }
        if (type.id() == QMetaType::QString) {
            return QString::fromUtf8(source());
        }
        return source();
    }

private:
    std::function<QByteArray()> source;
};

// Room for the text and some typing: the first keystroke after a large run would otherwise move
// the whole text, and its styles, to grow.
constexpr std::size_t typingRoom = 64 * 1024;

// The box's colours, the same in any palette: the window's pictures are light, so the box is
// too. The border is a quiet grey; the window's style draws the focus ring over it.
constexpr QColor paperColour {0xFF, 0xFF, 0xFF};
constexpr QColor inkColour {0x1A, 0x1A, 0x1A};
constexpr QColor selectionColour {0x1F, 0x5F, 0xBF};
constexpr QColor borderColour {0xBD, 0xBD, 0xBD};

bool isBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

} // namespace

SheetView::SheetView(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    // Return types CR LF like the sheets, so copied text has one kind of line break.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_CRLF));
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    setWrapping(true);
    for (int margin = 0; margin < 5; ++margin) {
        setMarginWidth(margin, 0);
    }
    // Nothing here listens to modifications, and each notification would copy the inserted
    // text into a QString: a run of tens of megabytes would pay for it twice.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    // Wrapping a large run with the layout cache on keeps line layouts worth a quarter of a
    // gigabyte; laying out the few visible lines again at each paint costs nothing noticeable.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_NONE));
    // The widths of short runs of text are remembered; a sheet repeats few words, so with each
    // word measured on its own (see styleUpTo) wrapping a large run mostly looks up.
    SendScintilla(SCI_SETPOSITIONCACHE, 65536UL);

    // Every style in the same plain face and colours, so nothing looks like an editor, and the
    // same in a dark palette as in a light one.
    setFont(sheetViewFont());
    setPaper(paperColour);
    setColor(inkColour);
    SendScintilla(SCI_STYLECLEARALL);
    setCaretForegroundColor(inkColour);
    setSelectionBackgroundColor(selectionColour);
    setSelectionForegroundColor(paperColour);

    // A little room between the border and the text.
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 4L);
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, 2L);
    setViewportMargins(0, 3, 0, 0);
    QPalette own = palette();
    own.setColor(QPalette::Window, paperColour);
    own.setColor(QPalette::Base, paperColour);
    own.setColor(QPalette::WindowText, borderColour);
    setPalette(own);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);

    // A mid-grey thumb on a light groove, whatever the palette or the style: styles draw the
    // thumb from the button colour, most of them lighter than the groove.
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #E6E6E6; width: 16px; margin: 16px 0 16px 0; }"
        "QScrollBar::handle:vertical { background: #767676; min-height: 24px;"
        " margin: 0 2px 0 2px; }"
        "QScrollBar::handle:vertical:hover { background: #5E5E5E; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar::add-line:vertical { background: #D4D4D4; height: 16px;"
        " subcontrol-position: bottom; subcontrol-origin: margin; }"
        "QScrollBar::sub-line:vertical { background: #D4D4D4; height: 16px;"
        " subcontrol-position: top; subcontrol-origin: margin; }"
        "QScrollBar::up-arrow:vertical { image: url(:/pictures/scroll_up.svg); }"
        "QScrollBar::down-arrow:vertical { image: url(:/pictures/scroll_down.svg); }"));

    // No lexer: the box styles its text itself, when the editor needs it.
    SendScintilla(SCI_SETLEXER, static_cast<unsigned long>(SCLEX_CONTAINER));
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &SheetView::styleUpTo);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &SheetView::announceCaret);
    wrapWatch.setInterval(100);
    connect(&wrapWatch, &QTimer::timeout, this, &SheetView::watchWrapping);
}

void SheetView::setWrapping(bool on) {
    // Wrapping at blanks only, so the style changes at word starts never break a line.
    SendScintilla(SCI_SETWRAPMODE,
                  static_cast<unsigned long>(on ? SC_WRAP_WHITESPACE : SC_WRAP_NONE));
    // The editor resets the scroll-bar policy whenever wrapping changes, and then hides the bar
    // while the text fits, which would widen the text and re-wrap it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    // returns. Switching wrapping back on afterwards wraps the visible lines at once and the
    // rest while the window is idle.
    setWrapping(false);
    // Recording the replacement for undo would keep a second copy of a large run.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + typingRoom));
    SendScintilla(SCI_APPENDTEXT, static_cast<std::uintptr_t>(utf8.size()), utf8.data());
    // Editor builds that catch a failed allocation record it in the status instead; the old
    // text is gone by then, and an empty box is better than a part of the new one.
    const bool whole = SendScintilla(SCI_GETSTATUS) == SC_STATUS_OK;
    if (!whole) {
        SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
        SendScintilla(SCI_CLEARALL);
    }
    styledTail = -1;
    // A new text is not the one copied last, though the editor counts it as unmodified.
    lastCopy = nullptr;
    wrapSettled = false;
    displayRowsSeen = -1;
    wrapWatch.start();
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setWrapping(true);
    return whole;
}

bool SheetView::memoryFor(std::size_t bytes) {
    // Emptying the box frees its buffers, and the insertion then takes fresh ones: one for the
    // text and one for its style bytes, each the text's size and the typing room, and an index of
    // line starts that is at most a quarter of the text's size for lines of sixteen bytes or
    // more, as every sheet line is but the blank ones. Had while the old text is still there,
    // that much is there for the insertion too. A block this large goes back to the system
    // when freed, so the editor can have it again at once; its pages are never touched.
    const std::size_t needed = 2 * (bytes + typingRoom) + bytes / 4;
    void* probe = ::operator new(needed, std::nothrow);
    if (probe == nullptr) {
        return false;
    }
    ::operator delete(probe);
    return true;
}

void SheetView::styleUpTo(int end) {
    // The editor measures a line one run of a single style at a time and remembers the widths
    // of short runs only. Styles 0 and 1 look the same; switching between them at each word
    // start makes every word a short run of its own, so its width is measured once per run of
    // sheets instead of once per line. Long stretches without blanks switch every few bytes
    // (never inside a character) for the same reason. Each line starts afresh, so a line's
    // styles depend on its own text only. The editor asks for styles as it paints and wraps, so
    // a large text is styled while the window is idle, not while it is set.
    constexpr long chunk = 64 * 1024;
    constexpr int longestStretch = 24;
    // An edit makes the editor ask again from the edited line to wherever it paints, often the
    // end of the text. What follows the edit keeps its styles and its distance from the end, so
    // once two lines in a row come out as they were, the rest up to the old end is skipped.
    constexpr int unchangedLinesToSkip = 2;
    const long textLength = SendScintilla(SCI_GETLENGTH);
    const long styledBefore = styledTail < 0 ? 0 : std::max(0L, textLength - styledTail);
    std::array<char, chunk> styles {};
    long at = SendScintilla(
        SCI_POSITIONFROMLINE,
        static_cast<unsigned long>(SendScintilla(
            SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETENDSTYLED)))));
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(at), 0L);
    char style = 0;
    bool afterBlank = true;
    int stretch = 0;
    int unchangedLines = 0;
    while (at < end) {
        const long length = std::min(chunk, end - at);
        const auto* bytes = reinterpret_cast<const unsigned char*>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(at), length));
        long lineStart = 0;
        long skipFrom = -1;
        for (long index = 0; index < length; ++index) {
            const unsigned char byte = bytes[index];
            const bool blank = isBlank(byte);
            const bool startsCharacter = (byte & 0xC0) != 0x80;
            if (!blank && startsCharacter && (afterBlank || stretch >= longestStretch)) {
                style = static_cast<char>(style ^ 1);
                stretch = 0;
            }
            ++stretch;
            afterBlank = blank;
            styles[static_cast<std::size_t>(index)] = style;
            if (byte != '\n') {
                continue;
            }
            if (at + index < styledBefore && index > lineStart + 1) {
                bool unchanged = true;
                for (long line = lineStart; line <= index && unchanged; ++line) {
                    unchanged =
                        SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(at + line)) ==
                        styles[static_cast<std::size_t>(line)];
                }
                unchangedLines = unchanged ? unchangedLines + 1 : 0;
                if (unchangedLines == unchangedLinesToSkip) {
                    skipFrom = index + 1;
                    break;
                }
            }
            style = 0;
            stretch = 0;
            lineStart = index + 1;
        }
        if (skipFrom < 0) {
            SendScintilla(SCI_SETSTYLINGEX, static_cast<unsigned long>(length), styles.data());
            at += length;
            continue;
        }
        SendScintilla(SCI_SETSTYLINGEX, static_cast<unsigned long>(skipFrom), styles.data());
        at = std::min(static_cast<long>(end), styledBefore);
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(at), 0L);
        style = 0;
        afterBlank = true;
        stretch = 0;
        unchangedLines = 0;
    }
    styledTail = textLength - std::max(static_cast<long>(end), styledBefore);
}

std::string SheetView::sheetText() const {
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    std::string bytes(length + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(bytes.size()),
                  static_cast<void*>(bytes.data()));
    bytes.resize(length);
    return bytes;
}

QByteArray SheetView::bytesBetween(long start, long end) const {
    if (end <= start) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return {bytes, static_cast<qsizetype>(end - start)};
}

bool SheetView::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab leave the box like any other control; Ctrl+Tab types a tab.
    return QWidget::focusNextPrevChild(next);
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectEverything();
    } else if (event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        goToEnd(false);
    } else if (event->matches(QKeySequence::SelectEndOfDocument)) {
        goToEnd(true);
    } else if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        SendScintilla(SCI_REPLACESEL, 0UL, "\t");
    } else if (!wrapSettled && moveCaretAlone(*event)) {
        return;
    } else {
        QsciScintilla::keyPressEvent(event);
    }
}

void SheetView::watchWrapping() {
    // The editor wraps a large text's lines in idle time, and until it has finished, any caret
    // movement it makes among the lines not yet wrapped first wraps all the rest, seconds for a
    // large run. The wrapping is over once the number of display lines stays put for a while.
    const long rows = SendScintilla(SCI_VISIBLEFROMDOCLINE,
                                    static_cast<unsigned long>(SendScintilla(SCI_GETLINECOUNT)));
    if (rows == displayRowsSeen) {
        wrapSettled = true;
        wrapWatch.stop();
    }
    displayRowsSeen = rows;
}

bool SheetView::moveCaretAlone(const QKeyEvent& event) {
    // While lines are still being wrapped, the arrows, Ctrl with Left and Right, Page Up and
    // Down, Home and End (with or without Shift) move the caret by display row on the screen,
    // scrolling by display rows, which needs only the lines on the screen wrapped.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool extend = modifiers.testFlag(Qt::ShiftModifier);
    const bool byWord = modifiers.testFlag(Qt::ControlModifier);
    if ((modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != Qt::NoModifier ||
        (byWord && event.key() != Qt::Key_Left && event.key() != Qt::Key_Right)) {
        return false;
    }
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long rowHeight = std::max(1L, SendScintilla(SCI_TEXTHEIGHT, 0UL));
    const long screenRows = std::max(1L, SendScintilla(SCI_LINESONSCREEN));
    const auto pointOf = [this](long position) {
        return QPoint(static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, position)),
                      static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, position)));
    };
    const auto positionAt = [this](int x, int y) {
        return SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(std::max(0, x)),
                             static_cast<long>(std::max(0, y)));
    };
    const QPoint at = pointOf(caret);
    if (caret != chosenXFor) {
        chosenX = at.x();
    }
    long rows = 0;
    long target = -1;
    switch (event.key()) {
    case Qt::Key_Left:
        target = byWord ? wordStartBefore(caret)
                        : SendScintilla(SCI_POSITIONBEFORE, static_cast<unsigned long>(caret));
        break;
    case Qt::Key_Right:
        target = byWord ? wordStartAfter(caret)
                        : SendScintilla(SCI_POSITIONAFTER, static_cast<unsigned long>(caret));
        break;
    case Qt::Key_Home:
        target = positionAt(0, at.y());
        break;
    case Qt::Key_End:
        target = positionAt(viewport()->width(), at.y());
        break;
    case Qt::Key_Up:
        rows = -1;
        break;
    case Qt::Key_Down:
        rows = 1;
        break;
    case Qt::Key_PageUp:
        rows = -std::max(1L, screenRows - 1);
        break;
    case Qt::Key_PageDown:
        rows = std::max(1L, screenRows - 1);
        break;
    default:
        return false;
    }
    if (rows != 0) {
        // Page keys scroll by as many rows as they move; the arrows scroll only at the edge.
        const long top = SendScintilla(SCI_GETFIRSTVISIBLELINE);
        const long caretRow = std::clamp(at.y() / rowHeight, 0L, screenRows - 1);
        long screenRow = caretRow + rows;
        long scroll = 0;
        if (rows == -1 || rows == 1) {
            scroll = screenRow < 0 ? screenRow : std::max(0L, screenRow - (screenRows - 1));
        } else {
            scroll = std::max(rows, -top);
        }
        if (scroll != 0) {
            SendScintilla(SCI_LINESCROLL, 0UL, scroll);
            viewport()->repaint();
        }
        screenRow = std::clamp(caretRow + rows - scroll, 0L, screenRows - 1);
        target = positionAt(static_cast<int>(chosenX),
                            static_cast<int>(screenRow * rowHeight + rowHeight / 2));
    }
    if (extend) {
        SendScintilla(SCI_SETSELECTIONNCARET, 0UL, target);
        offerSelection();
    } else {
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(target));
    }
    if (rows == 0) {
        chosenX = pointOf(target).x();
        // Left, Right, Home and End at the screen's edge bring the caret's row into view.
        const long y = pointOf(target).y();
        if (y < 0 || y >= screenRows * rowHeight) {
            SendScintilla(SCI_LINESCROLL, 0UL, y < 0 ? -1L : 1L);
        }
    }
    chosenXFor = target;
    return true;
}

int SheetView::characterClass(long position) const {
    // 0 for blanks, 1 for letters, digits and anything beyond ASCII, 2 for punctuation: a word
    // move skips one run of a class, as the editor's own does.
    const auto byte = static_cast<unsigned char>(
        SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(position)));
    if (isBlank(byte)) {
        return 0;
    }
    return byte >= 0x80 || std::isalnum(byte) != 0 || byte == '_' ? 1 : 2;
}

long SheetView::wordStartBefore(long position) const {
    while (position > 0 && characterClass(position - 1) == 0) {
        --position;
    }
    if (position > 0) {
        const int kind = characterClass(position - 1);
        while (position > 0 && characterClass(position - 1) == kind) {
            --position;
        }
    }
    return position;
}

long SheetView::wordStartAfter(long position) const {
    const long length = SendScintilla(SCI_GETLENGTH);
    if (position < length && characterClass(position) != 0) {
        const int kind = characterClass(position);
        while (position < length && characterClass(position) == kind) {
            ++position;
        }
    }
    while (position < length && characterClass(position) == 0) {
        ++position;
    }
    return position;
}

void SheetView::goToEnd(bool extendSelection) {
    // The editor's own command first wraps every line not yet wrapped, which for a large run
    // freezes the window for seconds. Placing the caret and scrolling by display line needs only
    // the last lines wrapped.
    const long length = SendScintilla(SCI_GETLENGTH);
    if (extendSelection) {
        if (SendScintilla(SCI_GETSELECTIONS) > 1) {
            SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(length),
                          SendScintilla(SCI_GETANCHOR));
        }
        SendScintilla(SCI_SETSELECTIONNCARET, 0UL, length);
        offerSelection();
    } else {
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(length));
    }
    SendScintilla(SCI_CHOOSECARETX);
    scrollToEnd();
}

void SheetView::scrollToEnd() {
    // Scrolling to the last display line and painting wraps the lines then on the screen,
    // which may push the end further down; a few rounds settle it.
    constexpr int rounds = 4;
    long top = -1;
    for (int round = 0; round < rounds; ++round) {
        SendScintilla(SCI_SCROLLTOEND);
        viewport()->repaint();
        const long settled = SendScintilla(SCI_GETFIRSTVISIBLELINE);
        if (settled == top) {
            break;
        }
        top = settled;
    }
}

void SheetView::selectEverything() {
    // Selecting through the editor's own command copies the whole selection for the primary
    // selection at once; here it is only offered, and copied when another program asks.
    if (SendScintilla(SCI_GETSELECTIONS) > 1) {
        SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
    }
    SendScintilla(SCI_SETSELECTIONNANCHOR, 0UL, 0L);
    SendScintilla(SCI_SETSELECTIONNCARET, 0UL, SendScintilla(SCI_GETLENGTH));
    offerSelection();
}

void SheetView::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return;
    }
    QPointer<const SheetView> view(this);
    clipboard->setMimeData(new Utf8MimeData([view] {
                               if (view == nullptr) {
                                   return QByteArray();
                               }
                               return view->selectedBytes();
                           }),
                           QClipboard::Selection);
}

void SheetView::copySelection() {
    if (SendScintilla(SCI_GETSELECTIONS) != 1 || SendScintilla(SCI_SELECTIONISRECTANGLE) != 0) {
        copy();
        return;
    }
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // A large copy comes on top of the text and its styles; pages the heap kept from wrapping
    // and typing go back first, so the copy costs its own size and no more.
    constexpr long largeCopy = 1 << 20;
    if (end - start >= largeCopy) {
        returnFreedMemory();
    }
    const QByteArray bytes = bytesBetween(start, end);
    if (bytes.isEmpty()) {
        return;
    }
    auto* onClipboard = new Utf8MimeData([bytes] { return bytes; });
    QGuiApplication::clipboard()->setMimeData(onClipboard);
    // The text has no file to be saved to, so its save point is free to mark the text as it
    // was at this copy; an edit leaves it, and undoing the edit comes back to it.
    lastCopy = onClipboard;
    lastCopyStart = start;
    SendScintilla(SCI_SETSAVEPOINT);
}

QByteArray SheetView::selectedBytes() const {
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    if (const auto* copied = dynamic_cast<const Utf8MimeData*>(lastCopy.data());
        copied != nullptr && start == lastCopyStart && SendScintilla(SCI_GETMODIFY) == 0) {
        if (QByteArray bytes = copied->bytes(); bytes.size() == end - start) {
            return bytes;
        }
    }
    return bytesBetween(start, end);
}

QMimeData* SheetView::toMimeData(const QByteArray& text, bool rectangular) const {
    if (rectangular) {
        return QsciScintilla::toMimeData(text, rectangular);
    }
    return new Utf8MimeData([text] { return text; });
}

QByteArray SheetView::fromMimeData(const QMimeData* source, bool& rectangular) const {
    if (const auto* own = dynamic_cast<const Utf8MimeData*>(source)) {
        rectangular = false;
        return own->bytes();
    }
    return QsciScintilla::fromMimeData(source, rectangular);
}

void SheetView::announceCaret() {
    if (QAccessible::isActive()) {
        SheetViewAccessible::announceCaret(*this);
    }
}

} // namespace korvessa::ui
