#include "ui/sheet_view/word_runs.h"

#include <gtest/gtest.h>
#include <string>

namespace korvessa::ui {
namespace {

std::string halves(int count) {
    std::string text;
    for (int half = 0; half < count; ++half) {
        text += "\xC2\xBD";
    }
    return text;
}

// Each word start switches between the two look-alike styles, and each line starts afresh;
// blanks keep the style of the word before them; long stretches switch every 24 bytes but never
// inside a character, and past their 256th byte at every ASCII character.
TEST(WordRuns, SwitchesAtWordStartsAndInLongStretches) {
    // A stretch's first 256 bytes: ten runs of 24 bytes, then 16 bytes.
    std::string longRuns;
    for (int run = 0; run < 10; ++run) {
        longRuns += std::string(24, run % 2 == 0 ? '1' : '0');
    }
    longRuns += std::string(16, '1');
    struct Case {
        std::string line;
        std::string styles;
    };
    const Case cases[] {
        // "NAME: " "Ka " "Vo"
        {"NAME: Ka Vo\r\n", "1111110001111"},
        // "TYPE: " "Twi´lek " "pilot", the accent two bytes long
        {"TYPE: Twi\xC2\xB4lek pilot\r\n", "1111110000000001111111"},
        // "Blaster " "4D½  " "Dodge", with a run of two blanks
        {"Blaster 4D\xC2\xBD  Dodge\r\n", "111111110000001111111"},
        {"\r\n", "00"},
        {"", ""},
        // The separator: no blanks, so a switch every 24 bytes.
        {std::string(77, '-') + "\r\n",
         std::string(24, '1') + std::string(24, '0') + std::string(24, '1') + std::string(7, '0')},
        // The 25th byte of "x½½½…" is the second byte of a "½", so the switch waits one byte.
        {"x" + halves(20) + "\r\n", std::string(25, '1') + std::string(18, '0')},
        // A leading blank and a tab keep style 0 until the first word.
        {" \tword", "001111"},
        // Past 256 bytes each ASCII character switches; a "½" stays with the byte before it.
        {std::string(256, 'x') + "ab\xC2\xBD" + "c", longRuns + "01110"},
        {std::string(300, 'x') + "\r\n", longRuns +
                                             [] {
                                                 std::string each;
                                                 for (int pair = 0; pair < 22; ++pair) {
                                                     each += "01";
                                                 }
                                                 return each;
                                             }() +
                                             "11"},
    };
    for (const auto& [line, styles] : cases) {
        EXPECT_EQ(lineStyles(line), styles) << line;
    }
}

// Styling a line never depends on what came before it: after a line feed the next line starts
// as the first line of a text does.
TEST(WordRuns, EachLineStartsAfresh) {
    WordRuns runs;
    std::string carried;
    for (const char byte : std::string("ab cd\r\nab cd\r\n")) {
        carried += static_cast<char>('0' + runs.next(static_cast<unsigned char>(byte)));
    }
    EXPECT_EQ(carried, lineStyles("ab cd\r\n") + lineStyles("ab cd\r\n"));

    runs.next('x');
    runs.restart();
    EXPECT_EQ('0' + runs.next('y'), lineStyles("y").front());
}

} // namespace
} // namespace korvessa::ui
