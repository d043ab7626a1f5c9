#include "engine/large_blocks.h"

#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korvessa {
namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t {2} << 20;

} // namespace

void adviseHugePages(void* block, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The advice holds for whole huge pages only; the ends of the block outside them keep small
    // pages. A refusal (no transparent huge pages in this kernel) changes nothing.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (last > first) {
        static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
    }
#else
    static_cast<void>(block);
    static_cast<void>(bytes);
#endif
}

// The allocator's own bookkeeping sits at the start of what it hands out, so a block straight
// from it would begin with a page already touched, and the first 2 MiB of it would stay in small
// pages. So a block is taken 2 MiB larger and handed out from the first boundary past the start;
// where it really starts is kept just below that boundary, in a page of its own. The extra is
// address space only: its pages are never touched.
void* allocateLargeBlock(std::size_t bytes) {
    void* taken = ::operator new(bytes + hugePage);
    const auto start = reinterpret_cast<std::uintptr_t>(taken);
    const std::uintptr_t boundary = (start + sizeof taken + hugePage - 1) & ~(hugePage - 1);
    auto* block = reinterpret_cast<unsigned char*>(boundary);
    adviseHugePages(block, bytes);
    std::memcpy(block - sizeof taken, &taken, sizeof taken);
    return block;
}

void freeLargeBlock(void* block, std::size_t bytes) noexcept {
    void* taken = nullptr;
    std::memcpy(&taken, static_cast<unsigned char*>(block) - sizeof taken, sizeof taken);
    ::operator delete(taken, bytes + hugePage);
}

} // namespace korvessa
