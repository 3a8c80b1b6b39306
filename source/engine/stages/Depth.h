#pragma once

#include "../SimdLanes.h"

// The depth: the presence range (350 Hz to 8 kHz, the 2-8 kHz band weighted 0.65) through
// a first-order allpass, minus itself: a phase-shifted copy that joins the side by the
// drive and 0.028 "depth".
namespace Depth
{
inline constexpr float upperPresenceWeight = 0.65f; // of the 2-8 kHz band
inline constexpr float allpassCoefficient = 0.61f;
inline constexpr float gainPerControl = 0.028f; // of "depth"

// The presence range from the 350-2000 Hz and 2-8 kHz bands.
SKELLVANE_ALWAYS_INLINE float presenceOf (float band350To2000, float band2000To8000) noexcept
{
    return upperPresenceWeight * band2000To8000 + band350To2000;
}

// Plain and kernel form alike: the allpassed presence minus itself, the allpass state
// kept in `state`.
SKELLVANE_ALWAYS_INLINE float process (float& state, float presence) noexcept
{
    const float allpassed = state - allpassCoefficient * presence;
    state = allpassCoefficient * allpassed + presence;
    return allpassed - presence;
}
} // namespace Depth
