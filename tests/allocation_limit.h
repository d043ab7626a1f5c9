#pragma once

#include <cstddef>

namespace korvessa::test {

// Makes the process short of memory on cue. While a limit is alive, every operator new of more
// than `largestAllowed` bytes throws std::bad_alloc (the nothrow forms return null), as it does
// when the system refuses memory; the first `largeAllowed` such requests still succeed, so a
// test can let one stage's allocation through and refuse the next. Small allocations, and
// everything that goes through malloc directly, are never refused.
//
// Linking this file replaces the global operator new of the test executable.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largestAllowed, int largeAllowed = 0);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // How many requests have been refused since the limit was set.
    static int refusals();
};

} // namespace korvessa::test
