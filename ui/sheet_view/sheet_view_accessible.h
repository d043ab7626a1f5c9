#pragma once

#include "ui/common/accessible_text.h"
#include "ui/common/bus_calls.h"
#include "ui/sheet_view/editor_calls.h"

#include <utility>

namespace korvessa::ui {

class SheetView;

// What a screen reader learns of the output box: its text, caret and selection. Offsets count
// UTF-16 code units, as the accessibility interfaces do; they are found through a per-line index
// the editor keeps from the moment something first asks for an offset (for as long as the box
// lives), so no query walks the whole text.
class SheetViewAccessible : public AccessibleText {
public:
    explicit SheetViewAccessible(SheetView* view);

    // The factory installed for the whole application; answers for sheet views only.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    using AccessibleText::text;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

protected:
    // Answered from the editor's line index and a few hundred bytes around the offset, never
    // from a copy of the whole text. Lines are the rows on the screen, so that a screen reader
    // that reads the line the caret moved to reads each row once; paragraphs are the text's
    // own lines.
    std::optional<Piece> pieceAt(int offset, QAccessible::TextBoundaryType kind) const override;
    int characterBefore(int offset) const override;
    bool readOnly() const override;
    void replaceWithin(int start, int end, const QString& text) override;

private:
    SheetView* view() const;
    // The view's editor calls, with the index of UTF-16 offsets made.
    EditorCalls editor() const;
    // Offsets and byte positions beyond the text stand for its nearer end.
    long positionOf(int offset) const;
    int offsetOf(long position) const;
    // The bytes from `start` to `end` as a reader gets them (see readerText in
    // text_segments.h); as much of their start as the memory left can carry to the bus.
    QString readerText(long start, long end) const;
    // The byte range of the segment of this kind that holds the character at `position`.
    std::pair<long, long> segmentAt(long position, QAccessible::TextBoundaryType kind) const;
    std::pair<long, long> displayRowAt(long position) const;

    mutable bool linesIndexed = false;
    // The rectangles of a range whose extents Qt's bridge is measuring.
    mutable RectangleRun rectangles;
};

} // namespace korvessa::ui
