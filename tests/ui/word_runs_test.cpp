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

// Styles that switch at each of `pairs` times two bytes, from style 1.
std::string switchingAtEachByte(int pairs) {
    std::string styles;
    for (int pair = 0; pair < pairs; ++pair) {
        styles += "10";
    }
    return styles;
}

// Each word start switches between the two look-alike styles, and each line starts afresh;
// blanks keep the style of the word before them; long stretches switch every 24 bytes but never
// inside a character, and after ten such runs at every ASCII character.
TEST(WordRuns, SwitchesAtWordStartsAndInLongStretches) {
    // The first 240 bytes of an ASCII stretch: ten runs of 24 bytes.
    std::string longRuns;
    for (int run = 0; run < 10; ++run) {
        longRuns += std::string(24, run % 2 == 0 ? '1' : '0');
    }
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
        {std::string("x") + halves(20) + "\r\n", std::string(25, '1') + std::string(18, '0')},
        // A leading blank and a tab keep style 0 until the first word.
        {" \tword", "001111"},
        // After them each ASCII character switches; a "½" stays with the byte before it.
        {std::string(240, 'x') + "ab\xC2\xBD" + "c", longRuns + "10001"},
        {std::string(300, 'x') + "\r\n", longRuns + switchingAtEachByte(30) + "00"},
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
