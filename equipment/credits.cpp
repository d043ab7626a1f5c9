#include "equipment/credits.h"

#include "engine/character_record.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"

namespace korvessa {

void writeCreditsAndPoints(CharacterRecord& /*record*/, SheetWriter& /*writer*/,
                           RandomSource& /*random*/) {}

} // namespace korvessa
