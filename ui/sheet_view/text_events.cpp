#include "ui/sheet_view/text_events.h"

#include "ui/sheet_view/text_segments.h"

#include <QWidget>
#include <Qsci/qsciscintillabase.h>
#include <algorithm>

namespace korvessa::ui {

TextEvents::Sink TextEvents::sink = &QAccessible::updateAccessibility;

TextEvents::TextEvents(QWidget& target, EditorCalls calls, EditorNotices& editorNotices)
    : view(target), editor(calls), notices(editorNotices) {}

void TextEvents::start() {
    listen(QAccessible::isActive());
    QAccessible::installActivationObserver(this);
}

TextEvents::~TextEvents() {
    QAccessible::removeActivationObserver(this);
}

void TextEvents::accessibilityActiveChanged(bool active) {
    listen(active);
}

void TextEvents::listen(bool on) {
    listening = on;
    if (on) {
        notices.indexUtf16Lines();
        heard = notices.need(QsciScintillaBase::SC_MOD_BEFOREINSERT |
                             QsciScintillaBase::SC_MOD_BEFOREDELETE);
    } else {
        heard = {};
    }
    lastCaret = -1;
    lastAnchor = -1;
}

QString TextEvents::carried(long start, long length) const {
    long end = start + std::min(length, carriedBytes);
    if (end < start + length) {
        const std::string_view head = editor.view(start, end);
        const auto lastBreak = head.rfind('\n');
        if (lastBreak != std::string_view::npos) {
            end = start + static_cast<long>(lastBreak) + 1;
        } else {
            // Never inside a character: back over continuation bytes.
            while (end > start && (static_cast<unsigned char>(editor.charAt(end)) & 0xC0) == 0x80) {
                --end;
            }
        }
    }
    // As every read gives it: a NUL as its symbol, a stray byte as U+FFFD, so that the change
    // carries as many units as its length says.
    const std::string_view bytes = editor.view(start, end);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    text.resize(
        static_cast<qsizetype>(readerText(bytes, reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

void TextEvents::modified(const EditorNotices::Change& change) {
    if (!listening) {
        return;
    }
    const long position = change.position;
    const long length = change.length;
    const int modification = change.kind;
    // Any earlier insertion is over by the time the editor tells of the next change.
    sendPendingInsertion();
    if ((modification & QsciScintillaBase::SC_MOD_BEFOREDELETE) != 0) {
        QAccessibleTextRemoveEvent removed(&view, static_cast<int>(editor.utf16Offset(position)),
                                           carried(position, length));
        sink(&removed);
    } else if ((modification & QsciScintillaBase::SC_MOD_BEFOREINSERT) != 0) {
        pendingStart = position;
        pendingLength = length;
        if (!sendQueued) {
            sendQueued = true;
            QMetaObject::invokeMethod(
                &view,
                [this] {
                    sendQueued = false;
                    sendPendingInsertion();
                },
                Qt::QueuedConnection);
        }
    }
}

template <typename Event> void TextEvents::tellWholeText() {
    if (!listening) {
        return;
    }
    // An insertion not yet told belongs to the text that is going, or is part of the one that
    // came, however it came into the document.
    pendingStart = -1;
    if (const long length = editor.length(); length > 0) {
        Event event(&view, 0, carried(0, length));
        sink(&event);
    }
}

void TextEvents::documentLeaving() {
    tellWholeText<QAccessibleTextRemoveEvent>();
}

void TextEvents::documentShown() {
    tellWholeText<QAccessibleTextInsertEvent>();
}

void TextEvents::sendPendingInsertion() {
    if (pendingStart < 0) {
        return;
    }
    const long start = pendingStart;
    pendingStart = -1;
    QAccessibleTextInsertEvent inserted(&view, static_cast<int>(editor.utf16Offset(start)),
                                        carried(start, pendingLength));
    sink(&inserted);
}

void TextEvents::updated() {
    if (!listening) {
        return;
    }
    sendPendingInsertion();
    // The editor brings the screen up to date after scrolling too, and after changes that leave
    // the caret where it was: a screen reader that hears of a caret move reads the line again.
    const auto caret = static_cast<int>(editor.utf16Offset(editor.caret()));
    const auto anchor = static_cast<int>(editor.utf16Offset(editor.anchor()));
    const bool hadSelection = lastAnchor != lastCaret;
    const bool hasSelection = anchor != caret;
    if (hasSelection ? anchor != lastAnchor || caret != lastCaret : hadSelection) {
        QAccessibleTextSelectionEvent selected(&view, std::min(anchor, caret),
                                               std::max(anchor, caret));
        selected.setCursorPosition(caret);
        sink(&selected);
    }
    if (caret != lastCaret) {
        QAccessibleTextCursorEvent moved(&view, caret);
        sink(&moved);
    }
    lastCaret = caret;
    lastAnchor = anchor;
}

} // namespace korvessa::ui
