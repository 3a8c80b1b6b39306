// Included first in every C++ file of the Windows cross-build (see
// cmake/windows/mingw-w64-x86_64.cmake). MinGW-w64's headers leave out a few
// things that MSVC's SDK provides implicitly or that JUCE expects.
#pragma once

// MSVC's headers pull these in everywhere; JUCE's Windows code relies on it.
#include <cstring>
#include <intrin.h>
