#include "ui/sheet_view/sheet_clipboard.h"

#include "ui/common/memory.h"
#include "ui/sheet_view/edit_cost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <Qsci/qsciscintilla.h>
#include <functional>
#include <utility>

namespace korvessa::ui {
namespace {

// Whether `bytes` are well-formed UTF-8: no stray continuation byte, no character cut short,
// none written longer than it needs, no surrogate, nothing above U+10FFFF.
bool isUtf8(QByteArrayView bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int following = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - at <= following || at[1] < low || at[1] > high) {
            return false;
        }
        for (int next = 2; next <= following; ++next) {
            if (at[next] < 0x80 || at[next] > 0xBF) {
                return false;
            }
        }
        at += following + 1;
    }
    return true;
}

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

} // namespace

SheetClipboard::SheetClipboard(QsciScintilla& box) : view(box), editor(box) {}

void SheetClipboard::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return;
    }
    // The box may be gone by the time another program asks.
    QPointer<QsciScintilla> box(&view);
    clipboard->setMimeData(new Utf8MimeData([box, this] {
                               if (box == nullptr) {
                                   return QByteArray();
                               }
                               return selectedBytes();
                           }),
                           QClipboard::Selection);
}

void SheetClipboard::copySelection() {
    if (editor.selectionCount() != 1 || editor.selectionIsRectangle()) {
        view.copy();
        return;
    }
    const long start = editor.selectionStart();
    const long end = editor.selectionEnd();
    // A large copy comes on top of the text and its styles.
    if (static_cast<std::size_t>(end - start) >= editCost::largeCopy) {
        returnFreedMemory();
    }
    const QByteArray bytes = editor.bytes(start, end);
    if (bytes.isEmpty()) {
        return;
    }
    auto* onClipboard = new Utf8MimeData([bytes] { return bytes; });
    QGuiApplication::clipboard()->setMimeData(onClipboard);
    // The text has no file to be saved to, so its save point is free to mark the text as it
    // was at this copy; an edit leaves it, and undoing the edit comes back to it.
    lastCopy = onClipboard;
    lastCopyStart = start;
    editor.setSavePoint();
}

QByteArray SheetClipboard::selectedBytes() const {
    const long start = editor.selectionStart();
    const long end = editor.selectionEnd();
    if (const auto* copied = dynamic_cast<const Utf8MimeData*>(lastCopy.data());
        copied != nullptr && start == lastCopyStart && !editor.modified()) {
        if (QByteArray bytes = copied->bytes(); bytes.size() == end - start) {
            return bytes;
        }
    }
    return editor.bytes(start, end);
}

QMimeData* SheetClipboard::mimeDataFor(const QByteArray& utf8) {
    return new Utf8MimeData([utf8] { return utf8; });
}

std::optional<QByteArray> SheetClipboard::ownBytes(const QMimeData* data) {
    if (const auto* own = dynamic_cast<const Utf8MimeData*>(data)) {
        return own->bytes();
    }
    return std::nullopt;
}

std::optional<QByteArray> SheetClipboard::offeredUtf8(const QMimeData* data, bool& replaced) {
    replaced = false;
    // Qt's text of another program's UTF-8 has already replaced what is not UTF-8, without a
    // word, so the bytes are asked for under the type that hands them over as they are. Asking
    // costs nothing when it is not offered; X's own UTF-8 target cannot be had that way.
    QByteArray bytes = data->data(QStringLiteral("text/plain;charset=utf-8"));
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    if (isUtf8(bytes)) {
        return bytes;
    }
    replaced = true;
    return QString::fromUtf8(bytes).toUtf8();
}

QByteArray SheetClipboard::withCrLfLineEnds(const QByteArray& utf8) {
    qsizetype lone = 0;
    const qsizetype size = utf8.size();
    for (qsizetype index = 0; index < size; ++index) {
        if (utf8[index] == '\r' && index + 1 < size && utf8[index + 1] == '\n') {
            ++index;
        } else if (utf8[index] == '\r' || utf8[index] == '\n') {
            ++lone;
        }
    }
    if (lone == 0) {
        return utf8;
    }
    QByteArray converted;
    converted.reserve(size + lone);
    for (qsizetype index = 0; index < size; ++index) {
        const char byte = utf8[index];
        if (byte == '\r' && index + 1 < size && utf8[index + 1] == '\n') {
            converted.append("\r\n", 2);
            ++index;
        } else if (byte == '\r' || byte == '\n') {
            converted.append("\r\n", 2);
        } else {
            converted.append(byte);
        }
    }
    return converted;
}

} // namespace korvessa::ui
