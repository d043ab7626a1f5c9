#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace korvessa {

// Memory touched for the first time costs a trip into the kernel for every 4 KiB page, and on a
// virtual machine each trip is dear: a 25 MB run's text takes thousands of them, which cost more
// than writing the text. Large blocks are therefore offered to the kernel for 2 MiB pages, which
// it maps with one fault each. Only blocks this large are offered: a 2 MiB page is resident
// whole, which a small block would waste.
inline constexpr std::size_t largeBlockBytes = std::size_t {4} << 20;

// Asks the kernel to back the whole 2 MiB pages inside the block with huge pages when they are
// first touched. Advice only: where the kernel cannot or will not, the block works as before.
// Pages already touched keep their size, so it is given before the block is written to.
void adviseHugePages(void* block, std::size_t bytes) noexcept;

// Gives back to the system the whole pages of a block past its first `used` bytes, which read
// as zeros when touched again. A large block is mapped in 2 MiB pages as it is written, so the
// last one is mostly unused; given back, that part does not weigh on the peak while the text is
// copied elsewhere.
void releaseUnusedPages(void* block, std::size_t used, std::size_t bytes) noexcept;

// Gives back to the system the whole 2 MiB stretches among the first `read` bytes of a block
// from allocateLargeBlock, which are no longer needed and read as zeros when touched again: a
// large text handed on a part at a time weighs on the peak only for what is still to go.
void releaseReadPages(void* block, std::size_t read) noexcept;

// A block of at least largeBlockBytes that starts on a 2 MiB boundary, so that all of it but its
// last part can be mapped in huge pages, and is so advised. It comes from the global aligned
// operator new, so a shortage throws std::bad_alloc as any allocation does; freeLargeBlock gives
// it back and needs the same size.
void* allocateLargeBlock(std::size_t bytes);
void freeLargeBlock(void* block, std::size_t bytes) noexcept;

// An allocator for buffers that may grow large, such as a run's text: small blocks come from
// the global operator new as usual, large ones from allocateLargeBlock.
template <typename T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    // As the standard allocator: no block larger than half the address space.
    static constexpr std::size_t max_size() noexcept { return PTRDIFF_MAX / sizeof(T); }

    T* allocate(std::size_t count) {
        if (count > max_size()) {
            throw std::bad_array_new_length();
        }
        const std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(bytes >= largeBlockBytes ? allocateLargeBlock(bytes)
                                                        : ::operator new(bytes));
    }

    void deallocate(T* block, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= largeBlockBytes) {
            freeLargeBlock(block, bytes);
        } else {
            // Unsized: clang builds without sized deallocation unless told to.
            ::operator delete(block);
        }
    }

    template <typename U> bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace korvessa
