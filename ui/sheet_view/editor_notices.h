#pragma once

#include "ui/sheet_view/editor_calls.h"

#include <QObject>
#include <map>

class QsciScintillaBase;

namespace korvessa::ui {

// The editor's notices of changes to the output box's text, and the state the editor keeps for
// the whole box that several parts rely on. The editor sends a notice only for the kinds of
// change some part asks for: each one costs time at every change, and the notices sent after
// an insertion copy its text, so a part asks for what it needs while it needs it and gives it
// back. Each notice is read once here and handed on as a Change.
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

signals:
    void changed(const EditorNotices::Change& change);

private:
    void apply();

    EditorWrites editor;
    std::map<int, int> needs;
    int lastTicket = 0;
    bool utf16Indexed = false;
};

} // namespace korvessa::ui
