// The program's global operator new and delete. Blocks of 2 MiB and more (the output box's text
// and its styles, its line index and per-line display state, a run's text) start on a 2 MiB
// boundary and are offered to the kernel for huge pages before anything touches them: the editor
// fills each such block as soon as it has it, and in small pages each 4 KiB of it would cost a
// fault of its own, thousands for a large run, which on a virtual machine cost more than the
// filling. Smaller blocks come from malloc as they always did.
//
// Only the program links this file: the tests that run short of memory replace these functions
// with their own.
#include "engine/large_blocks.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t {2} << 20;

// The large blocks handed out, each with where the memory it sits in really starts. A program
// holds a handful at a time (the box's text and styles and line index, a run's buffer, a text
// kept for undo); should more be asked for at once, they come from malloc as small ones do.
struct LargeBlock {
    void* block = nullptr;
    void* taken = nullptr;
};
std::array<LargeBlock, 64> largeBlocks {};
std::mutex largeBlocksGuard;

void* takeLargeBlock(std::size_t bytes) noexcept {
    if (bytes > SIZE_MAX - hugePage) {
        return nullptr;
    }
    const std::lock_guard lock(largeBlocksGuard);
    for (auto& entry : largeBlocks) {
        if (entry.block != nullptr) {
            continue;
        }
        void* taken = std::malloc(bytes + hugePage);
        if (taken == nullptr) {
            return nullptr;
        }
        const auto start = reinterpret_cast<std::uintptr_t>(taken);
        void* block = reinterpret_cast<void*>((start + hugePage) & ~(hugePage - 1));
        korvessa::adviseHugePages(block, bytes);
        entry = {.block = block, .taken = taken};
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
                std::free(entry.taken);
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
