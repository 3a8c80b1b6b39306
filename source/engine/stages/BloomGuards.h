#pragma once

#include "../EngineMath.h"
#include "../FastMath.h"
#include "../SimdLanes.h"

#include <algorithm>
#include <cmath>

// What holds the bloom back: already wide material (the side's level against the mid's),
// transients of the mid, and a falling output correlation; and the level match that
// brings the bloom up to the mid's upper range.
namespace BloomGuards
{
inline constexpr float powerFloor = 1.0e-12f; // under each power before its square root
inline constexpr float ratioFloor = 1.0e-6f;  // under the divisor of each level ratio

// The wide-material guard closes as the side-to-mid level ratio rises from 0.06 to 0.52.
inline constexpr float ratioOpen = 0.06f;
inline constexpr float ratioSpan = 0.46f;

// The transient guard dips by up to 0.58 as the mid's fast envelope rises above 1.08
// times its slow one, fully at 2.08 times plus 0.018.
inline constexpr float transientDepth = 0.58f;
inline constexpr float transientThreshold = 1.08f;
inline constexpr float transientFloor = 0.018f;

// The correlation guard opens as the previous frame's correlation rises from -0.1 to 0.45.
inline constexpr float correlationClosed = -0.1f;
inline constexpr float correlationSpan = 0.55f;

// The level match's cap keeps the make-up gain below about +18 dB while the bloom is still
// silent.
inline constexpr float largestLevelMatch = 8.0f;

// Plain forms.
inline float ratioGuard (float sidePower, float midPower) noexcept
{
    const float ratio = std::sqrt (sidePower + powerFloor) / (std::sqrt (midPower + powerFloor) + ratioFloor);
    return 1.0f - EngineMath::smoothstep (std::clamp ((ratio - ratioOpen) / ratioSpan, 0.0f, 1.0f));
}

inline float transientGuard (float fastEnvelope, float slowEnvelope) noexcept
{
    const float rise =
        std::clamp ((fastEnvelope - transientThreshold * slowEnvelope) / (slowEnvelope + transientFloor), 0.0f, 1.0f);
    return 1.0f - transientDepth * EngineMath::smoothstep (rise);
}

inline float correlationGuard (float previousCorrelation) noexcept
{
    return EngineMath::smoothstep (
        std::clamp ((previousCorrelation - correlationClosed) / correlationSpan, 0.0f, 1.0f));
}

inline float levelMatch (float midHighPower, float bloomPower) noexcept
{
    return std::min (largestLevelMatch,
                     std::sqrt (midHighPower + powerFloor) / (std::sqrt (bloomPower + powerFloor) + ratioFloor));
}

// Kernel forms: the same operations, with FastMath's clamps (NaN stays NaN) and the
// correlation guard's division written as a multiplication by 1 / 0.55, which differs from
// the plain form by at most one rounding of its position. The ratio and level match take
// the square roots of the powers (each plus the power floor).
SKELLVANE_ALWAYS_INLINE float ratioGuardOfRoots (float sideRoot, float midRoot) noexcept
{
    return 1.0f - FastMath::smoothstepOfClamped ((sideRoot / (midRoot + ratioFloor) - ratioOpen) / ratioSpan);
}

SKELLVANE_ALWAYS_INLINE float transientGuardOf (float fastEnvelope, float slowEnvelope) noexcept
{
    return 1.0f - transientDepth * FastMath::smoothstepOfClamped ((fastEnvelope - transientThreshold * slowEnvelope) /
                                                                  (slowEnvelope + transientFloor));
}

// (c + 0.1) / 0.55, the correlation guard's position before its clamp.
SKELLVANE_ALWAYS_INLINE float correlationGuardPosition (float previousCorrelation) noexcept
{
    return (previousCorrelation - correlationClosed) * (1.0f / correlationSpan);
}

template <bool avx = false> SKELLVANE_ALWAYS_INLINE float correlationGuardOf (float previousCorrelation) noexcept
{
    const float position = correlationGuardPosition (previousCorrelation);
    return EngineMath::smoothstep (SimdLanes::maximum<avx> (SimdLanes::minimum<avx> (position, 1.0f), 0.0f));
}

SKELLVANE_ALWAYS_INLINE float levelMatchOfRoots (float midHighRoot, float bloomRoot) noexcept
{
    return FastMath::smaller (largestLevelMatch, midHighRoot / (bloomRoot + ratioFloor));
}
} // namespace BloomGuards
