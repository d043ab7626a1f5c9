#pragma once

#include <cstdint>

namespace korvessa::test {

// A clock that never moves, so the reseeds of a run made from a seeded source are as repeatable
// as its draws.
inline std::uint64_t stillClock() {
    return 20260101;
}

} // namespace korvessa::test
