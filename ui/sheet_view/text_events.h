#pragma once

#include "ui/sheet_view/editor_calls.h"
#include "ui/sheet_view/editor_notices.h"

#include <QAccessible>

class QWidget;

namespace korvessa::ui {

// What a listening screen reader is told of the output box's changes: every insertion and
// removal (typing, deleting, pasting, undo, a new run, "Clear text"), with offsets and lengths
// in UTF-16 code units as the accessibility interfaces count them, and the caret and the
// selection whenever, and only when, they have moved.
//
// The editor tells of each change while it happens; those notices stay off while no screen
// reader listens, because they cost time at every change. Only the notices sent before a change
// are asked for: they hand over no copy of the text, where the ones after an insertion would
// copy it whole, and the editor's own accessibility code (which counts the characters from the
// start of the text at every change) runs on those only.
//
// An insertion carries its text up to `carriedBytes` of it, cut at a line break where there is
// one: a run of tens of megabytes would otherwise cost a UTF-16 copy twice its size and a bus
// message larger than the accessibility bus takes, for a text nobody hears whole. The event's
// length is that of the text it carries, as Qt's bridge takes it; the characters after it are
// read through the box's text interface like the rest of the text.
class TextEvents : public QAccessible::ActivationObserver {
public:
    static constexpr long carriedBytes = 64 * 1024;

    // Where the events go: Qt's own delivery to the platform's bridge, or a test's recorder
    // (Qt delivers to its update handler only while a platform bridge is active, which the
    // offscreen platform never is).
    using Sink = void (*)(QAccessibleEvent* event);
    static Sink sink;

    TextEvents(QWidget& view, EditorCalls editor, EditorNotices& notices);
    ~TextEvents() override;
    TextEvents(const TextEvents&) = delete;
    TextEvents& operator=(const TextEvents&) = delete;

    // Starts listening for a screen reader, once the editor is set up for UTF-8.
    void start();

    // From the editor's modification notices.
    void modified(const EditorNotices::Change& change);
    // From the editor's notice that the screen is brought up to date.
    void updated();
    // The box is about to show another document (a new run, "Clear text", or undo and redo of
    // those), and has shown it: to a reader, the whole text goes and the whole new one comes.
    void documentLeaving();
    void documentShown();

    void accessibilityActiveChanged(bool active) override;
    // Whether a screen reader listens.
    bool readerListens() const { return listening; }

private:
    void listen(bool on);
    void sendPendingInsertion();
    // Tells of the whole text at once, as removed or inserted.
    template <typename Event> void tellWholeText();
    QString carried(long start, long length) const;

    QWidget& view;
    EditorCalls editor;
    EditorNotices& notices;
    // Whether a screen reader listens, as Qt last said (QAccessible::setActive), and the
    // notices asked for meanwhile.
    bool listening = false;
    EditorNotices::Need heard;
    // The insertion told of before it happened, sent once it has.
    long pendingStart = -1;
    long pendingLength = 0;
    bool sendQueued = false;
    // The caret and the selection as last told, as UTF-16 offsets.
    int lastCaret = -1;
    int lastAnchor = -1;
};

} // namespace korvessa::ui
