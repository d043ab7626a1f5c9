// Feeds arbitrary count texts and option combinations through CharacterGenerator::generate, as
// the window does when Generate is pressed, and checks each run against a count read here
// independently of the engine's parser, and its sheets against the options. Any disagreement
// aborts, so the fuzzer reports it.
#include "engine/character_generator.h"
#include "engine/character_type.h"
#include "engine/random_source.h"
#include "engine/sheet_writer.h"
#include "species/profiles.h"
#include "tests/sheet_text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace korvessa {
namespace {

using test::occurrences;
using test::onlyCrLfBreaks;

// Counts above this are run as this many sheets, to keep each input fast; the parser still
// reads the original text.
constexpr long sheetCap = 50;

void fail(const char* what, std::string_view count) {
    std::fprintf(stderr, "generate_fuzz: %s for count text of %zu bytes\n", what, count.size());
    std::abort();
}

// The count text as a whole number from -32768 to 32767: blanks and tabs around it, one
// optional sign, then decimal digits only; nothing else.
std::optional<long> referenceCount(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const std::size_t digitsFrom = text.front() == '+' || text.front() == '-' ? 1 : 0;
    if (digitsFrom == text.size()) {
        return std::nullopt;
    }
    for (const char c : text.substr(digitsFrom)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // strtol skips leading white space of its own and reads only up to a NUL; by now the text
    // is a sign and digits, so a copy of it reads whole.
    const std::string digits(text);
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (errno == ERANGE || end != digits.c_str() + digits.size() || value < -32768 ||
        value > 32767) {
        return std::nullopt;
    }
    return value;
}

// What every sheet of a run shows of the options: the chosen species and type on its TYPE
// line, no shaman or savage when they are left out of a random type, and a male Devaronian.
bool choicesHold(const GenerationOptions& options, std::string_view text, std::size_t sheets) {
    if (occurrences(text, "\r\nTYPE: ") != sheets) {
        return false;
    }
    if (options.species) {
        const std::string typeLine =
            "\r\nTYPE: " + std::string(speciesProfile(*options.species).sheetName) + " ";
        if (occurrences(text, typeLine) != sheets) {
            return false;
        }
    }
    const auto typeEnding = [](CharacterType type) {
        return " " + std::string(characterTypeInfo(type).sheetText) + "\r\nSEX: ";
    };
    if (options.characterType) {
        if (occurrences(text, typeEnding(*options.characterType)) != sheets) {
            return false;
        }
    } else if (options.noShamansOrSavages &&
               occurrences(text, typeEnding(CharacterType::Shaman)) +
                       occurrences(text, typeEnding(CharacterType::Savage)) !=
                   0) {
        return false;
    }
    for (auto at = text.find("\r\nTYPE: Devaronian "); at != std::string_view::npos;
         at = text.find("\r\nTYPE: Devaronian ", at + 1)) {
        if (text.substr(text.find("\r\n", at + 2), 12) != "\r\nSEX: Male ") {
            return false;
        }
    }
    return true;
}

// The first four bytes choose the options; the rest is the count text.
GenerationOptions decodeOptions(const std::uint8_t* data, std::size_t size) {
    GenerationOptions options;
    if (size < 4) {
        options.count.assign(reinterpret_cast<const char*>(data), size);
        return options;
    }
    options.level = 1 + data[0] % 6;
    if (const int species = data[1] % (speciesCount + 1); species != 0) {
        options.species = static_cast<Species>(species);
    }
    if (const int type = data[2] % (characterTypeCount + 1); type != 0) {
        options.characterType = static_cast<CharacterType>(type);
    }
    options.mostlyHumans = (data[3] & 1U) != 0;
    options.noShamansOrSavages = (data[3] & 2U) != 0;
    options.count.assign(reinterpret_cast<const char*>(data + 4), size - 4);
    return options;
}

void checkRun(GenerationOptions options) {
    static SystemRandomSource random;
    static SheetWriter writer;
    const std::string original = options.count;
    const auto expected = referenceCount(original);

    const auto parsed = parseCount(original);
    if (parsed.has_value() != expected.has_value() || (parsed && *parsed != *expected)) {
        fail("parseCount disagrees with the reference", original);
    }
    if (expected && *expected > sheetCap) {
        options.count = std::to_string(sheetCap);
    }

    const auto error = CharacterGenerator().generate(options, writer, random);
    const std::string_view text = writer.text();
    if (!expected) {
        if (!error || error->message != countRangeMessage || !text.empty()) {
            fail("a count that is no 16-bit whole number did not give the count message", original);
        }
        return;
    }
    if (error) {
        fail("a valid count gave an error", original);
    }
    const auto sheets = static_cast<std::size_t>(std::max(std::min(*expected, sheetCap), 1L));
    if (!text.starts_with("NAME: ") || !text.ends_with("\r\n\r\n\r\n") ||
        occurrences(text, "\r\nNAME: ") + 1 != sheets ||
        occurrences(text, sheetSeparator) + 1 != sheets) {
        fail("the run did not make the expected sheets", original);
    }
    if (!onlyCrLfBreaks(text) || !choicesHold(options, text, sheets)) {
        fail("the sheets do not show the chosen options", original);
    }
}

} // namespace
} // namespace korvessa

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvessa::checkRun(korvessa::decodeOptions(data, size));
    return 0;
}
