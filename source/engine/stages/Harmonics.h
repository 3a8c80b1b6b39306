#pragma once

#include "../FastMath.h"
#include "../SimdLanes.h"

#include <cmath>

// The harmonics: the curvature of an offset tanh of the widened side,
// (tanh (1.12 x + 0.075) - tanh (0.075)) / slope - x, odd harmonics from the tanh and
// even ones from the offset. It reaches the side through the DC blocker, weighted by the
// drive and 0.024 "harmonics".
namespace Harmonics
{
inline constexpr float drive = 1.12f;
inline constexpr float offset = 0.075f;
inline constexpr float offsetTanh = 0.0748596936f; // tanh (offset)
// The tanh's slope at x = 0, so that what is left has unit slope removed exactly.
inline constexpr float unitSlope = (1.0f - offsetTanh * offsetTanh) * drive;
inline constexpr float gainPerControl = 0.024f; // of "harmonics"

// Plain form.
inline float curve (float sideWidened) noexcept
{
    // The offset tanh scaled to unit slope at zero, minus the identity: only the curvature
    // is left, odd harmonics from the tanh and even ones from the offset.
    return (std::tanh (drive * sideWidened + offset) - offsetTanh) / unitSlope - sideWidened;
}

// Kernel forms. The kernel carries the tanh's argument, drive x + offset, folded with the
// safety gain; shapeOf evaluates FastMath's tanh of it (error at most 1.21e-6, 1.1e-6
// after the division by the unit slope) and curveOfShaped takes the rest: within 1.5e-6
// of the plain form for |x| <= 4.
// scaledOffsetTanh is FastMath::tanh (offset) / unitSlope, so that silence gives exactly 0.
template <bool fused> SKELLVANE_ALWAYS_INLINE float shapeOf (float argument) noexcept
{
    // The lane form gives the scalar form's bits with minps and maxps for its clamps.
    return SimdLanes::get<0> (FastMath::tanh<fused> (SimdLanes::broadcast (argument)));
}

SKELLVANE_ALWAYS_INLINE float curveOfShaped (float shaped, float sideWidened, float scaledOffsetTanh) noexcept
{
    constexpr float inverseUnitSlope = 1.0f / unitSlope;
    return shaped * inverseUnitSlope - (scaledOffsetTanh + sideWidened);
}

template <bool fused>
SKELLVANE_ALWAYS_INLINE float curveOf (float argument, float sideWidened, float scaledOffsetTanh) noexcept
{
    return curveOfShaped (shapeOf<fused> (argument), sideWidened, scaledOffsetTanh);
}

template <bool fused> SKELLVANE_ALWAYS_INLINE float scaledOffsetTanhOf() noexcept
{
    return FastMath::tanh<fused> (offset) * (1.0f / unitSlope);
}

// A function's value at a point and its slope there.
struct TaylorTerms
{
    float value, slope;
};

// The tanh at the previous frame's safety gain g0, and its slope per unit of safety gain,
// (1 - tanh^2) tilt, for tanh (tilt g + fixed) ~ value + slope (g - g0). The safety gain
// moves by at most 1.6e-4 a frame at 48 kHz (its 80 ms fall towards 0.4), so the tanh's
// argument moves by e <= 6.4e-4 for tilts up to 4; the expansion errs by at most
// 0.385 e^2 < 1.6e-7 (0.385 bounds half of |tanh''|), which the harmonics' gain of at most
// 0.025 shrinks below 1e-8 in the output. With no side the slope is 0 and the value is the
// one the exact form gives, so silence stays 0.
SKELLVANE_ALWAYS_INLINE TaylorTerms shapeNear (float shapedAtPreviousSafety, float tilt) noexcept
{
    return { shapedAtPreviousSafety, (1.0f - shapedAtPreviousSafety * shapedAtPreviousSafety) * tilt };
}
} // namespace Harmonics
