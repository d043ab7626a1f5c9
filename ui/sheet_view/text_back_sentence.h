#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace korvessa::ui {

// The sheets in a text: each opens with its name line, at the start of the text or of a line.
std::size_t sheetsIn(std::string_view text);

// What a screen reader is told when undo or redo brings back a whole text the box held before
// (a run, or the empty box after "Clear text"): a reader hears nothing of an insertion that
// large, and the caret comes back wherever the user had left it, so the sentence says what came
// back and on which line (counted from 1) the caret is.
QString textBackSentence(bool redone, std::string_view text, long caretLine);

} // namespace korvessa::ui
