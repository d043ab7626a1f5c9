#include "engine/large_blocks.h"
#include "engine/sheet_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvessa {
namespace {

// A writer growing through small blocks into large ones, and from a large block into a larger
// one, keeps every byte in order: each move copies out of the block being given back. Its
// unused pages given back now and then, it loses no byte of its text and writes on.
TEST(LargeBlocks, AWriterGrowingPastTheLargeSizeKeepsEveryByte) {
    struct Case {
        const char* name;
        std::size_t reserved;
    };
    const Case cases[] {
        {"grows by itself", 0},
        {"reserved small", 1000},
        {"reserved large, then outgrown", largeBlockBytes + 12345},
    };
    for (const auto& [name, reserved] : cases) {
        SCOPED_TRACE(name);
        SheetWriter writer;
        writer.reserve(reserved);
        std::string expected;
        std::uint32_t state = 6;
        while (expected.size() < 3 * largeBlockBytes) {
            state = state * 1664525U + 1013904223U;
            const std::string piece(1 + state % 97, static_cast<char>('A' + (state >> 24) % 26));
            if (state % 5 == 0) {
                writer.newLine(piece);
                expected += "\r\n";
            } else {
                writer.append(piece);
            }
            expected += piece;
            if (state % 1009 == 0) {
                writer.releaseUnusedPages();
            }
        }
        writer.releaseUnusedPages();
        EXPECT_EQ(writer.text(), expected);
        EXPECT_EQ(writer.text().data()[expected.size()], '\0');
        writer.newLine("more");
        expected += "\r\nmore";
        EXPECT_EQ(writer.text(), expected);
        writer.clear();
        writer.append("after");
        EXPECT_EQ(writer.text(), "after");
        writer.release();
        EXPECT_EQ(writer.text(), "");
    }
}

// A large block starts on a 2 MiB boundary, or its first huge page would be lost to small ones;
// blocks of every size go back whole (the sanitizer build checks each one is the block taken).
TEST(LargeBlocks, LargeBlocksStartOnAHugePageAndGoBackWhole) {
    constexpr std::uintptr_t hugePage = std::uintptr_t {2} << 20;
    LargeBlockAllocator<char> allocator;
    const std::size_t sizes[] {2, largeBlockBytes - 1, largeBlockBytes, 3 * largeBlockBytes + 7};
    std::vector<char*> blocks;
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        char* block = allocator.allocate(size);
        block[0] = 'a';
        block[size - 1] = 'z';
        if (size >= largeBlockBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % hugePage, 0U);
        }
        blocks.push_back(block);
    }
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        EXPECT_EQ(blocks[index][0], 'a');
        EXPECT_EQ(blocks[index][sizes[index] - 1], 'z');
        allocator.deallocate(blocks[index], sizes[index]);
    }
}

// A text handed on a part at a time gives back the 2 MiB stretches wholly within what was handed
// on, which read as zeros after, and keeps every byte of the stretch where the part ends and
// after it.
TEST(LargeBlocks, ReadPagesGoBackAndTheRestStays) {
    constexpr std::size_t page = std::size_t {2} << 20;
    constexpr std::size_t bytes = 2 * largeBlockBytes;
    constexpr std::size_t read = 3 * (std::size_t {1} << 20) + 100;
    char* block = static_cast<char*>(allocateLargeBlock(bytes));
    std::fill(block, block + bytes, 'x');
    releaseReadPages(block, read);
    const std::size_t kept = read / page * page;
    EXPECT_EQ(std::count(block, block + kept, '\0'), static_cast<std::ptrdiff_t>(kept));
    EXPECT_EQ(std::count(block + kept, block + bytes, 'x'),
              static_cast<std::ptrdiff_t>(bytes - kept));
    freeLargeBlock(block, bytes);
}

} // namespace
} // namespace korvessa
