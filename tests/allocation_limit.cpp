/*
 * Replaces the global operator new and delete families so that a test can make large requests fail
 * on cue. Every new form goes through refuse, which compares the request with the shared atomic
 * threshold largest and spends one unit of allowance for each request above it. Once the allowance
 * is spent, refuse counts the refusal; throwing forms then raise std::bad_alloc and nothrow forms
 * return null. AllocationLimit's constructor sets all three counters, and its destructor puts the
 * threshold back at the size_t maximum, where no request exceeds it. Every delete form hands the
 * block to free, which matches the malloc and aligned_alloc used by every new.
 */
#include "tests/allocation_limit.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace korvessa::test {
namespace {

// Refusal threshold: requests of at most this many bytes always pass. Its starting value means
// nothing is refused until a limit lowers it.
std::atomic<std::size_t> largest {std::numeric_limits<std::size_t>::max()};
// Large requests that may still succeed; once spent, fetch_sub keeps taking it below zero, which
// refuse treats as no allowance.
std::atomic<int> allowance {0};
// Count of refusals since the last AllocationLimit was constructed.
std::atomic<int> refused {0};

// With largest at 1024 and allowance 1, a 2000-byte request passes and allowance drops to 0. The
// next 2000-byte request is refused and refused rises to 1. A 500-byte request passes without
// touching allowance.
bool refuse(std::size_t bytes) {
    if (bytes <= largest.load(std::memory_order_relaxed)) {
        return false;
    }
    // fetch_sub returns the value before the decrement, so a starting allowance of N lets N large
    // requests through.
    if (allowance.fetch_sub(1) > 0) {
        return false;
    }
    ++refused;
    return true;
}

void* allocate(std::size_t bytes) {
    if (refuse(bytes)) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null; operator new must not.
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Same rules as allocate, but a refusal or a failed malloc yields null instead of an exception.
void* allocateOrNull(std::size_t bytes) noexcept {
    if (refuse(bytes)) {
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

// aligned_alloc wants a size that is a multiple of the alignment.
void* allocateAlignedOrNull(std::size_t bytes, std::align_val_t alignment) noexcept {
    if (refuse(bytes)) {
        return nullptr;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // Rounding adds at most align - 1 bytes, so this check keeps bytes + align - 1 from wrapping.
    if (bytes > SIZE_MAX - align) {
        return nullptr;
    }
    // Rounds up to a multiple of the alignment and turns zero into one whole alignment: with align
    // 64, 100 bytes become 128 and 0 becomes 64.
    return std::aligned_alloc(align,
                              (bytes + align - 1) / align * align + (bytes == 0 ? align : 0));
}

void* allocateAligned(std::size_t bytes, std::align_val_t alignment) {
    if (void* memory = allocateAlignedOrNull(bytes, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

// The threshold is lowered last; until that store, every request still passes on size.
AllocationLimit::AllocationLimit(std::size_t largestAllowed, int largeAllowed) {
    refused = 0;
    allowance = largeAllowed;
    largest = largestAllowed;
}

// Only the threshold is restored, so refusals still reports this limit's count after the limit
// ends.
AllocationLimit::~AllocationLimit() {
    largest = std::numeric_limits<std::size_t>::max();
}

int AllocationLimit::refusals() {
    return refused.load();
}

} // namespace korvessa::test

// The replaceable global allocation functions, the aligned forms among them: a run's large
// buffer is asked for aligned.
void* operator new(std::size_t bytes) {
    return korvessa::test::allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return korvessa::test::allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return korvessa::test::allocateOrNull(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return korvessa::test::allocateOrNull(bytes);
}
// free ignores null, so deleting a null pointer needs no check.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return korvessa::test::allocateAligned(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return korvessa::test::allocateAligned(bytes, alignment);
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return korvessa::test::allocateAlignedOrNull(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
    return korvessa::test::allocateAlignedOrNull(bytes, alignment);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
