#pragma once

#include <immintrin.h>

// Four float lanes on SSE2, the baseline of every x86-64 processor, for the engine's
// parallel filters, followers and allpass chains. Every function is inline and free of
// calls, so it compiles into the instruction set of the kernel that uses it.
#if defined(__GNUC__)
#define SKELLVANE_ALWAYS_INLINE inline __attribute__ ((always_inline))
#elif defined(_MSC_VER)
#define SKELLVANE_ALWAYS_INLINE __forceinline
#else
#define SKELLVANE_ALWAYS_INLINE inline
#endif

namespace SimdLanes
{
struct Lanes4
{
    __m128 v;
};

SKELLVANE_ALWAYS_INLINE Lanes4 lanes (float a, float b, float c, float d) noexcept
{
    return { _mm_setr_ps (a, b, c, d) };
}

SKELLVANE_ALWAYS_INLINE Lanes4 broadcast (float x) noexcept
{
    return { _mm_set1_ps (x) };
}
SKELLVANE_ALWAYS_INLINE Lanes4 operator+ (Lanes4 a, Lanes4 b) noexcept
{
    return { _mm_add_ps (a.v, b.v) };
}
SKELLVANE_ALWAYS_INLINE Lanes4 operator- (Lanes4 a, Lanes4 b) noexcept
{
    return { _mm_sub_ps (a.v, b.v) };
}
SKELLVANE_ALWAYS_INLINE Lanes4 operator* (Lanes4 a, Lanes4 b) noexcept
{
    return { _mm_mul_ps (a.v, b.v) };
}
SKELLVANE_ALWAYS_INLINE Lanes4 operator/ (Lanes4 a, Lanes4 b) noexcept
{
    return { _mm_div_ps (a.v, b.v) };
}
SKELLVANE_ALWAYS_INLINE Lanes4 absolute (Lanes4 a) noexcept
{
    return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) };
}

SKELLVANE_ALWAYS_INLINE Lanes4 squareRoot (Lanes4 a) noexcept
{
    return { _mm_sqrt_ps (a.v) };
}

// a * b + c. Kept unfused on both kernels: an FMA intrinsic cannot be inlined into the
// shared kernel code, which is compiled for the baseline and only then into the AVX2 entry.
template <bool fused> SKELLVANE_ALWAYS_INLINE Lanes4 mulAdd (Lanes4 a, Lanes4 b, Lanes4 c) noexcept
{
    return { _mm_add_ps (_mm_mul_ps (a.v, b.v), c.v) };
}

// Per lane: whenTrue where a > b, otherwise whenFalse.
SKELLVANE_ALWAYS_INLINE Lanes4 selectGreater (Lanes4 a, Lanes4 b, Lanes4 whenTrue, Lanes4 whenFalse) noexcept
{
    const __m128 mask = _mm_cmpgt_ps (a.v, b.v);
    return { _mm_or_ps (_mm_and_ps (mask, whenTrue.v), _mm_andnot_ps (mask, whenFalse.v)) };
}

// Scalar minimum and maximum in one instruction each, never a branch: in a chain of
// dependent frames a mispredicted branch on data costs more than the instruction.
// minimum (a, b) is b < a ? b : a and maximum (a, b) is a < b ? b : a, the semantics of
// minss and maxss with the operands swapped, so a NaN in a comes through.
SKELLVANE_ALWAYS_INLINE float minimum (float a, float b) noexcept
{
    return _mm_cvtss_f32 (_mm_min_ss (_mm_set1_ps (b), _mm_set1_ps (a)));
}

SKELLVANE_ALWAYS_INLINE float maximum (float a, float b) noexcept
{
    return _mm_cvtss_f32 (_mm_max_ss (_mm_set1_ps (b), _mm_set1_ps (a)));
}

template <int lane> SKELLVANE_ALWAYS_INLINE float get (Lanes4 a) noexcept
{
    static_assert (lane >= 0 && lane < 4);

    if constexpr (lane == 0)
        return _mm_cvtss_f32 (a.v);
    else
        return _mm_cvtss_f32 (_mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (lane, lane, lane, lane)));
}

SKELLVANE_ALWAYS_INLINE float sumOfLanes (Lanes4 a) noexcept
{
    const __m128 pairs = _mm_add_ps (a.v, _mm_movehl_ps (a.v, a.v));
    return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (1, 1, 1, 1))));
}

// Lanes 1, 2, 3 of a and lane 0 of b: each lane's upper neighbour.
SKELLVANE_ALWAYS_INLINE Lanes4 shiftDownInserting (Lanes4 a, float last) noexcept
{
    const __m128 top = _mm_shuffle_ps (a.v, _mm_set1_ps (last), _MM_SHUFFLE (0, 0, 3, 3)); // a3 a3 x x
    return { _mm_shuffle_ps (a.v, top, _MM_SHUFFLE (2, 0, 2, 1)) };                        // a1 a2 a3 x
}
} // namespace SimdLanes
