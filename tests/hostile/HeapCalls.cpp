/*
 * Counts a thread's heap calls by putting counting versions of malloc, calloc and realloc in front
 * of glibc's; a caller subtracts two readings to get the calls made between them.
 */
#include "HeapCalls.h"

namespace
{
thread_local size_t callsOnThisThread = 0;
}

size_t HeapCalls::onThisThread() noexcept
{
    return callsOnThisThread;
}

#if defined(__linux__) && ! defined(SKELLVANE_SANITIZED_HEAP) && ! defined(__SANITIZE_ADDRESS__) &&                    \
    ! defined(__SANITIZE_THREAD__)
// glibc's own allocator under its internal names, so that every call still reaches it.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);

    // free needs no counterpart here: the memory is glibc's own, so its free takes it back.
    void* malloc (size_t size)
    {
        ++callsOnThisThread;
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        ++callsOnThisThread;
        return __libc_calloc (count, size);
    }

    void* realloc (void* memory, size_t size)
    {
        ++callsOnThisThread;
        return __libc_realloc (memory, size);
    }
}
#endif
