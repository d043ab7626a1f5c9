#pragma once

namespace korvessa {

struct CharacterRecord;
class RandomSource;
class SheetWriter;

// Raises the attributes from the species' base values: two free pips at most, a type bonus
// for each level from 3 up, and at levels 5 and 6 a catch-up for weak attributes.
void generateAttributes(CharacterRecord& record, RandomSource& random);

// Writes the empty line, the attribute line and the break that ends it.
void writeAttributeLine(const CharacterRecord& record, SheetWriter& writer);

} // namespace korvessa
