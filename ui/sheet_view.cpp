#include "ui/sheet_view.h"

#include "ui/fonts.h"
#include "ui/sheet_view_accessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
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

bool isBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

} // namespace

QColor SheetView::paperColour() {
    return {0xFF, 0xFF, 0xFF};
}

QColor SheetView::inkColour() {
    return {0x1A, 0x1A, 0x1A};
}

QColor SheetView::focusColour() {
    return {0x1F, 0x5F, 0xBF};
}

SheetView::SheetView(QWidget* parent) : QsciScintilla(parent) {
    // Ours answers before the editor's own, which walks the whole text at every keystroke.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&SheetViewAccessible::create);
        return true;
    }();
    (void)accessibleInstalled;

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
    // word measured on its own (see styleWordByWord) wrapping a large run mostly looks up.
    SendScintilla(SCI_SETPOSITIONCACHE, 65536UL);

    // Every style in the same plain face and colours, so nothing looks like an editor, and the
    // same in a dark palette as in a light one.
    setFont(sheetViewFont());
    setPaper(paperColour());
    setColor(inkColour());
    SendScintilla(SCI_STYLECLEARALL);
    setCaretForegroundColor(inkColour());
    setSelectionBackgroundColor(focusColour());
    setSelectionForegroundColor(paperColour());

    // A little room between the border and the text.
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 4L);
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, 2L);
    setViewportMargins(0, 3, 0, 0);
    QPalette own = palette();
    own.setColor(QPalette::Window, paperColour());
    own.setColor(QPalette::Base, paperColour());
    setPalette(own);
    setAutoFillBackground(true);
    // A plain border that turns a strong blue while the box has the focus.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    showFocus(false);

    // A mid-grey thumb on a light groove, whatever the palette.
    verticalScrollBar()->setPalette(QPalette(QColor(0x8A, 0x8A, 0x8A), QColor(0xE8, 0xE8, 0xE8)));

    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &SheetView::announceCaret);
}

void SheetView::setWrapping(bool on) {
    // Wrapping at blanks only, so the style changes at word starts never break a line.
    SendScintilla(SCI_SETWRAPMODE,
                  static_cast<unsigned long>(on ? SC_WRAP_WHITESPACE : SC_WRAP_NONE));
    // The editor resets the scroll-bar policy whenever wrapping changes, and then hides the bar
    // while the text fits, which would widen the text and re-wrap it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void SheetView::setSheetText(std::string_view utf8) {
    // Inserted into a wrapping view, a large run is wrapped line by line before the call
    // returns. Switching wrapping back on afterwards wraps the visible lines at once and the
    // rest while the window is idle.
    setWrapping(false);
    // Recording the replacement for undo would keep a second copy of a large run.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<std::uintptr_t>(utf8.size()), utf8.data());
    styleWordByWord(utf8);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setWrapping(true);
}

void SheetView::styleWordByWord(std::string_view utf8) {
    // The editor measures a line one run of a single style at a time and remembers the widths
    // of short runs only. Styles 0 and 1 look the same; switching between them at each word
    // start makes every word a short run of its own, so its width is measured once per run of
    // sheets instead of once per line. Long stretches without blanks switch every few bytes
    // (never inside a character) for the same reason.
    constexpr std::size_t chunk = 64 * 1024;
    constexpr std::size_t longestStretch = 24;
    std::array<char, chunk> styles {};
    char style = 0;
    bool afterBlank = true;
    std::size_t stretch = 0;
    SendScintilla(SCI_STARTSTYLING, 0UL, 0L);
    for (std::size_t at = 0; at < utf8.size(); at += chunk) {
        const std::size_t length = std::min(chunk, utf8.size() - at);
        for (std::size_t index = 0; index < length; ++index) {
            const auto byte = static_cast<unsigned char>(utf8[at + index]);
            const bool blank = isBlank(byte);
            const bool startsCharacter = (byte & 0xC0) != 0x80;
            if (!blank && startsCharacter && (afterBlank || stretch >= longestStretch)) {
                style = static_cast<char>(style ^ 1);
                stretch = 0;
            }
            ++stretch;
            afterBlank = blank;
            styles[index] = style;
        }
        SendScintilla(SCI_SETSTYLINGEX, static_cast<unsigned long>(length), styles.data());
    }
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
    } else {
        QsciScintilla::keyPressEvent(event);
    }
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
    // The first line to show is the earliest from which the rest still fits on the screen.
    const long screenRows = SendScintilla(SCI_LINESONSCREEN);
    long line = SendScintilla(SCI_GETLINECOUNT) - 1;
    long rows = SendScintilla(SCI_WRAPCOUNT, static_cast<unsigned long>(line));
    while (line > 0) {
        const long above = SendScintilla(SCI_WRAPCOUNT, static_cast<unsigned long>(line - 1));
        if (rows + above > screenRows) {
            break;
        }
        rows += above;
        --line;
    }
    SendScintilla(SCI_SETFIRSTVISIBLELINE,
                  static_cast<unsigned long>(
                      SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line))));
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
                               return view->bytesBetween(view->SendScintilla(SCI_GETSELECTIONSTART),
                                                         view->SendScintilla(SCI_GETSELECTIONEND));
                           }),
                           QClipboard::Selection);
}

void SheetView::copySelection() {
    if (SendScintilla(SCI_GETSELECTIONS) != 1 || SendScintilla(SCI_SELECTIONISRECTANGLE) != 0) {
        copy();
        return;
    }
    const QByteArray bytes =
        bytesBetween(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
    if (bytes.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setMimeData(new Utf8MimeData([bytes] { return bytes; }));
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

void SheetView::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    showFocus(true);
}

void SheetView::focusOutEvent(QFocusEvent* event) {
    QsciScintilla::focusOutEvent(event);
    showFocus(false);
}

void SheetView::showFocus(bool focused) {
    QPalette own = palette();
    own.setColor(QPalette::WindowText, focused ? focusColour() : QColor(0x76, 0x76, 0x76));
    setPalette(own);
    update();
}

void SheetView::announceCaret() {
    if (QAccessible::isActive()) {
        SheetViewAccessible::announceCaret(*this);
    }
}

} // namespace korvessa::ui
