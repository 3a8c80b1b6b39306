#pragma once

#include <cstddef>

// The calls the calling thread has made to malloc, calloc and realloc, the loaded
// plug-in's included: a module's calls resolve to the program's own definitions
// of them (HeapCalls.cpp). Counted on Linux outside the sanitizer builds, whose
// runtime owns these functions; elsewhere always 0.
namespace HeapCalls
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SKELLVANE_SANITIZED_HEAP 1
#endif
#endif

#if defined(__linux__) && ! defined(SKELLVANE_SANITIZED_HEAP) && ! defined(__SANITIZE_ADDRESS__) &&                    \
    ! defined(__SANITIZE_THREAD__)
inline constexpr bool areCounted = true;
#else
inline constexpr bool areCounted = false;
#endif

size_t onThisThread() noexcept;
} // namespace HeapCalls
