#pragma once

#include "../FastMath.h"
#include "../SimdLanes.h"

#include <cmath>

// The output's soft clip, x + (tanh (1.035 x) / tanh (1.035) - x) a: odd, and full scale
// stays full scale. Its amount a grows with the macro's shape.
namespace Saturation
{
inline constexpr float drive = 1.035f;
inline constexpr float fullScaleTanh = 0.775905907f; // tanh (drive)
inline constexpr float amountPerShape = 0.055f;      // a = 0.055 macroShape

// Plain form.
inline float saturate (float sample, float amount) noexcept
{
    return sample + (std::tanh (drive * sample) / fullScaleTanh - sample) * amount;
}

// Kernel form: x (1 - a) + tanh (drive x) (a / tanh (drive)), with dry = 1 - a and
// curve = a / tanh (drive) taken once per control row. FastMath's tanh errs by at most
// 1.21e-6, which the curve weight of at most 0.071 shrinks below 1e-7: the result is
// within one float spacing of the plain form's (2.4e-7 for |x| <= 2).
struct Weights
{
    float dry, curve;
};

SKELLVANE_ALWAYS_INLINE Weights weightsOf (float shape) noexcept
{
    const float amount = amountPerShape * shape;
    return { 1.0f - amount, amount * (1.0f / fullScaleTanh) };
}

template <bool fused> SKELLVANE_ALWAYS_INLINE float saturateOf (float sample, float dry, float curve) noexcept
{
    return SimdLanes::mulAdd<fused> (FastMath::tanh<fused> (sample * drive), curve, sample * dry);
}
} // namespace Saturation
