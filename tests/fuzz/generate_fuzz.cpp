// Feeds arbitrary count texts, option combinations and random draws through
// CharacterGenerator::generate, as the window does when Generate is pressed. Each run is held
// against a count read here independently of the engine's parser, every sheet of it against
// the game's rules for the options, and the run against itself made a second time. Any
// disagreement aborts, so the fuzzer reports it, and the saved input replays the same run.
//
// An input is read as: level, species, type, the two check boxes, the length of the count
// text, the count text, then one byte per random draw. An input of fewer than five bytes is a
// count text alone, with the default options.
#include "engine/character_generator.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "tests/sheet_check.h"
#include "tests/still_clock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvessa {
namespace {

// Counts above this are run as this many sheets, to keep each input fast; the parser still
// reads the original text.
constexpr long sheetCap = 50;
// The count text takes at most this many bytes of an input.
constexpr std::size_t countTextLimit = 32;

[[noreturn]] void fail(const std::string& what, const GenerationOptions& options) {
    std::fprintf(stderr,
                 "generate_fuzz: %s\n  level %d, species %d, mostly humans %d, type %d, no "
                 "shamans or savages %d, count text of %zu bytes\n",
                 what.c_str(), options.level,
                 options.species ? static_cast<int>(*options.species) : 0,
                 options.mostlyHumans ? 1 : 0,
                 options.characterType ? static_cast<int>(*options.characterType) : 0,
                 options.noShamansOrSavages ? 1 : 0, options.count.size());
    std::abort();
}

// The count text as the accepted forms define it: blanks (space or tab) before and after, at
// most one + or - sign, then one or more ASCII digits, leading zeros allowed, for a value from
// -32768 to 32767. Read in one pass from the left, without trimming anything first.
std::optional<long> referenceCount(std::string_view text) {
    std::size_t at = 0;
    const auto atBlank = [&] { return at < text.size() && (text[at] == ' ' || text[at] == '\t'); };
    while (atBlank()) {
        ++at;
    }
    long sign = 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        sign = text[at] == '-' ? -1 : 1;
        ++at;
    }
    const std::size_t digitsFrom = at;
    long magnitude = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Past the range is past it however many digits follow, so stop growing there.
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), 100000L);
        ++at;
    }
    if (at == digitsFrom) {
        return std::nullopt;
    }
    while (atBlank()) {
        ++at;
    }
    const long value = sign * magnitude;
    if (at != text.size() || value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return value;
}

// FNV-1a over the whole input: the seed of the draws that outlast the input's own bytes.
std::uint64_t inputSeed(std::span<const std::uint8_t> input) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : input) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    return hash;
}

// Each draw takes the next byte of the input as its raw value, so the fuzzer can steer every
// decision of a run towards the rare ones. When the bytes are used up, the production source
// carries on, seeded from the whole input with a clock that stands still, so an input always
// replays the same run. A draw whose bounds are the wrong way round is a fault of the engine.
class InputRandom final : public RandomSource {
public:
    InputRandom(std::span<const std::uint8_t> draws, std::uint64_t seed,
                const GenerationOptions& runOptions)
        : bytes(draws), rest(seed, &korvessa::test::stillClock), options(runOptions) {}

    int uniform(int lo, int hi) override {
        if (lo > hi) {
            fail("a draw from " + std::to_string(lo) + " to " + std::to_string(hi), options);
        }
        if (next < bytes.size()) {
            return uniformFromRaw(bytes[next++] / 256.0, lo, hi);
        }
        return rest.uniform(lo, hi);
    }

    void reseed() override { rest.reseed(); }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t next = 0;
    SystemRandomSource rest;
    const GenerationOptions& options;
};

struct FuzzInput {
    GenerationOptions options;
    std::span<const std::uint8_t> draws;
};

FuzzInput decode(std::span<const std::uint8_t> data) {
    FuzzInput input;
    const auto text = [](std::span<const std::uint8_t> bytes) {
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    if (data.size() < 5) {
        input.options.count = text(data);
        return input;
    }
    GenerationOptions& options = input.options;
    options.level = 1 + data[0] % 6;
    if (const int species = data[1] % (speciesCount + 1); species != 0) {
        options.species = static_cast<Species>(species);
    }
    if (const int type = data[2] % (characterTypeCount + 1); type != 0) {
        options.characterType = static_cast<CharacterType>(type);
    }
    options.mostlyHumans = (data[3] & 1U) != 0;
    options.noShamansOrSavages = (data[3] & 2U) != 0;
    const auto countBytes = std::min<std::size_t>(data[4] % (countTextLimit + 1), data.size() - 5);
    options.count = text(data.subspan(5, countBytes));
    input.draws = data.subspan(5 + countBytes);
    return input;
}

void checkRun(std::span<const std::uint8_t> data) {
    static SheetWriter writer;
    FuzzInput input = decode(data);
    GenerationOptions& options = input.options;
    const auto expected = referenceCount(options.count);

    const auto parsed = parseCount(options.count);
    if (parsed.has_value() != expected.has_value() || (parsed && *parsed != *expected)) {
        fail("parseCount disagrees with the reference", options);
    }
    if (expected && *expected > sheetCap) {
        options.count = std::to_string(sheetCap);
    }

    InputRandom random(input.draws, inputSeed(data), options);
    const auto error = CharacterGenerator().generate(options, writer, random);
    const std::string_view text = writer.text();
    if (!expected) {
        if (!error || error->message != countRangeMessage || !text.empty()) {
            fail("a count that is no 16-bit whole number did not give the count message", options);
        }
        return;
    }
    if (error) {
        fail("a valid count gave an error", options);
    }
    const auto sheets = static_cast<std::size_t>(std::max(std::min(*expected, sheetCap), 1L));
    if (const auto fault = test::runFault(text, options, sheets); !fault.empty()) {
        fail(fault, options);
    }

    // Nothing but the random source lives from one run to the next, so the same options and
    // draws make the same text again; a run that differs kept something hidden, and a saved
    // input would not replay it.
    static std::string firstRun;
    firstRun.assign(text);
    InputRandom replay(input.draws, inputSeed(data), options);
    if (CharacterGenerator().generate(options, writer, replay) || writer.text() != firstRun) {
        fail("the same input made a different run the second time", options);
    }
}

} // namespace
} // namespace korvessa

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvessa::checkRun(std::span(data, size));
    return 0;
}
