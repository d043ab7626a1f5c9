#include "skills/skills.h"

#include "engine/character_record.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"

namespace korvessa {

void writeSkills(CharacterRecord& /*record*/, SheetWriter& /*writer*/, RandomSource& /*random*/) {}

} // namespace korvessa
