#pragma once

#include <QLineEdit>
#include <optional>
#include <string>
#include <string_view>

namespace korvessa::ui {

// What "+" (step 1) and "-" (step -1) write into the count box: the count read as the run reads
// it, moved by one, as plain decimal text. No value when the text is not a count or the step
// would leave the 16-bit range, so the box never holds a count that "Generate" would refuse.
std::optional<std::string> steppedCount(std::string_view text, int step);

// Whether the count box reads 1, the one value at which "-" is disabled.
bool countReadsOne(std::string_view text);

// The box that holds the number of characters: a single line, centred, in a large bold face
// that gives way to a smaller one only when the whole number would not fit otherwise.
class CountBox : public QLineEdit {
    Q_OBJECT
public:
    CountBox(const QString& text, QWidget* parent);

    // The count as the user meant it: the text without the blanks, tabs, line breaks or
    // no-break spaces that a pasted line brings around the number.
    std::string count() const;

    // Says why the box's text was left alone, in a hint just above the box, clear of the
    // check boxes below it, and to a listening screen reader.
    void refuse(const QString& why);

    // Takes a count that "+" or "-" made, and tells a listening screen reader, whose focus is
    // on the button, what the count now is. With the focus in the box, the reader reads it
    // there.
    void takeStep(const QString& count);

    // Whether the selection is the one the box made itself as the focus arrived from Tab,
    // Shift+Tab or a shortcut: the whole count, untouched since, which typing replaces.
    bool holdsEntrySelection() const { return entrySelection; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void fitText();

    bool entrySelection = false;
};

} // namespace korvessa::ui
