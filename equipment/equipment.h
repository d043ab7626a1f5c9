#pragma once

namespace korvessa {

struct CharacterRecord;
class RandomSource;
class SheetWriter;

// The equipment line, picked by the ordered gear rules; left open for the credits.
void writeEquipment(const CharacterRecord& record, SheetWriter& writer, RandomSource& random);

} // namespace korvessa
