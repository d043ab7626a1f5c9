/*
 * Tests that append joins pieces with no separator, that newLine writes CRLF before its piece even
 * when empty, and that clear and release both leave an empty text.
 */
#include "engine/sheet_writer.h"

#include <gtest/gtest.h>

namespace korvessa {
namespace {

TEST(SheetWriter, LinesBreakWithCrLfBeforeEachNewPiece) {
    SheetWriter writer;
    writer.append("NAME: ");
    writer.append("Ga ");
    writer.newLine("TYPE: ");
    writer.newLine();
    // The escape is stored as its UTF-8 bytes C2 B4, which the writer passes through unchanged.
    writer.newLine("Twi\u00B4lek");
    EXPECT_EQ(writer.text(), "NAME: Ga \r\nTYPE: \r\n\r\nTwi\xC2\xB4lek");
}

TEST(SheetWriter, ClearEmptiesTheTextAndReleaseDropsTheBuffer) {
    SheetWriter writer;
    writer.reserve(1000);
    writer.append("old");
    writer.clear();
    EXPECT_EQ(writer.text(), "");
    writer.append("new");
    EXPECT_EQ(writer.text(), "new");
    writer.release();
    EXPECT_EQ(writer.text(), "");
}

} // namespace
} // namespace korvessa
