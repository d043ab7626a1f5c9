#pragma once

#include <optional>
#include <string>

namespace korvessa::ui {

// The C library's allocator takes its large blocks from the kernel in small pages unless it is
// told otherwise when the program starts, and each 4 KiB touched for the first time then costs
// a fault of its own: on a virtual machine, more than the work done in the block. A screen
// reader's query for the whole text of a large run passes through several such blocks of tens of
// megabytes (the text as the reader gets it, Qt's UTF-8 copy of it, the bus message), and in
// small pages that query takes longer than a screen reader waits for an answer. Huge pages cut
// those faults some 500-fold.

// The value GLIBC_TUNABLES needs for the allocator to ask for huge pages, keeping whatever
// `current` already says; nothing when `current` already says what to do about them, in which
// case that choice stands.
std::optional<std::string> tunablesAskingForHugePages(const char* current);

// Starts the program anew, as the same process with the same arguments, with the allocator
// asking for huge pages, unless it already does or was told not to. The setting is only read
// as a program starts, so this comes first in main(); it returns when no new start was needed
// or one could not be made, and the program then goes on in small pages.
void startWithHugePages(char** argv);

} // namespace korvessa::ui
