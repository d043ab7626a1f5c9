/*
 * Counts the character sheets in a text by their name lines, and builds the translated sentence a
 * screen reader hears when undo or redo brings a whole text back, choosing among an empty box, one
 * sheet, several, or text without name lines.
 */
#include "ui/sheet_view/text_back_sentence.h"

#include <QCoreApplication>

namespace korvessa::ui {
namespace {

constexpr std::string_view nameLine = "NAME: ";

QString translated(const char* text) {
    return QCoreApplication::translate("SheetView", text);
}

} // namespace

std::size_t sheetsIn(std::string_view text) {
    // A name line at the very start has no line break before it, so it is counted here; the search
    // finds only later ones: "NAME: A\nNAME: B" gives 1 + 1 = 2.
    std::size_t sheets = text.starts_with(nameLine) ? 1 : 0;
    for (std::size_t at = text.find("\nNAME: "); at != std::string_view::npos;
         at = text.find("\nNAME: ", at + 1)) {
        ++sheets;
    }
    return sheets;
}

QString textBackSentence(bool redone, std::string_view text, long caretLine) {
    if (text.empty()) {
        return redone ? translated("Redone: the text box is empty again.")
                      : translated("Undone: the text box is empty again.");
    }
    const std::size_t sheets = sheetsIn(text);
    QString what;
    if (sheets == 1) {
        what = redone ? translated("Redone: 1 character sheet is back")
                      : translated("Undone: 1 character sheet is back");
    } else if (sheets > 1) {
        what = (redone ? translated("Redone: %1 character sheets are back")
                       : translated("Undone: %1 character sheets are back"))
                   .arg(sheets);
    } else {
        // No name line at all: redo speaks of later text, undo of earlier.
        what = redone ? translated("Redone: the later text is back")
                      : translated("Undone: the earlier text is back");
    }
    return translated("%1; the caret is on line %2.").arg(what).arg(caretLine);
}

} // namespace korvessa::ui
