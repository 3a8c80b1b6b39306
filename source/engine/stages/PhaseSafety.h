#pragma once

#include "../SimdLanes.h"

#include <algorithm>

// The phase safety: when the output's correlation falls below 0.05 the whole widening
// (its drive and the bloom) is scaled down, to 0.75 at -0.25 and to 0.4 at -1, falling
// within 80 ms and recovering over 0.9 s.
namespace PhaseSafety
{
inline constexpr float fallSeconds = 0.08f;
inline constexpr float riseSeconds = 0.9f;

// Below the knee the target follows the high ramp, from 1 at the knee down to 0.75 at
// -0.25; below that the low ramp, from 0.75 down to 0.4 at -1.
inline constexpr float knee = 0.05f;
inline constexpr float highRampStart = -0.25f;
inline constexpr float highRampSpan = 0.3f;
inline constexpr float highRampFloor = 0.75f;
inline constexpr float highRampRise = 0.25f;
inline constexpr float lowRampStart = -1.0f;
inline constexpr float lowRampSpan = 0.75f;
inline constexpr float lowRampFloor = 0.4f;
inline constexpr float lowRampRise = 0.35f;

// Plain forms.
inline float target (float previousCorrelation) noexcept
{
    float gain = 1.0f;

    if (previousCorrelation < knee)
        gain = highRampFloor +
               highRampRise * std::clamp ((previousCorrelation - highRampStart) / highRampSpan, 0.0f, 1.0f);

    if (previousCorrelation < highRampStart)
        gain = lowRampFloor + lowRampRise * std::clamp ((previousCorrelation - lowRampStart) / lowRampSpan, 0.0f, 1.0f);

    return gain;
}

// One step of the gain towards its target, with the fall's or the rise's coefficient.
inline float step (float gain, float target, float fallCoeff, float riseCoeff) noexcept
{
    const float coeff = gain > target ? fallCoeff : riseCoeff;
    return (1.0f - coeff) * target + coeff * gain;
}

// Kernel forms. The two ramps meet at 0.75 and cross there, so the target is the larger
// ramp kept between 0.4 and 1: no division, no branch. Slopes and intercepts are folded;
// the result differs from the plain form's by a few float spacings.
inline constexpr float lowSlope = lowRampRise / lowRampSpan;
inline constexpr float lowIntercept = lowRampFloor + lowRampRise * -lowRampStart / lowRampSpan;
inline constexpr float highSlope = highRampRise / highRampSpan;
inline constexpr float highIntercept = highRampFloor + highRampRise * -highRampStart / highRampSpan;
static_assert (lowSlope == 0.35f / 0.75f && lowIntercept == 0.4f + 0.35f / 0.75f);
static_assert (highSlope == 0.25f / 0.3f && highIntercept == 0.75f + 0.25f * 0.25f / 0.3f);

template <bool avx = false> SKELLVANE_ALWAYS_INLINE float targetOf (float previousCorrelation) noexcept
{
    const float lowRamp = previousCorrelation * lowSlope + lowIntercept;
    const float highRamp = previousCorrelation * highSlope + highIntercept;
    using SimdLanes::maximum;
    return SimdLanes::minimum<avx> (1.0f, maximum<avx> (lowRampFloor, maximum<avx> (lowRamp, highRamp)));
}

// The step with both (1 - c) taken once; both updates are computed and the comparison
// picks one, so the comparison is not in the chain. The same bits as the plain form.
struct Coefficients
{
    float fall, fallOneMinus, rise, riseOneMinus;
};

SKELLVANE_ALWAYS_INLINE float stepOf (float gain, float target, const Coefficients& c) noexcept
{
    const float falling = c.fallOneMinus * target + c.fall * gain;
    const float rising = c.riseOneMinus * target + c.rise * gain;
    return gain > target ? falling : rising;
}
} // namespace PhaseSafety
