#pragma once

#include "engine/generation_options.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace korvessa::test {

// Reads a run's text as a player would and holds every line of every sheet against the game's
// rules for the run's options: the sections in their order, each rating a well-formed dice
// code, each number within what the rules allow for the level, species and type, and the
// species' own ability and move lines. It keeps its own copy of the species, type and skill
// rules, so a fault in the engine's tables shows as well as one in its code; it takes from the
// engine only the literal texts it cannot judge (gear, syllables, the long ability texts).
//
// Returns what is wrong with the first faulty sheet, naming the sheet and the line, or an
// empty text when every sheet holds.
std::string runFault(std::string_view text, const GenerationOptions& options,
                     std::size_t sheetCount);

} // namespace korvessa::test
