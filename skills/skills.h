#pragma once

namespace korvessa {

struct CharacterRecord;
class RandomSource;
class SheetWriter;

// The skills line: sets the category weights and variants in the record, writes every
// skill of the character and the one further skill, and leaves the line open.
void writeSkills(CharacterRecord& record, SheetWriter& writer, RandomSource& random);

} // namespace korvessa
