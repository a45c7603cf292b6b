#include "platform/sys/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sys {

void KeepFreedHeapMemory() {
#if defined(__GLIBC__)
    // Setting either threshold ends the C library's own raising of both, so both are set: blocks
    // below 4 MB come from the heap, and up to 8 MB free at its top stays with the process.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

} // namespace sys
