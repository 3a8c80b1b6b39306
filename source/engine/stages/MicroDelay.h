#pragma once

#include "../EngineMath.h"
#include "../SimdLanes.h"

#include <cmath>

// The micro delay: two taps of the side above 2 kHz sweeping against each other, one from
// 20 to 46 us while the other goes from 54 to 28 us, driven by an oscillator of
// WideningEngine::microDelayLfoHz; their difference joins the side by the drive and
// 0.03 "micro_delay".
namespace MicroDelay
{
inline constexpr float sweepSeconds = 1.3e-5f; // u = (sin + 1) 1.3e-5 s
inline constexpr float shortestASeconds = 2.0e-5f;
inline constexpr float longestBSeconds = 5.4e-5f;
inline constexpr float gainPerControl = 0.03f; // of "micro_delay"

struct Times
{
    float delayA, delayB; // in samples
};

// Plain form.
inline Times times (float lfoPhase, float sampleRateHz) noexcept
{
    const float sweep = (std::sin (EngineMath::twoPi * lfoPhase) + 1.0f) * sweepSeconds;
    return { (sweep + shortestASeconds) * sampleRateHz, (longestBSeconds - sweep) * sampleRateHz };
}

// Kernel forms, from FastMath's sine (within 7.4e-7 of the library's), the sweep as one
// multiply-add: the taps move by less than 1e-5 samples at 192 kHz.
template <bool fused> SKELLVANE_ALWAYS_INLINE float sweepOf (float sine) noexcept
{
    return SimdLanes::mulAdd<fused> (sine, sweepSeconds, sweepSeconds);
}

template <bool fused> SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 sweepOf (SimdLanes::Lanes4 sine) noexcept
{
    return SimdLanes::mulAdd<fused> (sine, SimdLanes::broadcast (sweepSeconds), SimdLanes::broadcast (sweepSeconds));
}

SKELLVANE_ALWAYS_INLINE Times timesOf (float sweep, float sampleRateHz) noexcept
{
    return { (sweep + shortestASeconds) * sampleRateHz, (longestBSeconds - sweep) * sampleRateHz };
}

SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 delayAOf (SimdLanes::Lanes4 sweep, SimdLanes::Lanes4 sampleRateHz) noexcept
{
    return (sweep + SimdLanes::broadcast (shortestASeconds)) * sampleRateHz;
}

SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 delayBOf (SimdLanes::Lanes4 sweep, SimdLanes::Lanes4 sampleRateHz) noexcept
{
    return (SimdLanes::broadcast (longestBSeconds) - sweep) * sampleRateHz;
}
} // namespace MicroDelay
