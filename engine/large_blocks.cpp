#include "engine/large_blocks.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korvessa {
namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t {2} << 20;

#if defined(__linux__)
// Advice holds for whole pages only: the pages of `page` bytes that lie wholly between `from`
// and `to` get it, the ends outside them keep what they had.
void adviseWholePages(std::uintptr_t from, std::uintptr_t to, std::uintptr_t page,
                      int advice) noexcept {
    const std::uintptr_t first = (from + page - 1) & ~(page - 1);
    const std::uintptr_t last = to & ~(page - 1);
    if (last > first) {
        static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, advice));
    }
}
#endif

// The pages of `page` bytes that lie wholly between `from` and `to` go back to the system and
// read as zeros when touched again.
void releaseWholePages(std::uintptr_t from, std::uintptr_t to, std::uintptr_t page) noexcept {
#if defined(__linux__)
    adviseWholePages(from, to, page, MADV_DONTNEED);
#else
    static_cast<void>(from);
    static_cast<void>(to);
    static_cast<void>(page);
#endif
}

} // namespace

void adviseHugePages(void* block, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A refusal (no transparent huge pages in this kernel) changes nothing.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    adviseWholePages(start, start + bytes, hugePage, MADV_HUGEPAGE);
#else
    static_cast<void>(block);
    static_cast<void>(bytes);
#endif
}

void releaseUnusedPages(void* block, std::size_t used, std::size_t bytes) noexcept {
    constexpr std::uintptr_t page = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    releaseWholePages(start + used, start + bytes, page);
}

void releaseReadPages(void* block, std::size_t read) noexcept {
    // In whole huge pages: giving back part of one would have the kernel split it first.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    releaseWholePages(start, start + read, hugePage);
}

// The block is asked for 2 MiB aligned, so that all of it but its last part can be in huge
// pages, and so that the allocator's own bookkeeping, which sits just before it, stays out of the
// huge pages: a byte written there would map a whole one.
void* allocateLargeBlock(std::size_t bytes) {
    void* block = ::operator new (bytes, std::align_val_t {hugePage});
    adviseHugePages(block, bytes);
    return block;
}

void freeLargeBlock(void* block, std::size_t bytes) noexcept {
    // Unsized: clang builds without sized deallocation unless told to.
    static_cast<void>(bytes);
    ::operator delete (block, std::align_val_t {hugePage});
}

} // namespace korvessa
