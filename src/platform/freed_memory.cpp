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
