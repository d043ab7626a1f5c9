#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvessa::ui {

// What "+" (step 1) and "-" (step -1) write into the count box: the count read as the run reads
// it, moved by one, as plain decimal text. No value when the text is not a count or the step
// would leave the 16-bit range, so the box never holds a count that "Generate" would refuse.
std::optional<std::string> steppedCount(std::string_view text, int step);

// Whether the count box reads 1, the one value at which "-" is disabled.
bool countReadsOne(std::string_view text);

} // namespace korvessa::ui
