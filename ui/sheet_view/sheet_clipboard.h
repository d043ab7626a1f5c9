#pragma once

#include "ui/sheet_view/editor_calls.h"

#include <QByteArray>
#include <QMimeData>
#include <QPointer>
#include <optional>

class QsciScintilla;

namespace korvessa::ui {

// The output box's side of the clipboard: copies hand the selected UTF-8 bytes over as they are,
// and the primary selection (a middle-click paste elsewhere) is only offered, read when another
// program asks, and shares the last copy's bytes while the text is as it was then.
class SheetClipboard {
public:
    explicit SheetClipboard(QsciScintilla& view);

    // Puts the selection on the clipboard.
    void copySelection();

    // Offers the selection as the primary selection, where the platform has one.
    void offerSelection();

    // The selected bytes, as the primary selection hands them to another program. While the
    // text is as it was at the last copy and the same range is selected, these are the copy's
    // own bytes, shared rather than copied again.
    QByteArray selectedBytes() const;

    // A new text is not the one copied last, though the editor counts it as unmodified.
    void textReplaced() { lastCopy = nullptr; }

    // Clipboard data for bytes the editor drags or copies itself.
    static QMimeData* mimeDataFor(const QByteArray& utf8);

    // The bytes of data this box made itself; none when another program made it.
    static std::optional<QByteArray> ownBytes(const QMimeData* data);

    // The UTF-8 bytes of the text another program offers as UTF-8, with every byte that is not
    // part of a UTF-8 character replaced by U+FFFD; `replaced` says whether any was. None when
    // the platform hands it over only as Qt's text.
    static std::optional<QByteArray> offeredUtf8(const QMimeData* data, bool& replaced);

    // Pasted text with every line break (CR LF, a lone LF or a lone CR) as CR LF, the box's
    // own; the same bytes, not a copy, when they already are.
    static QByteArray withCrLfLineEnds(const QByteArray& utf8);

private:
    QsciScintilla& view;
    EditorWrites editor;

    // What the last copy put on the clipboard, for as long as the clipboard holds it, and where
    // in the text it began.
    QPointer<QMimeData> lastCopy;
    long lastCopyStart = -1;
};

} // namespace korvessa::ui
