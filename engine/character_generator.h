#pragma once

#include "engine/generation_options.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace korvessa {

class RandomSource;
class SheetWriter;

// Why a run made no sheet.
struct RunError {
    std::string_view message;
};

// Told once a run's room is had, before its first draw, of the most bytes its text can take:
// whoever shows the text can let go of what the run will replace while the run is made.
using RunStarting = std::function<void(std::size_t mostBytes)>;

// The Generate command: empties the writer, then makes the requested number of character
// sheets one after the other. A count of 0 or less still makes one.
class CharacterGenerator {
public:
    // Returns an error and leaves the writer empty when a level, species or type lies outside
    // the game's tables or the count text is not a whole number from -32768 to 32767 (both
    // refused before any draw and before `starting`), and when the run's text does not fit in
    // memory.
    std::optional<RunError> generate(const GenerationOptions& options, SheetWriter& writer,
                                     RandomSource& random, const RunStarting& starting = {}) const;
};

// Settle a character's species and type: the user's choice, or a draw when it is Random.
// A random species reseeds first; with "Mostly humans" three draws in four are Human.
Species chooseSpecies(const GenerationOptions& options, RandomSource& random);
CharacterType chooseType(const GenerationOptions& options, RandomSource& random);

// The run's own stages of each sheet.
void writeTypeLine(const CharacterRecord& record, SheetWriter& writer);
void writeSexLine(const CharacterRecord& record, SheetWriter& writer, RandomSource& random);

// The line between two sheets: 77 hyphen-minus characters.
inline constexpr std::string_view sheetSeparator =
    "-----------------------------------------------------------------------------";
static_assert(sheetSeparator.size() == 77);

// Room reserved per sheet before a run, so that the text never moves while it grows. The
// longest sheets (a Givin bounty hunter or outlaw at level 6: the longest special abilities,
// the most skills and gear) average about 1140 bytes and reach about 1370; a sheet's lines are
// bounded by its tables, and 2 KiB leaves half as much again. Pages a run does not write are
// never touched, so the margin costs address space rather than memory.
inline constexpr std::size_t reservedBytesPerSheet = 2048;

} // namespace korvessa
