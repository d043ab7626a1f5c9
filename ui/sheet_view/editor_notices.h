#pragma once

#include "ui/sheet_view/editor_calls.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

class QsciScintillaBase;

namespace korvessa::ui {

// The editor's notices of changes to the output box's text, and the state the editor keeps for
// the whole box that several parts rely on. The editor sends a notice only for the kinds of
// change some part asks for: each one costs time at every change, and the notices sent after
// an insertion copy its text, so a part asks for what it needs while it needs it and gives it
// back. Each notice is read once here and handed on as a Change.
//
// It also tells when the editor has wrapped every line of a new text: it wraps the visible lines
// at once and the rest in its idle work, slice by slice, and says nothing when that is over; the
// hub watches the timer that runs the idle work and tells as soon as it stops.
//
// The index of UTF-16 offsets by line, which the accessibility interfaces count in, is kept up
// to date at every change once made, and costs time when a large text goes in; so it is made
// on first use only, and from then on for every document the box shows.
class EditorNotices : public QObject {
    Q_OBJECT
public:
    struct Change {
        long position = 0;
        // The editor's modification flags.
        int kind = 0;
        long length = 0;
        // The token of one of the box's own undo actions.
        int token = 0;

        bool is(int flags) const { return (kind & flags) != 0; }
    };

    // Notices of some kinds, asked for for as long as it lives.
    class Need {
    public:
        Need() = default;
        Need(Need&& other) noexcept;
        Need& operator=(Need&& other) noexcept;
        ~Need();
        Need(const Need&) = delete;
        Need& operator=(const Need&) = delete;

    private:
        friend class EditorNotices;
        Need(EditorNotices* notices, int ticket) : owner(notices), id(ticket) {}
        void giveBack();

        EditorNotices* owner = nullptr;
        int id = 0;
    };

    explicit EditorNotices(QsciScintillaBase& view);

    // Asks the editor for notices of these kinds (its modification flags).
    [[nodiscard]] Need need(int kinds);

    // Makes the UTF-16 line index, for this document and the ones shown after it.
    void indexUtf16Lines();
    // Another document is shown: it gets the index too, once made.
    void documentShown();

    // A new text is shown, or wrapping is switched on again after a large insertion:
    // wrappingSettled() follows once every line is wrapped. The editor's idle work is looked at
    // when the current event is over, since wrapping may be switched on later in it.
    void awaitWrapping();
    // While held, the editor's idle work waits and wrapping does not settle: lines are still
    // coming in (see text_arrival.h), and each slice of them goes in quicker without a slice of
    // wrapping in between, which would also make a key wait for both. Held again after each
    // slice (the editor starts its idle work anew for the slice's lines). Let go, the
    // editor wraps the lines it has while idle, and then wrapping settles.
    void holdIdleWork(bool held);
    // Whether every line has been wrapped since the last awaitWrapping().
    bool wrappingIsSettled() const { return !awaitingWrap; }

signals:
    void changed(const EditorNotices::Change& change);
    void wrappingSettled();

private:
    void apply();
    // After each slice of the editor's idle work, and once after awaitWrapping().
    void idleSliceDone();
    // Finds the editor's idle timer, once it has made one, and hears each of its slices.
    void watchIdleWork();

    EditorWrites editor;
    std::map<int, int> needs;
    int lastTicket = 0;
    bool utf16Indexed = false;
    bool awaitingWrap = false;
    bool idleWorkHeld = false;
    // The editor's idle timer was running when held, and stopped.
    bool idleWorkStopped = false;
    // The editor's idle timer, once it has made one, with this hub told after each slice.
    QPointer<QTimer> idleWork;
};

} // namespace korvessa::ui
