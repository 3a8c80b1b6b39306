#pragma once

#include "../SimdLanes.h"

#include <algorithm>
#include <cmath>

// The output's correlation, cross energy over the root of the two channels' energies, each
// energy smoothed over 0.24 s. The phase safety and the bloom's correlation guard read the
// previous frame's value; the editor shows it.
namespace Correlation
{
inline constexpr float smoothingSeconds = 0.24f;
inline constexpr float rootFloor = 1.0e-12f;

// Plain forms, on an engine's state (energyLeft, energyRight and energyCross).
template <typename State> void update (State& s, float coeff, float outLeft, float outRight) noexcept
{
    const float step = 1.0f - coeff;
    s.energyLeft = coeff * s.energyLeft + step * (outLeft * outLeft);
    s.energyCross = coeff * s.energyCross + step * (outLeft * outRight);
    s.energyRight = coeff * s.energyRight + step * (outRight * outRight);
}

template <typename State> float of (const State& s) noexcept
{
    return std::clamp (s.energyCross / (std::sqrt (s.energyLeft * s.energyRight) + rootFloor), -1.0f, 1.0f);
}

// Kernel forms, on the loop's own state (energyLeft, energyRight, energyCross,
// correlationCoeff and correlationStep = 1 - correlationCoeff); unfused.
template <typename State> SKELLVANE_ALWAYS_INLINE void updateEnergies (State& s, float outLeft, float outRight) noexcept
{
    const float c = s.correlationCoeff;
    const float step = s.correlationStep;
    s.energyLeft = c * s.energyLeft + step * (outLeft * outLeft);
    s.energyCross = c * s.energyCross + step * (outLeft * outRight);
    s.energyRight = c * s.energyRight + step * (outRight * outRight);
}

template <typename State> SKELLVANE_ALWAYS_INLINE float exactOf (const State& s) noexcept
{
    return s.energyCross / (std::sqrt (s.energyLeft * s.energyRight) + rootFloor);
}

template <bool avx> SKELLVANE_ALWAYS_INLINE float clamped (float measured) noexcept
{
    return SimdLanes::maximum<avx> (SimdLanes::minimum<avx> (measured, 1.0f), -1.0f); // FastMath::clampTo
}

// The division carried from terms the previous frame's energies give. With this frame's
// energies written E = E0 (1 + u), E0 = c E the part known a frame early and
// u = (1 - c) x^2 / E0 its relative step,
// 1 / sqrt (L R) = (1 / sqrt (L0 R0)) (1 - (uL + uR) / 2) up to at most 3/8 (uL + uR)^2,
// and the cross energy is exact. While uL + uR <= 1/1024 the correlation so found errs
// by less than 3.6e-7, which moves the safety gain's target by less than 3e-7; beyond
// that, as at an onset after silence, the exact division is made. The small constant
// of the division is kept as the weight r / (r + 1e-12) of the step, r = sqrt (L0 R0).
inline constexpr float largestRelativeStep = 1.0f / 1024.0f;

struct Near
{
    float inverseRoot, leftStep, rightStep, halfWeight;
};

template <typename State> SKELLVANE_ALWAYS_INLINE Near nearOf (const State& s) noexcept
{
    const float left = s.correlationCoeff * s.energyLeft;
    const float right = s.correlationCoeff * s.energyRight;
    const float root = std::sqrt (left * right);
    const float inverseRoot = 1.0f / (root + rootFloor);
    return { inverseRoot, s.correlationStep / left, s.correlationStep / right, -0.5f * root * inverseRoot };
}

template <bool fused, typename State>
SKELLVANE_ALWAYS_INLINE float fromNear (State& s, const Near& near, float outLeft, float outRight) noexcept
{
    updateEnergies (s, outLeft, outRight);

    // A zero energy makes a step infinite or NaN; both fail the test, and so take the
    // exact division. That is a branch, so the division stays off the chain.
    const float relativeStep = (outLeft * outLeft) * near.leftStep + (outRight * outRight) * near.rightStep;

    if (SKELLVANE_LIKELY (relativeStep <= largestRelativeStep))
        return clamped<fused> (s.energyCross * near.inverseRoot * (1.0f + near.halfWeight * relativeStep));

    return clamped<fused> (exactOf (s));
}
} // namespace Correlation
