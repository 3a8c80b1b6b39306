#pragma once

#include <cmath>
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

#if defined(__GNUC__)
#define SKELLVANE_LIKELY(condition) __builtin_expect (static_cast<bool> (condition), 1)
#else
#define SKELLVANE_LIKELY(condition) (condition)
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

// a * b + c, rounded once where `fused` (the FMA kernel) and twice otherwise. The FMA
// builtin is expanded only once the kernel is inlined into its AVX2 entry, whose target
// allows it; an FMA intrinsic would have to be inlined first, into code compiled for the
// baseline, and cannot be. Clang checks builtins earlier, so there each lane takes
// std::fma, which rounds the same way.
template <bool fused> SKELLVANE_ALWAYS_INLINE Lanes4 mulAdd (Lanes4 a, Lanes4 b, Lanes4 c) noexcept
{
    if constexpr (! fused)
        return { _mm_add_ps (_mm_mul_ps (a.v, b.v), c.v) };
#if defined(__GNUC__) && ! defined(__clang__)
    else
        return { __builtin_ia32_vfmaddps (a.v, b.v, c.v) };
#else
    else
    {
        alignas (16) float x[4], y[4], z[4];
        _mm_store_ps (x, a.v);
        _mm_store_ps (y, b.v);
        _mm_store_ps (z, c.v);
        return { _mm_setr_ps (std::fma (x[0], y[0], z[0]), std::fma (x[1], y[1], z[1]), std::fma (x[2], y[2], z[2]),
                              std::fma (x[3], y[3], z[3])) };
    }
#endif
}

// The scalar form of the same.
template <bool fused> SKELLVANE_ALWAYS_INLINE float mulAdd (float a, float b, float c) noexcept
{
    if constexpr (fused)
        return std::fma (a, b, c); // instantiated only in the FMA kernel
    else
        return a * b + c;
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
//
// GCC makes minss of _mm_min_ss only after broadcasting both operands, two shuffles for one
// instruction, so there the instruction is written out: VEX-encoded with `avx` (the AVX2
// kernel, where a legacy SSE instruction between AVX ones can cost a state transition).
template <bool avx = false> SKELLVANE_ALWAYS_INLINE float minimum (float a, float b) noexcept
{
#if defined(__GNUC__) && ! defined(__clang__)
    float result;
    if constexpr (avx)
        __asm__("vminss %2, %1, %0" : "=x"(result) : "x"(b), "xm"(a));
    else
        __asm__("minss %2, %0" : "=x"(result) : "0"(b), "xm"(a));
    return result;
#else
    return _mm_cvtss_f32 (_mm_min_ss (_mm_set1_ps (b), _mm_set1_ps (a)));
#endif
}

template <bool avx = false> SKELLVANE_ALWAYS_INLINE float maximum (float a, float b) noexcept
{
#if defined(__GNUC__) && ! defined(__clang__)
    float result;
    if constexpr (avx)
        __asm__("vmaxss %2, %1, %0" : "=x"(result) : "x"(b), "xm"(a));
    else
        __asm__("maxss %2, %0" : "=x"(result) : "0"(b), "xm"(a));
    return result;
#else
    return _mm_cvtss_f32 (_mm_max_ss (_mm_set1_ps (b), _mm_set1_ps (a)));
#endif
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
