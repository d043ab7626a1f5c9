#pragma once

#include <QAccessibleWidget>
#include <optional>

namespace korvessa::ui {

// A widget that a screen reader reads and edits as text: what the output box's and the count
// box's accessible interfaces share. The whole text is one attribute run (it looks alike
// throughout), its value is the whole text, and every edit over the bus (insert, delete,
// replace, set contents, paste) comes to one replacement of a range that lies within the text.
class AccessibleText : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    enum class Lines { one, many };

    AccessibleText(QWidget* widget, Lines lines);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // A run must hold the offset asked about; screen readers read a range of text as the runs
    // that cover it, and one that asks run by run through the text needs a single call.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The piece of text of a kind at, before or after an offset, by the same rules in both
    // boxes: -1 stands for the end of the text; an offset outside the text has no piece; at the
    // end of the text there is no character, but the caret there stands on the last word and
    // line; the piece before or after is the one next to the piece at the offset. The pieces
    // themselves are each box's own (see pieceAt).
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const final;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const final;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const final;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    // Any program on the desktop may ask for any range. One that reaches past the end stops at
    // the end, a negative end means the end (as in a read of the whole text), and a range given
    // backwards removes nothing: no edit takes away text its caller did not name.
    void replaceText(int startOffset, int endOffset, const QString& text) final;

protected:
    struct Piece {
        int start = 0;
        int end = 0;
    };

    // The piece of this kind that holds the character at `offset`, which lies within the text
    // or at its end (where it is the last piece); the whole text for no boundary. Nothing where
    // the box has no piece there, as in an empty count box.
    virtual std::optional<Piece> pieceAt(int offset, QAccessible::TextBoundaryType kind) const = 0;
    // Where the character that ends at `offset` starts; `offset` is past the first character.
    virtual int characterBefore(int offset) const = 0;

    virtual bool readOnly() const = 0;
    // Replaces the characters from `start` to `end`, both within the text, `start <= end`.
    virtual void replaceWithin(int start, int end, const QString& text) = 0;

private:
    // The piece's text, with its offsets put where the caller asked.
    QString answer(std::optional<Piece> piece, int* startOffset, int* endOffset) const;

    Lines lines;
};

} // namespace korvessa::ui
