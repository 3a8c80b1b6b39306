#include "engine/DcBlocker.h"
#include "engine/stages/BandSplit.h"
#include "engine/stages/Bloom.h"
#include "engine/stages/BloomGuards.h"
#include "engine/stages/Correlation.h"
#include "engine/stages/Glue.h"
#include "engine/stages/Harmonics.h"
#include "engine/stages/HarmonicsDcBlocker.h"
#include "engine/stages/LevelCompensation.h"
#include "engine/stages/MicroDelay.h"
#include "engine/stages/PhaseSafety.h"
#include "engine/stages/Saturation.h"
#include "engine/stages/SideHighPass.h"
#include "engine/stages/Width.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// Each stage's kernel forms against its plain form, alone, over the inputs the engine
// feeds it: a slip in a kernel form shows up here, in the stage it is in, and not only as
// an equal-output failure of the whole engine. The FMA forms run where the processor has
// FMA.
namespace
{
bool fmaAvailable()
{
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// n + 1 points from `from` to `to`, evenly or (logarithmic) evenly in the logarithm.
std::vector<float> sweep (double from, double to, int n, bool logarithmic = false)
{
    std::vector<float> points;

    for (int i = 0; i <= n; ++i)
    {
        const double t = static_cast<double> (i) / n;
        points.push_back (static_cast<float> (logarithmic ? from * std::pow (to / from, t) : from + (to - from) * t));
    }

    return points;
}

using Curve = float (*) (float);

// The largest difference of `kernel` from `plain` over `inputs`.
double largestDifference (const std::vector<float>& inputs, Curve plain, Curve kernel)
{
    double largest = 0.0;

    for (const float x : inputs)
        largest = std::max (largest, std::abs (static_cast<double> (kernel (x)) - plain (x)));

    return largest;
}

//==============================================================================
// The one-input curves, with the FMA kernel's forms compiled for it: always inlined, so
// that the forms with FMA are compiled only into the functions built for it.
template <bool fused> SKELLVANE_ALWAYS_INLINE float harmonicsKernel (float x)
{
    return Harmonics::curveOf<fused> (Harmonics::drive * x + Harmonics::offset, x,
                                      Harmonics::scaledOffsetTanhOf<fused>());
}

constexpr float fullShape = 1.0f;

template <bool fused> SKELLVANE_ALWAYS_INLINE float saturationKernel (float x)
{
    const Saturation::Weights weights = Saturation::weightsOf (fullShape);
    return Saturation::saturateOf<fused> (x, weights.dry, weights.curve);
}

float saturationPlain (float x)
{
    return Saturation::saturate (x, Saturation::amountPerShape * fullShape);
}

template <bool fused, bool branchless> SKELLVANE_ALWAYS_INLINE float glueKernel (float envelope)
{
    return Glue::gainOf<fused, branchless> (envelope, Glue::octavesOf (fullShape, 1.0f));
}

float gluePlain (float envelope)
{
    return Glue::gain (envelope, fullShape, 1.0f);
}

template <bool avx> SKELLVANE_ALWAYS_INLINE float safetyKernel (float correlation)
{
    return PhaseSafety::targetOf<avx> (correlation);
}

template <bool avx> SKELLVANE_ALWAYS_INLINE float correlationGuardKernel (float correlation)
{
    return BloomGuards::correlationGuardOf<avx> (correlation);
}

float levelCompensationKernel (float envelope)
{
    return LevelCompensation::gainOf (envelope);
}

__attribute__ ((target ("avx2,fma"))) float harmonicsFused (float x)
{
    return harmonicsKernel<true> (x);
}

__attribute__ ((target ("avx2,fma"))) float saturationFused (float x)
{
    return saturationKernel<true> (x);
}

__attribute__ ((target ("avx2,fma"))) float glueFused (float envelope)
{
    return glueKernel<true, true> (envelope);
}

__attribute__ ((target ("avx2,fma"))) float safetyFused (float correlation)
{
    return safetyKernel<true> (correlation);
}

__attribute__ ((target ("avx2,fma"))) float correlationGuardFused (float correlation)
{
    return correlationGuardKernel<true> (correlation);
}

struct CurveCase
{
    const char* name;
    std::vector<float> inputs;
    Curve plain, baseline, fused;
    double bound; // as each form's comment states it
};

TEST (EngineStages, EveryCurvesKernelFormsStayWithinTheirBoundOfThePlainForm)
{
    const CurveCase cases[] = {
        // The widened side reaches a few times full scale at full width and drive.
        { "harmonics", sweep (-4.0, 4.0, 200'000), Harmonics::curve, harmonicsKernel<false>, harmonicsFused, 1.5e-6 },
        { "saturation", sweep (-2.0, 2.0, 200'000), saturationPlain, saturationKernel<false>, saturationFused, 2.4e-7 },
        // The output envelope from the floor to +24 dB, across the glue's knee and limit.
        { "glue", sweep (1.0e-7, 16.0, 200'000, true), gluePlain, glueKernel<false, false>, glueFused, 2.0e-7 },
        { "level compensation", sweep (1.0e-7, 16.0, 200'000, true), LevelCompensation::gain, levelCompensationKernel,
          nullptr, 1.2e-7 },
        // Correlations outside -1..1 do not occur, NaN aside; the ramps are checked a
        // little beyond their ends.
        { "phase safety target", sweep (-1.2, 1.2, 200'000), PhaseSafety::target, safetyKernel<false>, safetyFused,
          3.0e-7 },
        { "correlation guard", sweep (-1.2, 1.2, 200'000), BloomGuards::correlationGuard, correlationGuardKernel<false>,
          correlationGuardFused, 3.0e-7 },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.name);
        EXPECT_LE (largestDifference (row.inputs, row.plain, row.baseline), row.bound) << "baseline kernel";

        if (row.fused != nullptr && fmaAvailable())
            EXPECT_LE (largestDifference (row.inputs, row.plain, row.fused), row.bound) << "FMA kernel";
    }

    // Silence stays silence, and full scale full scale, on either kernel.
    EXPECT_EQ (harmonicsKernel<false> (0.0f), 0.0f);
    EXPECT_EQ (saturationKernel<false> (0.0f), 0.0f);
    EXPECT_EQ ((glueKernel<false, true> (0.0f)), 1.0f);

    if (fmaAvailable())
    {
        EXPECT_EQ (harmonicsFused (0.0f), 0.0f);
        EXPECT_EQ (glueFused (0.0f), 1.0f);
    }
}

// Both ways of taking the glue's limits give the same bits, and its expansion from the
// previous frame's envelope stays within its bound while the step is within its limit.
TEST (EngineStages, GlueLimitsAgreeAndItsExpansionStaysWithinItsBound)
{
    double largest = 0.0;
    int expanded = 0;

    for (const float previous : sweep (1.0e-6, 16.0, 20'000, true))
    {
        ASSERT_TRUE (sameBits ((glueKernel<false, true> (previous)), (glueKernel<false, false> (previous))))
            << previous;
        const float octaves = Glue::octavesOf (fullShape, 1.0f);
        const Glue::Near near = Glue::gainNear<false> (previous, octaves);

        for (const float relativeStep : { -1.0f / 512.0f, -1.0e-4f, 0.0f, 3.0e-4f, 1.0f / 600.0f, 0.01f, 4.0f })
        {
            const float envelope = previous * (1.0f + relativeStep);
            const float exact = Glue::gainOf<false, true> (envelope, octaves);
            largest = std::max (
                largest,
                std::abs (static_cast<double> (Glue::gainFrom<false> (near, envelope, previous, octaves)) - exact));
            expanded += std::abs (envelope - previous) <= near.stepLimit ? 1 : 0;
        }
    }

    // The expansion's own 1.4e-7, and log2Coarse's rounding at both envelopes.
    EXPECT_LE (largest, 3.2e-7);
    EXPECT_GT (expanded, 20'000); // the expansion did the work, not the exact fallback
}

//==============================================================================
// The bloom's guards and level match over the powers and envelopes of quiet to loud
// material.
TEST (EngineStages, BloomGuardsKernelFormsMatchThePlainForms)
{
    const auto powers = sweep (1.0e-10, 4.0, 300, true);
    double ratioLargest = 0.0, levelLargest = 0.0, transientLargest = 0.0;

    for (const float a : powers)
    {
        for (const float b : powers)
        {
            using namespace BloomGuards;
            const float rootA = std::sqrt (a + powerFloor), rootB = std::sqrt (b + powerFloor);
            ratioLargest = std::max (
                ratioLargest, std::abs (static_cast<double> (ratioGuardOfRoots (rootA, rootB)) - ratioGuard (a, b)));
            levelLargest = std::max (
                levelLargest, std::abs (static_cast<double> (levelMatchOfRoots (rootA, rootB)) - levelMatch (a, b)));
            transientLargest =
                std::max (transientLargest, std::abs (static_cast<double> (transientGuardOf (rootA, rootB)) -
                                                      transientGuard (rootA, rootB)));
        }
    }

    // The same operations in the same order: the same bits.
    EXPECT_EQ (ratioLargest, 0.0);
    EXPECT_EQ (levelLargest, 0.0);
    EXPECT_EQ (transientLargest, 0.0);
}

//==============================================================================
// The safety gain's step, on either form, from every side of its target.
TEST (EngineStages, PhaseSafetyStepsGiveThePlainFormsBits)
{
    const float fall = 0.99974f, rise = 0.99998f;
    const PhaseSafety::Coefficients coefficients { fall, 1.0f - fall, rise, 1.0f - rise };

    for (const float gain : sweep (0.4, 1.0, 600))
        for (const float target : { 0.4f, 0.62f, 0.75f, 0.958f, 1.0f })
            ASSERT_TRUE (sameBits (PhaseSafety::stepOf (gain, target, coefficients),
                                   PhaseSafety::step (gain, target, fall, rise)))
                << gain << " towards " << target;
}

//==============================================================================
// The correlation's energies and exact division are the plain form's; the expansion from
// the previous frame's energies errs by less than its bound.
struct CorrelationState
{
    float energyLeft = 1.0e-9f, energyRight = 1.0e-9f, energyCross = 0.0f;
    float correlationCoeff = 0.99991f;
    float correlationStep = 1.0f - 0.99991f;
};

TEST (EngineStages, CorrelationKernelFormsFollowThePlainForm)
{
    std::mt19937 random (7);
    std::normal_distribution<float> noise (0.0f, 0.3f);
    CorrelationState plain, exact, expanded;
    double largest = 0.0;
    int near = 0;

    for (int frame = 0; frame < 200'000; ++frame)
    {
        const float common = noise (random);
        const float left = common + 0.5f * noise (random), right = (frame < 100'000 ? 1.0f : -1.0f) * common;
        Correlation::update (plain, plain.correlationCoeff, left, right);
        Correlation::updateEnergies (exact, left, right);
        const float measured = Correlation::of (plain);
        ASSERT_TRUE (sameBits (Correlation::clamped<false> (Correlation::exactOf (exact)), measured)) << frame;

        const Correlation::Near terms = Correlation::nearOf (expanded);
        const float carried = Correlation::fromNear<false> (expanded, terms, left, right);
        largest = std::max (largest, std::abs (static_cast<double> (carried) - measured));
        near += (left * left) * terms.leftStep + (right * right) * terms.rightStep <= Correlation::largestRelativeStep;
    }

    EXPECT_LE (largest, 3.6e-7);
    EXPECT_GT (near, 150'000);
}

//==============================================================================
// The band split's lanes give the plain form's bands bit for bit; the width's regrouping
// stays within a few float spacings of the plain form's sum.
TEST (EngineStages, BandSplitLanesAndWidthRegroupingMatchThePlainForm)
{
    OnePoleLowpass plainLows[4], laneLows[4];

    for (int k = 0; k < 4; ++k)
    {
        plainLows[k].prepare (BandSplit::cornersHz[k], 48000.0f);
        laneLows[k].prepare (BandSplit::cornersHz[k], 48000.0f);
    }

    std::mt19937 random (11);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    double widthLargest = 0.0;

    for (int frame = 0; frame < 20'000; ++frame)
    {
        const float side = sample (random);
        const BandSplit::Bands bands = BandSplit::split (plainLows[0], plainLows[1], plainLows[2], plainLows[3], side);
        float lows[4];

        for (int k = 0; k < 4; ++k)
            lows[k] = laneLows[k].process (side);

        alignas (16) float upper[4];
        _mm_store_ps (upper, BandSplit::upperBandsOf ({ _mm_loadu_ps (lows) }, side).v);

        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE (sameBits (upper[k], bands[static_cast<std::size_t> (k + 1)])) << "band " << k + 1;

        for (const float drive : { 0.0f, 0.5f, 1.04f * 1.0f })
        {
            const float width = 1.0f, smoothMacro = 0.84375f;
            const Width::Gains gains = Width::gains (drive, width, smoothMacro);
            double plain = 0.0;

            for (std::size_t k = 0; k < 5; ++k)
                plain += static_cast<double> (gains[k]) * bands[k];

            const float regrouped = Width::lowBandGainOf (smoothMacro) * bands[0] +
                                    (bands[1] + bands[2] + bands[3] + bands[4]) + drive * width * Width::tiltOf (upper);
            widthLargest = std::max (widthLargest, std::abs (regrouped - plain));
        }
    }

    EXPECT_LE (widthLargest, 1.5e-6);
}

//==============================================================================
// The micro delay's taps from FastMath's sine against the library's, up to 192 kHz.
TEST (EngineStages, MicroDelayTapsStayWithinTheirBound)
{
    for (const float sampleRate : { 44100.0f, 96000.0f, 192000.0f })
    {
        double largest = 0.0;

        for (const float phase : sweep (0.0, 1.0, 100'000))
        {
            const MicroDelay::Times plain = MicroDelay::times (phase, sampleRate);
            const MicroDelay::Times kernel =
                MicroDelay::timesOf (MicroDelay::sweepOf<false> (FastMath::sinTurns (phase)), sampleRate);
            largest = std::max ({ largest, std::abs (static_cast<double> (kernel.delayA) - plain.delayA),
                                  std::abs (static_cast<double> (kernel.delayB) - plain.delayB) });
        }

        EXPECT_LE (largest, 1.0e-5) << sampleRate << " Hz";
    }
}

//==============================================================================
// The harmonics' DC blocker in the kernel's order against DcBlocker's, over a long run of
// the harmonics curve of noise: the two orders round apart but never drift apart.
TEST (EngineStages, HarmonicsDcBlockerOrdersStayTogether)
{
    DcBlocker plain;
    plain.prepare (HarmonicsDcBlocker::cornerHz, 48000.0f);
    float state = 0.0f, previousInput = 0.0f;
    std::mt19937 random (3);
    std::uniform_real_distribution<float> side (-1.5f, 1.5f);
    double largest = 0.0;

    for (int frame = 0; frame < 480'000; ++frame)
    {
        const float curve = Harmonics::curve (side (random));
        const float expected = plain.process (curve);
        const float kernel = HarmonicsDcBlocker::processOf (state, previousInput, plain.coefficient, curve);
        largest = std::max (largest, std::abs (static_cast<double> (kernel) - expected));
    }

    EXPECT_LE (largest, 2.0e-6);
}

//==============================================================================
// The bloom's networks in lanes, from the derived lane tables and shuffle picks, against
// the plain networks read straight from the one table, over a sweep of the oscillator's
// whole turn (sped up) and noise in all three bands.
template <bool fused>
SKELLVANE_ALWAYS_INLINE float lanesBloom (Bloom::NetworkLanes& lanes, float low, float mid, float high, float turns)
{
    const Bloom::ModulationLanes m = Bloom::modulationOf (turns);
    const SimdLanes::Lanes4 modulation = SimdLanes::lanes (m.sn, m.cs, -m.sn, -m.cs);
    return Bloom::rawBloomOf<fused> (lanes, low, mid, high, modulation);
}

__attribute__ ((target ("avx2,fma"))) float lanesBloomFused (Bloom::NetworkLanes& lanes, float low, float mid,
                                                             float high, float turns)
{
    return lanesBloom<true> (lanes, low, mid, high, turns);
}

template <typename LanesBloom> double largestBloomDifference (LanesBloom lanesBloomOf)
{
    AllpassPairNetwork low, mid, high;
    Bloom::NetworkLanes lanes {};
    std::mt19937 random (5);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    double largest = 0.0;

    for (int frame = 0; frame < 100'000; ++frame)
    {
        // The plain form takes the mid-high band and its low-passes; these give the three
        // bands the kernel takes.
        const float midHigh = sample (random), low750 = 0.5f * sample (random),
                    low3200 = low750 + 0.4f * sample (random), low9000 = low3200 + 0.3f * sample (random);
        const float turns = static_cast<float> (frame % 1000) / 1000.0f;
        const float plain = Bloom::rawBloom (low, mid, high, midHigh, low750, low3200, low9000, turns);
        const float kernel =
            lanesBloomOf (lanes, low750, low3200 - low750,
                          Bloom::aboveNineKilohertzWeight * (midHigh - low9000) + (low9000 - low3200), turns);
        largest = std::max (largest, std::abs (static_cast<double> (kernel) - plain));
    }

    return largest;
}

TEST (EngineStages, BloomLanesFollowTheNetworksTable)
{
    EXPECT_LE (largestBloomDifference (lanesBloom<false>), 2.0e-6);

    if (fmaAvailable())
        EXPECT_LE (largestBloomDifference (lanesBloomFused), 2.0e-6);
}
//==============================================================================
// The side high-pass regrouped around its weights against the two stages blended, for
// the corners MONO BELOW spans, its ORIGINAL corner and the blends between.
TEST (EngineStages, SideHighPassRegroupingStaysWithinAFewFloatSpacings)
{
    std::mt19937 random (13);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);

    for (const float cornerHz : { 20.0f, 120.0f, 500.0f })
    {
        for (const float weight : { 0.0f, 0.3f, 1.0f })
        {
            OnePoleLowpass stageA, stageB;
            stageA.prepare (cornerHz, 48000.0f);
            stageB.prepare (cornerHz, 48000.0f);
            float stateA = 0.0f, stateB = 0.0f;
            const float coefficient = stageA.coefficient;
            const SideHighPass::Weights weights = SideHighPass::weightsOf (weight, coefficient);
            double largest = 0.0;

            for (int frame = 0; frame < 48'000; ++frame)
            {
                const float side = sample (random);
                const float plain = SideHighPass::process (stageA, stageB, weight, side);
                const float kernel = SideHighPass::processOf<false> (stateA, stateB, side, weights, coefficient);
                largest = std::max (largest, std::abs (static_cast<double> (kernel) - plain));
                ASSERT_TRUE (sameBits (stateA, stageA.state) && sameBits (stateB, stageB.state)) << frame;
            }

            EXPECT_LE (largest, 1.0e-6) << cornerHz << " Hz, weight " << weight;
        }
    }
}
} // namespace
