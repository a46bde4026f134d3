#include "platform/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    // glibc keeps the freed chunks of its arenas; trimming returns every whole free page.
    malloc_trim(0);
#endif
}

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // glibc maps blocks above a limit on their own, but raises the limit to the size of each such
    // block freed: after the first list of thousands of photos is freed, later ones land in the
    // heap, where a few small long-lived objects between them keep their pages resident after
    // the photos are gone. A fixed limit keeps them apart.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
