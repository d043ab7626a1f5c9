#pragma once

#include "engine/large_blocks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace korvessa {

// The text of a run, kept as UTF-8 in one growing buffer. Lines break with CR LF, and only
// newLine puts a break in: a line stays open until the next newLine ends it. A large run's
// buffer is offered for huge pages (see large_blocks.h), since a run writes it once, from the
// start, into memory it has just reserved.
class SheetWriter {
public:
    // Empties the text and keeps the buffer for the next run.
    void clear() { buffer.clear(); }

    void append(std::string_view piece) { buffer.append(piece); }

    void newLine(std::string_view piece = {}) {
        buffer.append("\r\n");
        buffer.append(piece);
    }

    std::string_view text() const { return buffer; }

    // Makes room for a run's text up front, so appends never move it.
    void reserve(std::size_t bytes) { buffer.reserve(bytes); }

    // The bytes the buffer holds without moving.
    std::size_t capacity() const { return buffer.capacity(); }

    // Once a run is written: the pages of a large buffer past its text go back to the system.
    // Writing on afterwards is still fine; those pages come back as they are touched.
    void releaseUnusedPages() noexcept {
        if (buffer.capacity() >= largeBlockBytes) {
            // The text's terminating zero stays.
            korvessa::releaseUnusedPages(buffer.data(), buffer.size() + 1, buffer.capacity() + 1);
        }
    }

    // A run's text, buffer and all, as takeText hands it over.
    using Text = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

    // Hands the run's text over without copying it; the next run starts from an empty buffer.
    Text takeText() { return std::exchange(buffer, Text()); }

    // Hands the memory of a large run back; the next run starts from an empty buffer.
    void release() { Text().swap(buffer); }

private:
    Text buffer;
};

} // namespace korvessa
