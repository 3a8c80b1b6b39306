#pragma once

#include "../FastMath.h"

#include <cmath>

// An envelope's level in decibels, 20 log10 (e + 1e-7), for the level compensation and
// the glue.
namespace Decibels
{
inline constexpr float perOctave = 6.02059991f; // 20 log10 (2)
inline constexpr float envelopeFloor = 1.0e-7f;

// Plain form. 20 log10 (x) as 20 log10 (2) log2 (x): glibc's log2f is several times
// cheaper than its log10f and the two differ by float rounding only.
inline float level (float envelope) noexcept
{
    return perOctave * std::log2 (envelope + envelopeFloor);
}

// Kernel form: FastMath's log2, within 1.2e-7 octaves (7.3e-7 dB) of the plain form's
// plus half a float spacing of the result.
SKELLVANE_ALWAYS_INLINE float levelOf (float envelope) noexcept
{
    return perOctave * FastMath::log2 (envelope + envelopeFloor);
}
} // namespace Decibels
