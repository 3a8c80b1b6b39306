/*
 * Adds the kernel and user time of the current process into one figure in seconds, from
 * GetProcessTimes on Windows and getrusage elsewhere.
 */
#pragma once

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/resource.h>
#endif

// The processor time this process has used so far, in seconds, all threads.
inline double processorSecondsUsed()
{
#if defined(_WIN32)
    FILETIME created {}, exited {}, kernel {}, user {};
    GetProcessTimes (GetCurrentProcess(), &created, &exited, &kernel, &user);
    // A FILETIME counts 100 ns steps in two 32-bit halves: high 0 with low 10,000,000 gives 1.0 s.
    const auto seconds = [] (const FILETIME& t)
    { return (double) (((unsigned long long) t.dwHighDateTime << 32) | t.dwLowDateTime) * 1.0e-7; };
    return seconds (kernel) + seconds (user);
#else
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
#endif
}
