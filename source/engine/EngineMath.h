#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace EngineMath
{
inline constexpr float twoPi = 6.28318530717958647692f;

// Control smoothers land on their target once they are this close to it.
inline constexpr float snapDistance = 1.0e-5f;

// Anything louder than +60 dBFS is not audio but a broken upstream; the engine treats
// such samples like NaN and infinity. 0x447a0000 is the bit pattern of 1000.0f.
inline constexpr std::uint32_t maxInputMagnitudeBits = 0x447a0000u;
inline constexpr std::uint32_t infinityBits = 0x7f800000u;

// t in [0, 1]; every caller clamps first.
constexpr float smoothstep (float t) noexcept
{
    return t * t * (3.0f - 2.0f * t);
}

inline std::uint32_t bitsOf (float value) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

// Bit tests instead of std::isfinite or comparisons, so they keep working if the code is
// ever built with fast-math flags that assume NaN never happens.
inline bool isFinite (float value) noexcept
{
    return (bitsOf (value) & 0x7fffffffu) < infinityBits;
}

inline float saneInputOrZero (float sample) noexcept
{
    return (bitsOf (sample) & 0x7fffffffu) <= maxInputMagnitudeBits ? sample : 0.0f;
}

// One step of an exponential smoother that lands exactly on its target. Besides the
// 1e-5 snap it also lands when a step no longer moves the value: near 1.0 the single
// precision step (target - current) * (1 - c) drops below half a float spacing while the
// distance is still around 6e-5, and the value would otherwise stall there for good.
inline float smoothTowards (float current, float target, float oneMinusCoefficient) noexcept
{
    const float next = current + (target - current) * oneMinusCoefficient;
    const bool stalled = ! (next < current || next > current);
    return (stalled || std::abs (target - next) < snapDistance) ? target : next;
}
} // namespace EngineMath
