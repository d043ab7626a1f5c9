#pragma once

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

} // namespace korvessa::ui
