#include "engine/FastMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The bounded-error functions against double precision, over the ranges the engine feeds
// them, with the bounds their comments state.
namespace
{
constexpr double twoPi = 6.28318530717958647692;

template <typename Function, typename Exact>
double largestError (double from, double to, int steps, Function function, Exact exact)
{
    double largest = 0.0;

    for (int n = 0; n <= steps; ++n)
    {
        const auto x = static_cast<float> (from + (to - from) * n / steps);
        largest = std::max (largest, std::abs (static_cast<double> (function (x)) - exact (static_cast<double> (x))));
    }

    return largest;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

TEST (FastMath, TanhStaysWithinItsBoundEverywhere)
{
    const auto tanhOf = [] (float x) { return FastMath::tanh (x); };
    const auto exact = [] (double x) { return std::tanh (x); };
    EXPECT_LE (largestError (-12.0, 12.0, 2'400'000, tanhOf, exact), 1.25e-6);
    EXPECT_EQ (FastMath::tanh (0.0f), 0.0f);
    EXPECT_NEAR (FastMath::tanh (1.0e30f), 1.0f, 1.25e-6f);
    EXPECT_NEAR (FastMath::tanh (-std::numeric_limits<float>::infinity()), -1.0f, 1.25e-6f);
    EXPECT_TRUE (std::isnan (FastMath::tanh (std::numeric_limits<float>::quiet_NaN())));
}

// The result is not clamped: the rational itself must stay inside +-1. It comes closest
// where x nears the input clamp at 7, so every float from 6 to 7 is checked (it is odd, so
// the negative side mirrors this one), and the clamp's limits beyond.
template <typename Tanh> float largestTanhMagnitudeNearTheClamp (Tanh tanhOf)
{
    float largest = std::max (std::abs (tanhOf (7.0f)), std::abs (tanhOf (1.0e30f)));

    for (float x = 6.0f; x < 7.0f; x = std::nextafter (x, 7.0f))
        largest = std::max (largest, std::abs (tanhOf (x)));

    return largest;
}

TEST (FastMath, TanhNeedsNoClampToStayWithinOne)
{
    const float largest = largestTanhMagnitudeNearTheClamp ([] (float x) { return FastMath::tanh (x); });
    EXPECT_LT (largest, 1.0f);
    EXPECT_GT (largest, 0.99999f);
}

// The exponent is exact; the mantissa's share of the error is 1.2e-7, and the sum rounds to
// half a float spacing of the result.
TEST (FastMath, Log2StaysWithinItsBoundFromTheFloorToLoud)
{
    double largestExcess = 0.0;

    for (int n = 0; n <= 400'000; ++n)
    {
        const auto x = static_cast<float> (std::pow (10.0, -7.0 + 11.0 * n / 400'000.0)); // 1e-7 .. 1e4
        const double exact = std::log2 (static_cast<double> (x));
        const double error = std::abs (static_cast<double> (FastMath::log2 (x)) - exact);
        largestExcess = std::max (largestExcess, error - 0.5 * std::ldexp (1.0, std::ilogb (exact) - 23));
    }

    EXPECT_LE (largestExcess, 1.2e-7);
    EXPECT_EQ (FastMath::log2 (1.0f), 0.0f);
    EXPECT_EQ (FastMath::log2 (8.0f), 3.0f);
}

// The glue's log2 trades accuracy for a shorter chain: 2.2e-6 on the mantissa, from the
// floor the glue adds (1e-7) to far above full scale.
TEST (FastMath, CoarseLog2StaysWithinItsBoundFromTheFloorToLoud)
{
    double largestExcess = 0.0;

    for (int n = 0; n <= 400'000; ++n)
    {
        const auto x = static_cast<float> (std::pow (10.0, -7.0 + 11.0 * n / 400'000.0)); // 1e-7 .. 1e4
        const double exact = std::log2 (static_cast<double> (x));
        const double error = std::abs (static_cast<double> (FastMath::log2Coarse (x)) - exact);
        largestExcess = std::max (largestExcess, error - 0.5 * std::ldexp (1.0, std::ilogb (exact) - 23));
    }

    EXPECT_LE (largestExcess, 2.2e-6);
    EXPECT_EQ (FastMath::log2Coarse (1.0f), 0.0f);
    EXPECT_EQ (FastMath::log2Coarse (8.0f), 3.0f);
}

TEST (FastMath, Exp2IsExactAtZeroAndCloseOverTheGlueRange)
{
    const auto exp2Of = [] (float y) { return FastMath::exp2Small (y); };
    const auto exact = [] (double y) { return std::exp2 (y); };
    EXPECT_LE (largestError (-0.15, 0.0, 300'000, exp2Of, exact), 8.5e-8);
    EXPECT_EQ (FastMath::exp2Small (0.0f), 1.0f);
    EXPECT_EQ (FastMath::exp2Small (-0.0f), 1.0f);
}

TEST (FastMath, SineInTurnsStaysWithinItsBound)
{
    const auto sinOf = [] (float x) { return FastMath::sinTurns (x); };
    const auto exact = [] (double x) { return std::sin (twoPi * x); };
    EXPECT_LE (largestError (0.0, 1.25, 1'250'000, sinOf, exact), 7.5e-7);
    EXPECT_EQ (FastMath::sinTurns (0.0f), 0.0f);
}

// The four-lane forms evaluate the same operations: bit for bit the scalar results.
TEST (FastMath, LaneFormsMatchTheScalarOnes)
{
    for (int n = 0; n <= 100'000; ++n)
    {
        const auto t = static_cast<float> (n) / 100'000.0f;
        const float tanhInputs[4] = { 24.0f * t - 12.0f, 3.0f * t, -t, 0.0f };
        const float sinInputs[4] = { 1.25f * t, t, t + 0.25f, 0.0f };
        float tanhLanes[4], sinLanes[4];
        _mm_storeu_ps (tanhLanes, FastMath::tanh (SimdLanes::Lanes4 { _mm_loadu_ps (tanhInputs) }).v);
        _mm_storeu_ps (sinLanes, FastMath::sinTurns (SimdLanes::Lanes4 { _mm_loadu_ps (sinInputs) }).v);

        for (int lane = 0; lane < 4; ++lane)
        {
            ASSERT_TRUE (sameBits (tanhLanes[lane], FastMath::tanh (tanhInputs[lane]))) << tanhInputs[lane];
            ASSERT_TRUE (sameBits (sinLanes[lane], FastMath::sinTurns (sinInputs[lane]))) << sinInputs[lane];
        }
    }
}

// The scalar minimum and maximum keep the operand order of b < a ? b : a and a < b ? b : a,
// so a NaN in a comes through, in the baseline form and in the AVX2 kernel's VEX-encoded
// one (both written out as instructions on GCC).
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__ ((target ("avx2"))) float vexMinimum (float a, float b)
{
    return SimdLanes::minimum<true> (a, b);
}

__attribute__ ((target ("avx2"))) float vexMaximum (float a, float b)
{
    return SimdLanes::maximum<true> (a, b);
}
#endif

TEST (FastMath, ScalarMinimumAndMaximumKeepTheirOperandOrder)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const float values[] = { -2.5f,   -0.0f,     0.0f,     1.0f,
                             3.0e38f, -infinity, infinity, std::numeric_limits<float>::quiet_NaN() };
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    const bool vex = __builtin_cpu_supports ("avx2");
#endif

    for (const float a : values)
        for (const float b : values)
        {
            const float smaller = b < a ? b : a;
            const float larger = a < b ? b : a;
            EXPECT_TRUE (sameBits (SimdLanes::minimum (a, b), smaller)) << a << ", " << b;
            EXPECT_TRUE (sameBits (SimdLanes::maximum (a, b), larger)) << a << ", " << b;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
            if (vex)
            {
                EXPECT_TRUE (sameBits (vexMinimum (a, b), smaller)) << a << ", " << b;
                EXPECT_TRUE (sameBits (vexMaximum (a, b), larger)) << a << ", " << b;
            }
#endif
        }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The FMA kernel's forms, compiled for that kernel's instruction set: each product and sum
// rounded once. They keep the bounds above, and their scalar and lane forms agree bit for
// bit, which the kernel needs wherever one frame can take either.
__attribute__ ((target ("avx2,fma"))) float fusedTanh (float x)
{
    return FastMath::tanh<true> (x);
}

__attribute__ ((target ("avx2,fma"))) float fusedTanhLane (float x)
{
    return SimdLanes::get<0> (FastMath::tanh<true> (SimdLanes::broadcast (x)));
}

__attribute__ ((target ("avx2,fma"))) float fusedLog2Coarse (float x)
{
    return FastMath::log2Coarse<true> (x);
}

__attribute__ ((target ("avx2,fma"))) float fusedExp2Small (float y)
{
    return FastMath::exp2Small<true> (y);
}

TEST (FastMath, FusedFormsKeepTheirBounds)
{
    __builtin_cpu_init();

    if (! (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma")))
        GTEST_SKIP() << "this processor has no AVX2 with FMA";

    EXPECT_LE (largestError (-12.0, 12.0, 2'400'000, fusedTanh, [] (double x) { return std::tanh (x); }), 1.25e-6);
    EXPECT_LE (largestError (-0.15, 0.0, 300'000, fusedExp2Small, [] (double y) { return std::exp2 (y); }), 8.5e-8);
    EXPECT_EQ (fusedTanh (0.0f), 0.0f);
    EXPECT_LT (largestTanhMagnitudeNearTheClamp (fusedTanh), 1.0f);
    EXPECT_EQ (fusedExp2Small (0.0f), 1.0f);
    EXPECT_EQ (fusedLog2Coarse (1.0f), 0.0f);

    double largestExcess = 0.0;

    for (int n = 0; n <= 400'000; ++n)
    {
        const auto x = static_cast<float> (std::pow (10.0, -7.0 + 11.0 * n / 400'000.0)); // 1e-7 .. 1e4
        const double exact = std::log2 (static_cast<double> (x));
        const double error = std::abs (static_cast<double> (fusedLog2Coarse (x)) - exact);
        largestExcess = std::max (largestExcess, error - 0.5 * std::ldexp (1.0, std::ilogb (exact) - 23));
    }

    EXPECT_LE (largestExcess, 2.2e-6);

    for (int n = 0; n <= 100'000; ++n)
    {
        const float x = 24.0f * static_cast<float> (n) / 100'000.0f - 12.0f;
        ASSERT_TRUE (sameBits (fusedTanhLane (x), fusedTanh (x))) << x;
    }
}
#endif
} // namespace
