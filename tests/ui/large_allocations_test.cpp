// The program's own operator new for large blocks, linked here as in the program, run against a
// real limit of the address space.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr std::size_t mebibyte = std::size_t {1} << 20;

// What the process holds in address space, as the kernel counts it against the limit.
std::size_t addressSpace() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmSize:") {
            std::size_t kibibytes = 0;
            status >> kibibytes;
            return kibibytes * 1024;
        }
    }
    return 0;
}

// Limits the address space to what the process holds and `margin` more, for the test's span.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t margin) {
        getrlimit(RLIMIT_AS, &before_);
        rlimit limited = before_;
        limited.rlim_cur = addressSpace() + margin;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit before_ {};
};

// A thread that allocates sets up a heap of its own in the C library, with tens of megabytes of
// address space set aside for it; when the thread ends, the heap waits for another thread.
void endAThreadThatAllocated() {
    std::thread([] { std::free(std::malloc(64)); }).join();
}

// The box asks for one block of an edit's whole cost before it starts the edit, and the edit's
// blocks must then be had too. malloc, refused more by the system, tries again in an ended
// thread's heap and finds room there that the edit's several blocks could not share; a large
// block must be refused there as the system refuses it.
TEST(LargeAllocations, aBlockBeyondTheAddressSpaceLeftIsRefusedWhereverMallocStillHasRoom) {
    endAThreadThatAllocated();
    const AddressSpaceLimit limit(8 * mebibyte);
    void* fromMalloc = std::malloc(32 * mebibyte);
    std::free(fromMalloc);
    void* fromNew = ::operator new(32 * mebibyte, std::nothrow);
    ::operator delete(fromNew);
    // Without this the test shows nothing: the C library found room set aside for the ended
    // thread.
    EXPECT_NE(fromMalloc, nullptr) << "malloc no longer looks elsewhere when refused";
    EXPECT_EQ(fromNew, nullptr);
}

// Large blocks start on a 2 MiB boundary for huge pages, cost their size in address space while
// held, and give all of it back when freed, whatever their size.
TEST(LargeAllocations, largeBlocksAreAlignedAndGiveBackTheirAddressSpace) {
    constexpr std::size_t sizes[] {2 * mebibyte, 2 * mebibyte + 1, 5 * mebibyte + 4095,
                                   33 * mebibyte + 12345};
    void* blocks[std::size(sizes)] {};
    const std::size_t before = addressSpace();
    std::size_t asked = 0;
    for (std::size_t index = 0; index < std::size(sizes); ++index) {
        blocks[index] = ::operator new(sizes[index]);
        asked += sizes[index];
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[index]) % (2 * mebibyte), 0U)
            << sizes[index] << " bytes";
    }
    const std::size_t held = addressSpace() - before;
    EXPECT_GE(held, asked);
    EXPECT_LT(held, asked + std::size(sizes) * 4096);
    for (void* block : blocks) {
        ::operator delete(block);
    }
    EXPECT_EQ(addressSpace(), before);
}

// A block the size of the address space cannot be had, and saying so neither crashes nor
// leaves anything held.
TEST(LargeAllocations, aBlockNoMemoryCanHoldIsRefused) {
    const std::size_t before = addressSpace();
    // Sizes the compiler cannot see, as a length read from outside would be.
    volatile std::size_t nearlyAll = SIZE_MAX - mebibyte;
    volatile std::size_t tooMany = std::size_t {1} << 62;
    EXPECT_EQ(::operator new(nearlyAll, std::nothrow), nullptr);
    EXPECT_THROW(static_cast<void>(::operator new(tooMany)), std::bad_alloc);
    EXPECT_EQ(addressSpace(), before);
}

} // namespace
