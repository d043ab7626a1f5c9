#pragma once

namespace korvessa {

struct CharacterRecord;
class RandomSource;
class SheetWriter;

// The skills line: sets the category weights and variants in the record, writes every
// skill of the character and the one further skill, and leaves the line open.
void writeSkills(CharacterRecord& record, SheetWriter& writer, RandomSource& random);

// A package skill's rating in pips: the category's weight for every experience level, on top
// of the governing attribute.
constexpr int skillRating(int weight, int level, int attributePips) {
    return weight * level + attributePips;
}

} // namespace korvessa
