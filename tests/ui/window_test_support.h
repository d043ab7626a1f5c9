#pragma once

#include "engine/character_generator.h"
#include "engine/generation_options.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "tests/still_clock.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvessa::test {

inline QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the engine writes for these options on a fresh source with the given seed and the fixed
// clock: what a window built on such a source must show. Empty when the run is refused.
inline std::string engineText(const GenerationOptions& options, std::uint64_t seed) {
    SystemRandomSource random(seed, &stillClock);
    SheetWriter writer;
    const auto error = CharacterGenerator {}.generate(options, writer, random);
    return error ? std::string {} : std::string {writer.text()};
}

} // namespace korvessa::test
