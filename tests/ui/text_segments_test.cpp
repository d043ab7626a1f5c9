#include "ui/sheet_view/text_segments.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace korvessa::ui {
namespace {

using namespace std::string_view_literals;

// A word runs on to the next word or its line's end; what stands before a line's first word,
// and a blank line, is a segment of its own; past the end, the last segment.
TEST(TextSegments, WordsRunOnToTheNextWordInTheirLine) {
    struct Case {
        std::string_view bytes;
        std::size_t at;
        Segment expected;
    };
    const Case cases[] {
        {"Eyestalks 3D+1"sv, 2, {0, 10}},
        {"Eyestalks 3D+1"sv, 9, {0, 10}},
        {"Eyestalks 3D+1"sv, 10, {10, 13}},
        {"Eyestalks 3D+1"sv, 14, {13, 14}},
        {"  (Dodge) 4D"sv, 1, {0, 3}},
        {"  (Dodge) 4D"sv, 7, {3, 10}},
        {"tiny.\r\n\r\nNext"sv, 2, {0, 7}},
        {"tiny.\r\n\r\nNext"sv, 6, {0, 7}},
        {"tiny.\r\n\r\nNext"sv, 8, {7, 9}},
        {"tiny.\r\n\r\nNext"sv, 9, {9, 13}},
        {"\r\n\r\n"sv, 2, {2, 4}},
        {"x\r\n  - Dodge"sv, 4, {3, 7}},
        {"Twi\xC2\xB4lek pilot"sv, 3, {0, 9}},
        {""sv, 0, {0, 0}},
    };
    for (const auto& [bytes, at, expected] : cases) {
        EXPECT_EQ(wordAround(bytes, at), expected) << bytes << " at " << at;
    }
}

// Long runs of plain ASCII go eight bytes at a time; whatever stops them (NUL, a character beyond
// ASCII, a stray byte) is found at every place within and across the eight.
TEST(TextSegments, ReaderTextAtEveryPlaceInARun) {
    const std::string run = "0123456789abcdefghijklmnopqrstuv";
    const struct {
        std::string_view bytes;
        std::u16string_view units;
    } stops[] {
        {"\0"sv, u"\u2400"},
        {"\xC2\xBD"sv, u"\u00BD"},
        {"\xF0\x9F\x8E\xB2"sv, u"\U0001F3B2"},
        {"\xFF"sv, u"\uFFFD"},
    };
    for (const auto& [stop, units] : stops) {
        for (std::size_t place = 0; place <= run.size(); ++place) {
            const std::string bytes = run.substr(0, place) + std::string(stop) + run.substr(place);
            std::u16string expected(run.begin(), run.begin() + static_cast<long>(place));
            expected += units;
            expected.append(run.begin() + static_cast<long>(place), run.end());
            std::vector<char16_t> out(bytes.size());
            const std::size_t written = readerText(bytes, out.data());
            EXPECT_EQ(std::u16string(out.data(), written), expected) << "at " << place;
        }
    }
}

} // namespace
} // namespace korvessa::ui
