/*
 * Checks parseCount, which takes an optional sign and ASCII digits, with blanks or tabs around
 * them, and keeps values from -32768 to 32767. Anything else gives no value, including non-ASCII
 * digits, line breaks and embedded nulls.
 */
#include "engine/generation_options.h"

#include <gtest/gtest.h>

namespace korvessa {
namespace {

TEST(ParseCount, AcceptsPlainWholeNumbersInTheSixteenBitRange) {
    struct Case {
        std::string_view text;
        int expected;
    };
    // Leading zeros do not count against the range, so twenty zeros before 32767 still parse.
    constexpr Case cases[] {
        {"1", 1},
        {"0", 0},
        {"-5", -5},
        {"+12", 12},
        {"  7 ", 7},
        {"\t3\t", 3},
        {"007", 7},
        {"-0", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {" +32767 ", 32767},
        {"0000000000000000000032767", 32767},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto count = parseCount(text);
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(*count, expected);
    }
}

TEST(ParseCount, RejectsEverythingElse) {
    // "1\n" shows that a line break is not trimmed, although blanks and tabs are.
    constexpr std::string_view texts[] {
        "",     " ",      "abc",          "5.5",   "1e3",
        "12a",  "a12",    "--1",          "+-1",   "- 1",
        "1 2",  "32768",  "-32769",       "65536", "99999999999999999999999",
        "0x10", "\u0661", "\xEF\xBC\x95", "1\n",   "+",
        "-",
    };
    for (const auto text : texts) {
        SCOPED_TRACE(testing::Message() << '"' << text << '"');
        EXPECT_FALSE(parseCount(text).has_value());
    }
    // An explicit length keeps the embedded null inside the view; a plain literal would end at it.
    EXPECT_FALSE(parseCount(std::string_view("1\0"
                                             "2",
                                             3))
                     .has_value());
}

} // namespace
} // namespace korvessa
