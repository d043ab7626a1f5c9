// The program's global operator new and delete. Blocks of 2 MiB and more (the output box's text
// and its styles, its line index and per-line display state, a run's text) are mapped from the
// kernel on their own, start on a 2 MiB boundary and are offered for huge pages before anything
// touches them: the editor fills each such block as soon as it has it, and in small pages each
// 4 KiB of it would cost a fault of its own, thousands for a large run, which on a virtual
// machine cost more than the filling. Smaller blocks come from malloc as they always did.
//
// Mapped on their own, large blocks are also counted as the box's memory rules count them: each
// costs its size in address space and no more, and a block asked for to see whether an edit fits
// (ui/common/memory.h) is had from the same place as the edit's own blocks. From malloc they were
// not: when the system refuses the main heap more, malloc tries again in the heap of a thread that
// has ended, which has room of its own already set aside. The trial block could come from there
// while the edit's blocks, larger together than that room, could not, and the editor, short of a
// block halfway through an edit, is left inconsistent.
//
// Only the program links this file: the tests that run short of memory replace these functions
// with their own.
#include "engine/large_blocks.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t {2} << 20;
constexpr std::uintptr_t smallPage = 4096;

// The large blocks mapped, each with its mapped length. A program holds a handful at a time (the
// box's text and styles and line index, a run's buffer, a text kept for undo); should more be
// asked for at once, they come from malloc as small ones do.
struct LargeBlock {
    void* block = nullptr;
    std::size_t length = 0;
};
std::array<LargeBlock, 64> largeBlocks {};
std::mutex largeBlocksGuard;

// Maps `length` bytes, whole pages, on a 2 MiB boundary: a 2 MiB longer mapping, less the part
// before the boundary and the part after the block.
void* mapLargeBlock(std::size_t length) noexcept {
    void* mapped = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t block = (start + hugePage - 1) & ~(hugePage - 1);
    if (block > start) {
        munmap(mapped, block - start);
    }
    // The boundary lies within the first 2 MiB, so some of the mapping is always left after it.
    munmap(reinterpret_cast<void*>(block + length), start + hugePage - block);
    return reinterpret_cast<void*>(block);
}

void* takeLargeBlock(std::size_t bytes) noexcept {
    if (bytes > SIZE_MAX - 2 * hugePage) {
        return nullptr;
    }
    const std::size_t length = (bytes + smallPage - 1) & ~(smallPage - 1);
    const std::lock_guard lock(largeBlocksGuard);
    for (auto& entry : largeBlocks) {
        if (entry.block != nullptr) {
            continue;
        }
        // A refused mapping is a shortage: malloc is not asked instead, or the block could come
        // from room that the edit's other blocks cannot have.
        void* block = mapLargeBlock(length);
        if (block == nullptr) {
            return nullptr;
        }
        korvessa::adviseHugePages(block, bytes);
        entry = {.block = block, .length = length};
        return block;
    }
    return std::malloc(bytes);
}

void giveBack(void* memory) noexcept {
    // Every large block starts on a 2 MiB boundary, and hardly any small one does.
    if ((reinterpret_cast<std::uintptr_t>(memory) & (hugePage - 1)) == 0 && memory != nullptr) {
        const std::lock_guard lock(largeBlocksGuard);
        for (auto& entry : largeBlocks) {
            if (entry.block == memory) {
                munmap(entry.block, entry.length);
                entry = {};
                return;
            }
        }
    }
    std::free(memory);
}

void* takeOrNull(std::size_t bytes) noexcept {
    // A block smaller than a huge page could not use one.
    if (bytes >= hugePage) {
        return takeLargeBlock(bytes);
    }
    // malloc(0) may return null; operator new must not.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

// As the standard operator new: a failure calls the new handler, if there is one, and tries
// again; without one it throws.
void* take(std::size_t bytes) {
    for (;;) {
        if (void* memory = takeOrNull(bytes)) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* takeOrNullHandled(std::size_t bytes) noexcept {
    try {
        return take(bytes);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

// The aligned forms keep the library's own: the one large block that asks for them, the run's
// buffer, is aligned and advised by the writer itself (engine/large_blocks.h).
void* operator new(std::size_t bytes) {
    return take(bytes);
}
void* operator new[](std::size_t bytes) {
    return take(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return takeOrNullHandled(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return takeOrNullHandled(bytes);
}
void operator delete(void* memory) noexcept {
    giveBack(memory);
}
void operator delete[](void* memory) noexcept {
    giveBack(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    giveBack(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    giveBack(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    giveBack(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    giveBack(memory);
}
