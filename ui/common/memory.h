#pragma once

#include <cstddef>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <cstdint>
#include <sys/mman.h>
#endif

namespace korvessa::ui {

// glibc keeps pages that were freed for reuse; after a large run lets go of its text, or before
// a large copy comes on top of the box's own, they go back to the system so that what the
// process holds is what it uses.
inline void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whether a block of `bytes` bytes can be had now; false when the system refuses it. A block this
// large goes back to the system when freed, so whoever asked can have it again at once; its
// pages are never touched.
inline bool memoryAvailable(std::size_t bytes) {
    void* probe = ::operator new(bytes, std::nothrow);
    if (probe == nullptr) {
        return false;
    }
    ::operator delete(probe);
    return true;
}

// Asks the system to back the block of `bytes` bytes at `data` with huge pages where it can: a
// block of tens of megabytes written once from end to end then costs a few dozen page faults
// instead of thousands, which on a virtual machine are most of the time it takes to fill it.
// Only the huge pages wholly inside the block are asked for; a refusal changes nothing.
inline void preferHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t {1} << 21;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (first < last) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    static_cast<void>(data);
    static_cast<void>(bytes);
#endif
}

} // namespace korvessa::ui
