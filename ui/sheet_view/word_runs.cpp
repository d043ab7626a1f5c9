#include "ui/sheet_view/word_runs.h"

namespace korvessa::ui {
namespace {

bool isBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

} // namespace

char WordRuns::next(unsigned char byte) {
    const bool blank = isBlank(byte);
    const bool startsCharacter = (byte & 0xC0) != 0x80;
    if (!blank && startsCharacter && (afterBlank || stretch >= longestStretch)) {
        style = static_cast<char>(style ^ 1);
        stretch = 0;
    }
    ++stretch;
    afterBlank = blank;
    const char styleOfByte = style;
    if (byte == '\n') {
        style = 0;
        stretch = 0;
    }
    return styleOfByte;
}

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
