#pragma once

namespace korvessa {

struct CharacterRecord;
class RandomSource;
class SheetWriter;

// Closes the equipment line with the credits, then writes the Force sensitivity, Force
// points and character points lines, leaving the last one open.
void writeCreditsAndPoints(CharacterRecord& record, SheetWriter& writer, RandomSource& random);

} // namespace korvessa
