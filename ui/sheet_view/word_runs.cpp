/*
 * Turns one line of bytes into a string of style digits, one per byte, by running a fresh WordRuns
 * over the line.
 */
#include "ui/sheet_view/word_runs.h"

namespace korvessa::ui {
std::string lineStyles(std::string_view line) {
    WordRuns runs;
    std::string styles;
    styles.reserve(line.size());
    for (const char byte : line) {
        styles.push_back(static_cast<char>('0' + runs.next(static_cast<unsigned char>(byte))));
    }
    return styles;
}

} // namespace korvessa::ui
