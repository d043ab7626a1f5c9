#pragma once

namespace korvessa {

class RandomSource;
class SheetWriter;

// Opens a sheet with "NAME: " and two words, each followed by a blank. Each word reseeds
// the random source and draws its two syllables. The line is left open.
void writeName(SheetWriter& writer, RandomSource& random);

} // namespace korvessa
