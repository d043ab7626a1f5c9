/*
 * Writes "NAME: " and then two words. Each word joins one entry from each syllable table, picked
 * by draws of 1 to 30, and is followed by a blank.
 */
#include "names/name_generator.h"

#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "names/syllables.h"

namespace korvessa {
namespace {

constexpr int nameWords = 2;

std::string_view syllable(const std::string_view (&table)[30], int number) {
    // Draws count from 1, so draw 1 reads entry 0 and draw 30 reads entry 29.
    return table[static_cast<std::size_t>(number - 1)];
}

} // namespace

void writeName(SheetWriter& writer, RandomSource& random) {
    writer.append("NAME: ");
    for (int word = 0; word < nameWords; ++word) {
        random.reseed();
        const int first = random.uniform(1, 30);
        const int second = random.uniform(1, 30);
        writer.append(syllable(firstSyllable, first));
        writer.append(syllable(secondSyllable, second));
        writer.append(" ");
    }
}

} // namespace korvessa
