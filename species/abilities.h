#pragma once

namespace korvessa {

struct CharacterRecord;
class SheetWriter;

// The species' special-abilities line, where it has one, and the MOVE line, left open.
void writeSpecialAbilitiesAndMove(const CharacterRecord& record, SheetWriter& writer);

} // namespace korvessa
