#pragma once

#include "engine/character_type.h"

namespace korvessa {

struct CharacterRecord;
class RandomSource;
class SheetWriter;

// The equipment line, picked by the ordered gear rules; left open for the credits.
void writeEquipment(const CharacterRecord& record, SheetWriter& writer, RandomSource& random);

// False for savages and shamans, who carry no bought gear and no credits.
bool ownsCredits(CharacterType type);

} // namespace korvessa
