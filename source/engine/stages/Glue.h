#pragma once

#include "../FastMath.h"
#include "../SimdLanes.h"
#include "Decibels.h"

#include <algorithm>
#include <cmath>

// The glue: a gain linked across both channels from the output envelope, taking
// 0.065 dB per dB above -11 dBFS, at most 0.85 dB, scaled by the macro's shape and "glue".
namespace Glue
{
inline constexpr float attackMs = 28.0f; // of the output envelope
inline constexpr float releaseMs = 190.0f;
inline constexpr float reductionPerDecibel = 0.065f;
inline constexpr float kneeDb = -11.0f;
inline constexpr float mostReductionDb = 0.85f;
inline constexpr float octavesPerDecibel = 0.166096404f; // log2 (10) / 20

// Plain form.
inline float gain (float outputEnvelope, float macroShapeValue, float glue) noexcept
{
    const float reductionDb =
        std::min (mostReductionDb, reductionPerDecibel * std::max (0.0f, Decibels::level (outputEnvelope) - kneeDb));
    // 10^(dB / 20) as 2^(dB log2 (10) / 20), the cheaper exp2f.
    return std::exp2 (-reductionDb * macroShapeValue * glue * octavesPerDecibel);
}

// Kernel forms. The reduction before its limits is 0.065 (6.0206 log2 (e) - knee), the two
// constant factors multiplied together; log2Coarse errs by at most 2.2e-6 octaves and
// exp2Small by 8.3e-8, which keeps the gain within 2e-7 of the plain form's. The
// expansion below errs by 1.4e-7 more, up to 3.2e-7 from the plain form with the
// roundings at both envelopes.
inline constexpr float reductionPerOctave = reductionPerDecibel * Decibels::perOctave;
inline constexpr float reductionOffset = reductionPerDecibel * -kneeDb;
static_assert (reductionPerOctave == 0.065f * 6.02059991f);
static_assert (reductionOffset == 0.065f * 11.0f);

// The per-row factor of the reduction in octaves: macroShape "glue" log2 (10) / 20.
SKELLVANE_ALWAYS_INLINE float octavesOf (float shape, float glue) noexcept
{
    return shape * glue * octavesPerDecibel;
}

// The reduction in decibels before its limits.
template <bool fused> SKELLVANE_ALWAYS_INLINE float levelOf (float envelope) noexcept
{
    return SimdLanes::mulAdd<fused> (FastMath::log2Coarse<fused> (envelope + Decibels::envelopeFloor),
                                     reductionPerOctave, reductionOffset);
}

// `branchless` takes the limits with minss and maxss (the frame-by-frame loop, where the
// compiler would otherwise branch on them) instead of comparisons the compiler can run on
// several frames at once (the speculative pass); both give the same bits.
template <bool fused, bool branchless> SKELLVANE_ALWAYS_INLINE float gainOfLevel (float level, float octaves) noexcept
{
    const float reductionDb = branchless
                                  ? SimdLanes::minimum<fused> (mostReductionDb, SimdLanes::maximum<fused> (0.0f, level))
                                  : FastMath::smaller (mostReductionDb, FastMath::larger (0.0f, level));
    return FastMath::exp2Small<fused> (reductionDb * -octaves);
}

template <bool fused, bool branchless> SKELLVANE_ALWAYS_INLINE float gainOf (float envelope, float octaves) noexcept
{
    return gainOfLevel<fused, branchless> (levelOf<fused> (envelope), octaves);
}

// The gain at the previous frame's output envelope E0 and its slope there, for
// gain (E) ~ gain + slope (E - E0) while |E - E0| <= stepLimit.
//
// Away from the reduction's limits the gain is a power of the envelope, (E + 1e-7)^-p up to
// a constant with p = 0.065 macroShape "glue" <= 0.065, so gain' = -p gain / (E0 + 1e-7)
// and the expansion's relative error is at most p (p + 1) r^2 / 2 for a relative step r =
// (E - E0) / (E0 + 1e-7). The step limit keeps r <= 1/512: the error stays below 1.4e-7.
// Beyond the limits the gain is constant (1 below 0 dB of reduction, its floor above 0.85
// dB) and the slope is 0: the value is then the exact one, since a step within the limit
// moves the reduction by less than 0.0012 dB, under the margin kept from either limit.
// Within the margin the limit is negative and the exact gain is computed; larger steps,
// such as an onset after silence, take the exact gain too.
struct Near
{
    float gain, slope, stepLimit;
};

template <bool fused> SKELLVANE_ALWAYS_INLINE Near gainNear (float previousEnvelope, float octaves) noexcept
{
    constexpr float largestRelativeStep = 1.0f / 512.0f;
    constexpr float margin = 1.0f / 256.0f;
    const float level = levelOf<fused> (previousEnvelope);
    const float gain = gainOfLevel<fused, true> (level, octaves);
    const float offsetEnvelope = previousEnvelope + Decibels::envelopeFloor;
    const bool curved = level > margin && level < mostReductionDb - margin;
    const bool flat = level < -margin || level > mostReductionDb + margin;
    const float slope = curved ? gain * -(octaves * reductionPerOctave) / offsetEnvelope : 0.0f;
    return { gain, slope, curved || flat ? offsetEnvelope * largestRelativeStep : -1.0f };
}

template <bool fused>
SKELLVANE_ALWAYS_INLINE float gainFrom (const Near& near, float envelope, float previousEnvelope,
                                        float octaves) noexcept
{
    const float step = envelope - previousEnvelope;

    if (SKELLVANE_LIKELY (std::fabs (step) <= near.stepLimit))
        return SimdLanes::mulAdd<fused> (near.slope, step, near.gain);

    return gainOf<fused, true> (envelope, octaves);
}
} // namespace Glue
