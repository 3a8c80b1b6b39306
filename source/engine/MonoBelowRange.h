#pragma once

#include <cmath>

// The range of "mono_below" (MONO BELOW): position 0 is ORIGINAL, positions 1 to 1000 span
// 20 to 500 Hz on a logarithmic scale. The engine maps positions to corners with it and the
// parameter texts show and read corners with it, so the two cannot drift apart.
namespace MonoBelowRange
{
inline constexpr double lowestHz = 20.0;
inline constexpr double highestHz = 500.0;
inline constexpr double cornerRatio = highestHz / lowestHz; // 25
inline constexpr double positionSteps = 999.0;              // positions 1 .. 1000

// The corner of a position from 1 to 1000, in the precision of the position's type.
template <typename Number> Number hzForPosition (Number position)
{
    return static_cast<Number> (lowestHz) *
           std::pow (static_cast<Number> (cornerRatio), (position - Number (1)) / static_cast<Number> (positionSteps));
}

// The position (1 to 1000, not rounded) of a corner from 20 to 500 Hz.
inline double positionForHz (double hz)
{
    return 1.0 + positionSteps * std::log (hz / lowestHz) / std::log (cornerRatio);
}
} // namespace MonoBelowRange
