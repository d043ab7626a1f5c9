#pragma once

#include <Qsci/qsciscintilla.h>
#include <string>
#include <string_view>

namespace korvessa::ui {

// The output box: an editor built for large texts, dressed as a plain multi-line text box. It
// holds the sheets as the writer's UTF-8 bytes, CR LF included, so that select-all and copy hand
// them to another editor exactly as written, and a 32767-sheet run shows in a fraction of a
// second.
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

private:
    // Whether the memory to show a text of `bytes` bytes can be had; false when the system
    // refuses it.
    bool memoryFor(std::size_t bytes);
};

} // namespace korvessa::ui
