#pragma once

#include "EngineMath.h"
#include "SimdLanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Bounded-error replacements for the library's tanhf, log2f, exp2f and sinf on the ranges
// the engine uses them. Each states the formula it evaluates and its largest error as
// measured against double precision over the stated range (tests/engine/FastMathTest.cpp
// holds every bound). Coefficients are least-maximum-error fits made for this engine.
//
// Every function here is inline and free of calls, so it compiles into whichever
// instruction set the calling kernel is built for.
namespace FastMath
{
SKELLVANE_ALWAYS_INLINE float clampTo (float x, float low, float high) noexcept
{
    // std::clamp's result, NaN staying NaN so the engine's probe still sees it, in two
    // steps that each have the form of maxss and minss: the compiler then takes those (and
    // maxps and minps in loops over several frames) rather than compares and blends.
    const float atLeastLow = x < low ? low : x;
    return high < atLeastLow ? high : atLeastLow;
}

// The forms of maxss and minss: a < b ? b : a and b < a ? b : a.
SKELLVANE_ALWAYS_INLINE float larger (float a, float b) noexcept
{
    return a < b ? b : a;
}

SKELLVANE_ALWAYS_INLINE float smaller (float a, float b) noexcept
{
    return b < a ? b : a;
}

SKELLVANE_ALWAYS_INLINE float smoothstepOfClamped (float t) noexcept
{
    return EngineMath::smoothstep (clampTo (t, 0.0f, 1.0f));
}

// tanh (x) = x P(x^2) / Q(x^2), a rational of degree 7 over 6, with x clamped to +-7.
// Largest error 1.21e-6 for every x, reached from the clamp outwards. Over [-7, 7] its
// magnitude peaks at 0.9999994 (every float checked, fused and unfused), so the result
// needs no clamp of its own to stay within +-1.
// P and Q are evaluated in Estrin's order, (p0 + p1 x^2) + x^4 (p2 + p3 x^2): a shorter
// chain of dependent operations than Horner's, for the same result up to rounding.
// With `fused` each step a * b + c is rounded once (the FMA kernel).
template <bool fused = false> SKELLVANE_ALWAYS_INLINE float tanh (float x) noexcept
{
    using SimdLanes::mulAdd;
    const float clamped = clampTo (x, -7.0f, 7.0f);
    const float x2 = clamped * clamped;
    const float x4 = x2 * x2;
    const float numerator = clamped * mulAdd<fused> (x4, mulAdd<fused> (x2, 3.92547099e-6f, 0.00227588764f),
                                                     mulAdd<fused> (x2, 0.123008378f, 0.999995589f));
    const float denominator =
        mulAdd<fused> (x4, mulAdd<fused> (x2, 1.42238612e-4f, 0.0210667718f), mulAdd<fused> (x2, 0.456326485f, 1.0f));
    return numerator / denominator;
}

// log2 (x) for positive normal x: the exponent e plus log2 of the mantissa m, taken in
// [sqrt (1/2), sqrt (2)) as s (a0 + a1 s^2 + a2 s^4) with s = (m - 1) / (m + 1). The
// mantissa part errs by at most 1.2e-7; the sum adds half a float spacing of the result.
SKELLVANE_ALWAYS_INLINE float log2 (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    // 0x3f3504f3 is sqrt (1/2): the exponent is counted from there, so m lands in range.
    const std::int32_t shifted = static_cast<std::int32_t> (bits - 0x3f3504f3u);
    const std::int32_t exponent = shifted >> 23;
    const std::uint32_t mantissaBits = bits - (static_cast<std::uint32_t> (exponent) << 23);
    float mantissa;
    std::memcpy (&mantissa, &mantissaBits, sizeof (mantissa));

    const float s = (mantissa - 1.0f) / (mantissa + 1.0f);
    const float s2 = s * s;
    return static_cast<float> (exponent) + s * (2.88539124f + s2 * (0.961470842f + s2 * 0.598973632f));
}

// log2 (x) for positive normal x without a division, for the glue, where an error of a
// few millionths moves the gain by less than 1e-7: the exponent e plus t q(t) for the
// mantissa m = 1 + t in [sqrt (1/2), sqrt (2)), q a polynomial of degree 5 evaluated in
// Estrin's order. The mantissa part errs by at most 2.2e-6; log2 (1) is exactly 0.
template <bool fused = false> SKELLVANE_ALWAYS_INLINE float log2Coarse (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    const std::int32_t shifted = static_cast<std::int32_t> (bits - 0x3f3504f3u); // as in log2
    const std::int32_t exponent = shifted >> 23;
    const std::uint32_t mantissaBits = bits - (static_cast<std::uint32_t> (exponent) << 23);
    float mantissa;
    std::memcpy (&mantissa, &mantissaBits, sizeof (mantissa));

    using SimdLanes::mulAdd;
    const float t = mantissa - 1.0f;
    const float t2 = t * t;
    const float low = mulAdd<fused> (t2, mulAdd<fused> (t, -0.367490253f, 0.479348064f),
                                     mulAdd<fused> (t, -0.721131848f, 1.44271348f));
    const float q = mulAdd<fused> (t2 * t2, mulAdd<fused> (t, -0.206589889f, 0.322154319f), low);
    return mulAdd<fused> (t, q, static_cast<float> (exponent));
}

// 2^y for y in [-0.15, 0], the glue's range: 1 + y (c1 + c2 y + c3 y^2), so 2^0 = 1
// exactly. Largest error 8.3e-8.
template <bool fused = false> SKELLVANE_ALWAYS_INLINE float exp2Small (float y) noexcept
{
    using SimdLanes::mulAdd;
    return mulAdd<fused> (y, mulAdd<fused> (y, mulAdd<fused> (y, 0.0528118275f, 0.239994824f), 0.69314146f), 1.0f);
}

// sin (2 pi x) for x in [0, 1.25] turns: x is folded onto [-1/4, 1/4], where an odd
// polynomial of degree 7 evaluates it. Largest error 7.4e-7.
SKELLVANE_ALWAYS_INLINE float sinTurns (float x) noexcept
{
    const float unfolded = x - static_cast<float> (static_cast<std::int32_t> (x + 0.5f)); // [-1/2, 1/2]
    // Beyond a quarter turn r becomes +-1/2 - r: |r| becomes 1/2 - |r|, the smaller of the
    // two, and the sign stays. Both roundings are the same as those of +-1/2 - r.
    const float magnitude = std::fabs (unfolded);
    const float mirrored = 0.5f - magnitude;
    const float r = std::copysign (mirrored < magnitude ? mirrored : magnitude, unfolded);
    const float r2 = r * r;
    return r * (6.28316402f + r2 * (-41.3371429f + r2 * (81.3407745f + r2 * -70.9934845f)));
}
// tanh on four lanes at once, the same rational and clamp.
template <bool fused = false> SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 tanh (SimdLanes::Lanes4 x) noexcept
{
    using SimdLanes::broadcast;
    using SimdLanes::mulAdd;
    const SimdLanes::Lanes4 clamped { _mm_max_ps (_mm_min_ps (x.v, _mm_set1_ps (7.0f)), _mm_set1_ps (-7.0f)) };
    const SimdLanes::Lanes4 x2 = clamped * clamped;
    const SimdLanes::Lanes4 x4 = x2 * x2;
    const SimdLanes::Lanes4 n =
        clamped * mulAdd<fused> (x4, mulAdd<fused> (x2, broadcast (3.92547099e-6f), broadcast (0.00227588764f)),
                                 mulAdd<fused> (x2, broadcast (0.123008378f), broadcast (0.999995589f)));
    const SimdLanes::Lanes4 d =
        mulAdd<fused> (x4, mulAdd<fused> (x2, broadcast (1.42238612e-4f), broadcast (0.0210667718f)),
                       mulAdd<fused> (x2, broadcast (0.456326485f), broadcast (1.0f)));
    return n / d;
}

// sinTurns on four lanes at once, the same folding and polynomial.
SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 sinTurns (SimdLanes::Lanes4 x) noexcept
{
    const __m128 half = _mm_set1_ps (0.5f);
    const __m128 unfolded = _mm_sub_ps (x.v, _mm_cvtepi32_ps (_mm_cvttps_epi32 (_mm_add_ps (x.v, half))));
    // The scalar form's fold: the smaller of |r| and 1/2 - |r|, with r's sign.
    const __m128 signBit = _mm_set1_ps (-0.0f);
    const __m128 magnitude = _mm_andnot_ps (signBit, unfolded);
    const __m128 mirrored = _mm_sub_ps (half, magnitude);
    const __m128 r = _mm_or_ps (_mm_min_ps (mirrored, magnitude), _mm_and_ps (signBit, unfolded));
    const __m128 r2 = _mm_mul_ps (r, r);
    __m128 p = _mm_add_ps (_mm_mul_ps (r2, _mm_set1_ps (-70.9934845f)), _mm_set1_ps (81.3407745f));
    p = _mm_add_ps (_mm_mul_ps (r2, p), _mm_set1_ps (-41.3371429f));
    p = _mm_add_ps (_mm_mul_ps (r2, p), _mm_set1_ps (6.28316402f));
    return { _mm_mul_ps (r, p) };
}
} // namespace FastMath
