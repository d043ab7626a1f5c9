#pragma once

#include "ui/common/accessible_text.h"
#include "ui/common/bus_calls.h"

#include <QFont>
#include <cstddef>
#include <vector>

namespace korvessa::ui {

class CountBox;

// What a screen reader learns of the count box: a single line of editable text. Qt's own
// interface for a line edit answers an attribute run with an empty range at the offset asked
// about, and a screen reader that joins such runs reads every count one character short; this
// one gives the whole text as one run. It also answers every question by boundary itself, at
// any offset: the answers Qt would give by default never return for an offset at the end of
// the text.
class CountBoxAccessible : public AccessibleText {
public:
    explicit CountBoxAccessible(CountBox* box);

    // The factory installed for the whole application; answers for count boxes only.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    using AccessibleText::text;

    // The selection the box makes itself as the focus arrives is left out: a screen reader
    // would read the count with it, and say "unselected" when it goes as the focus leaves.
    // A selection the user makes is told.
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
    // A character is one character (a surrogate pair is one); a word runs from the start of one
    // word to the start of the next, the blanks after it included; a sentence, a line and a
    // paragraph are the whole line.
    std::optional<Piece> pieceAt(int offset, QAccessible::TextBoundaryType kind) const override;
    int characterBefore(int offset) const override;
    bool readOnly() const override;
    // Through the box's own editing, so its checks and signals run as for typing.
    void replaceWithin(int start, int end, const QString& text) override;

private:
    CountBox* box() const;
    // The left edge of every character, and the right edge of the last, from the start of the
    // line in the box's font: measured once for each text and font, so a screen reader that
    // asks for every character of a range pays once, not once per character.
    const std::vector<qreal>& edges() const;

    // The rectangles of a range whose extents Qt's bridge is measuring.
    mutable RectangleRun rectangles;
    mutable QString measuredText;
    mutable QFont measuredFont;
    mutable std::vector<qreal> measuredEdges;
};

} // namespace korvessa::ui
