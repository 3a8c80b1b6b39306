/*
 * Replaces the global operator new and delete with versions over malloc and free that count each
 * request in a thread-local tally. An AllocationCounter copies that tally when it is built, and
 * count() returns the rise since. Counters can therefore nest, and frees do not lower a count.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocationsOnThisThread = 0;

void* allocate (std::size_t size)
{
    ++allocationsOnThisThread;

    // malloc (0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
} // namespace

// Replacing the global operators covers every allocation in the test program,
// JUCE's included.
void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocationsOnThisThread;
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocationsOnThisThread;
    return std::malloc (size == 0 ? 1 : size);
}
void operator delete (void* memory) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t) noexcept
{
    std::free (memory);
}

AllocationCounter::AllocationCounter()
    : startCount (allocationsOnThisThread)
{
}
AllocationCounter::~AllocationCounter() = default;

std::size_t AllocationCounter::count() const noexcept
{
    return allocationsOnThisThread - startCount;
}
