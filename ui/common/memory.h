#pragma once

#include <cstddef>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace korvessa::ui {

// glibc keeps pages that were freed for reuse; after a large run lets go of its text, or before
// a large copy comes on top of the box's own, they go back to the system so that what the
// process holds is what it uses.
inline void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whether a block of `bytes` bytes can be had now; false when the system refuses it. A block this
// large goes back to the system when freed, so whoever asked can have it again at once; its
// pages are never touched.
inline bool memoryAvailable(std::size_t bytes) {
    void* probe = ::operator new(bytes, std::nothrow);
    if (probe == nullptr) {
        return false;
    }
    ::operator delete(probe);
    return true;
}

} // namespace korvessa::ui
