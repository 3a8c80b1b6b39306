#pragma once

#include "../SimdLanes.h"

// The DC blocker after the harmonics curve, whose offset would otherwise leave a DC
// component on the side: y = c y + (x - previous x) with its corner at 8 Hz.
namespace HarmonicsDcBlocker
{
inline constexpr float cornerHz = 8.0f;

// Plain form: DcBlocker::process, c y + (x - previous x).

// Kernel form: (c y - previous x) + x, the new input added last so that it ends the chain
// of dependent operations. The two orders round differently, by at most a few float
// spacings of the largest term.
SKELLVANE_ALWAYS_INLINE float processOf (float& state, float& previousInput, float coefficient, float input) noexcept
{
    state = (coefficient * state - previousInput) + input;
    previousInput = input;
    return state;
}
} // namespace HarmonicsDcBlocker
