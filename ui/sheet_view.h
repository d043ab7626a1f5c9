#pragma once

#include <QPointer>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <string>
#include <string_view>

class QMimeData;

namespace korvessa::ui {

// The output box: an editor built for large texts, dressed as a plain multi-line text box. It
// holds the sheets as the writer's UTF-8 bytes, CR LF included, so that select-all and copy hand
// them to another program exactly as written, and a 32767-sheet run shows in a fraction of a
// second and stays quick to scroll, type in and copy.
class SheetView : public QsciScintilla {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent);

    // Replaces the whole text. The replacement itself cannot be undone; the user's edits can.
    // All or nothing: when the memory for the new text cannot be had, returns false and leaves
    // the text, its undo history and the scroll position as they were. Should the editor still
    // report a failure once the old text is gone, the box is left empty and the result is false.
    [[nodiscard]] bool setSheetText(std::string_view utf8);

    // The whole text as UTF-8 bytes.
    std::string sheetText() const;

    // The bytes from one position to another, as another program would receive them.
    QByteArray bytesBetween(long start, long end) const;

    // The selected bytes, as the primary selection hands them to another program. While the
    // text is as it was at the last copy and the same range is selected, these are the copy's
    // own bytes, shared rather than copied again.
    QByteArray selectedBytes() const;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    // Whether the memory to show a text of `bytes` bytes can be had; false when the system
    // refuses it.
    bool memoryFor(std::size_t bytes);

    void setWrapping(bool on);
    void styleUpTo(int end);
    void watchWrapping();
    bool moveCaretAlone(const QKeyEvent& event);
    int characterClass(long position) const;
    long wordStartBefore(long position) const;
    long wordStartAfter(long position) const;
    void goToEnd(bool extendSelection);
    void scrollToEnd();
    void selectEverything();
    void copySelection();
    void offerSelection();
    void announceCaret();

    // How far from the end of the text the styles given so far reach, or -1 for none yet.
    long styledTail = -1;

    // What the last copy put on the clipboard, for as long as the clipboard holds it, and where
    // in the text it began.
    QPointer<QMimeData> lastCopy;
    long lastCopyStart = -1;

    // Whether the editor has wrapped every line since the text was last set.
    bool wrapSettled = true;
    long displayRowsSeen = -1;
    QTimer wrapWatch;

    // The horizontal place vertical moves aim for, and the caret position it was taken at.
    long chosenX = 0;
    long chosenXFor = -1;
};

} // namespace korvessa::ui
