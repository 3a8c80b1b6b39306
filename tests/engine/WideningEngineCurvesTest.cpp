/*
 * Checks the engine's curve functions one at a time, as pure functions of their arguments, so no
 * engine is built or prepared and the tests share no state and need no order. Each test walks a
 * table of inputs and hand-worked results, and some then probe a property the table can't pin
 * down, such as a slope, an exact end point or a constant step ratio. Rows sit mostly at the
 * corners of a curve, halfway between them and beyond them, so a moved corner or a missing clamp
 * shows up. A tolerance of 0 in a row demands exact equality.
 */
#include "engine/EngineMath.h"
#include "engine/WideningEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The per-sample curves the engine is built from, checked against worked numbers.
namespace
{
// Converts to an amplitude gain, not a power gain, hence the division by 20: -20 dB gives 0.1.
// Callers narrow the result to float themselves.
double decibelsToGain (double decibels)
{
    return std::pow (10.0, decibels / 20.0);
}

//==============================================================================
struct MacroCase
{
    float macro;
    float expectedShape;
    float expectedSmoothstep;
};

// Smoothstep is 3x² - 2x³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. The shape stays well below it
// in the middle, 0.21125 against 0.5 at half macro, so swapping the two curves would fail here
// although their end points agree.
constexpr MacroCase macroCases[] = {
    { 0.0f, 0.0f, 0.0f },          { 0.25f, 0.05922f, 0.15625f }, { 0.5f, 0.21125f, 0.5f },
    { 0.75f, 0.50766f, 0.84375f }, { 1.0f, 1.0f, 1.0f },
};

TEST (WideningEngineCurves, MacroShapeAndSmoothstep)
{
    for (const auto& row : macroCases)
    {
        SCOPED_TRACE (row.macro);
        EXPECT_NEAR (WideningEngine::macroShape (row.macro), row.expectedShape, 1.0e-5f);
        EXPECT_NEAR (EngineMath::smoothstep (row.macro), row.expectedSmoothstep, 1.0e-6f);
    }

    // The end points are exact: macro 0 must leave the audio alone, macro 1 is full drive.
    EXPECT_EQ (WideningEngine::macroShape (0.0f), 0.0f);
    EXPECT_EQ (WideningEngine::macroShape (1.0f), 1.0f);
    EXPECT_EQ (EngineMath::smoothstep (1.0f), 1.0f);
}

//==============================================================================
struct WidthCase
{
    // Multiplied by width to scale the upper four bands; the lowest band ignores both.
    float drive;
    float width;
    // Sets the cut of the lowest band and leaves the other four alone.
    float smoothstepMacro;
    WideningEngine::SideBands expectedGains;
};

// Band 0 is 1 - 0.985 * smoothstepMacro. The others are 1 + k * drive * width with k = 0.18, 0.75,
// 1.45 and 0.8. In the last row drive * width is 0.47, so band 1 is 1 + 0.18 * 0.47 = 1.0846, and
// band 0 is 1 - 0.985 * 0.84375 = 0.16890625.
constexpr WidthCase widthCases[] = {
    { 1.04f, 1.0f, 1.0f, { 0.015f, 1.1872f, 1.78f, 2.508f, 1.832f } },  // full macro, quiet input
    { 0.0f, 1.0f, 0.0f, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f } },             // macro 0
    { 1.04f, 0.0f, 1.0f, { 0.015f, 1.0f, 1.0f, 1.0f, 1.0f } },          // width 0: only the bass cut
    { 0.52f, 1.0f, 0.5f, { 0.5075f, 1.0936f, 1.39f, 1.754f, 1.416f } }, // half the drive
    { 0.94f, 0.5f, 0.84375f, { 0.16890625f, 1.0846f, 1.3525f, 1.6815f, 1.376f } },
};

TEST (WideningEngineCurves, WidthGainsPerBand)
{
    for (const auto& row : widthCases)
    {
        SCOPED_TRACE (testing::Message() << "drive " << row.drive << ", width " << row.width);
        const auto gains = WideningEngine::widthGains (row.drive, row.width, row.smoothstepMacro);

        for (std::size_t band = 0; band < gains.size(); ++band)
            EXPECT_NEAR (gains[band], row.expectedGains[band], 2.0e-6f) << "band " << band;
    }

    // With the drive at 0 the bass cut must still follow the macro, which shows that it doesn't
    // hang on the widening drive.
    for (const float smoothstepMacro : { 0.0f, 0.15625f, 0.5f, 1.0f })
        EXPECT_NEAR (WideningEngine::widthGains (0.0f, 1.0f, smoothstepMacro)[0], 1.0f - 0.985f * smoothstepMacro,
                     1.0e-6f);
}

//==============================================================================
struct HarmonicsCase
{
    float sideWidened;
    float expected;
    float tolerance;
};

// Equal inputs of opposite sign give different magnitudes, 0.0631 against 0.0285, so the curve has
// even as well as odd terms. Zero must map to exactly zero, or silence would pick up a constant
// offset.
constexpr HarmonicsCase harmonicsCases[] = {
    { 0.5f, -0.0631f, 5.0e-5f }, // the offset makes the curve asymmetric
    { -0.5f, 0.0285f, 5.0e-5f },
    { 0.0f, 0.0f, 0.0f },
};

TEST (WideningEngineCurves, HarmonicsCurveHoldsOnlyTheCurvature)
{
    for (const auto& row : harmonicsCases)
        EXPECT_NEAR (WideningEngine::harmonicsCurve (row.sideWidened), row.expected, row.tolerance) << row.sideWidened;

    // Unit slope at zero: what is left has no first-order term.
    constexpr float step = 1.0e-3f;
    // A central difference cancels the even-order terms, so the strong second-order part of the
    // curve can't pass for a slope. What remains is the first-order term plus a residue that
    // shrinks with the square of the step.
    const float slope =
        (WideningEngine::harmonicsCurve (step) - WideningEngine::harmonicsCurve (-step)) / (2.0f * step);
    EXPECT_NEAR (slope, 0.0f, 1.0e-3f);
}

//==============================================================================
struct DelayRangeCase
{
    float sampleRate;
    // In samples, so they grow with the sample rate.
    float minimumA, maximumA, minimumB, maximumB;
};

constexpr DelayRangeCase delayRangeCases[] = {
    { 48000.0f, 0.96f, 2.208f, 1.344f, 2.592f },
    { 192000.0f, 3.84f, 8.832f, 5.376f, 10.368f },
    { 574000.0f, 11.48f, 26.404f, 16.072f, 30.996f }, // still inside the 32-sample ring
};

TEST (WideningEngineCurves, MicroDelaysSweepAgainstEachOther)
{
    for (const auto& row : delayRangeCases)
    {
        SCOPED_TRACE (row.sampleRate);

        float lowestA = 1.0e9f, highestA = 0.0f, lowestB = 1.0e9f, highestB = 0.0f;

        // Covers one full cycle with both ends included. Dividing by a power of two keeps every
        // phase exact in float, so the quarter points of the cycle are hit precisely.
        for (int step = 0; step <= 4096; ++step)
        {
            const auto delays = WideningEngine::microDelayTimes (static_cast<float> (step) / 4096.0f, row.sampleRate);
            lowestA = std::min (lowestA, delays.delayA);
            highestA = std::max (highestA, delays.delayA);
            lowestB = std::min (lowestB, delays.delayB);
            highestB = std::max (highestB, delays.delayB);

            // 20 + 54 us: one delay grows exactly as the other shrinks.
            ASSERT_NEAR (delays.delayA + delays.delayB, 7.4e-5 * row.sampleRate, 1.0e-5 * row.sampleRate);
        }

        // Scales with the delays, and at 574 kHz is about 0.0003 samples, well inside the 0.004
        // that separate the longest delay from the limit of 31.
        const float tolerance = 1.0e-5f * row.maximumB;
        EXPECT_NEAR (lowestA, row.minimumA, tolerance);
        EXPECT_NEAR (highestA, row.maximumA, tolerance);
        EXPECT_NEAR (lowestB, row.minimumB, tolerance);
        EXPECT_NEAR (highestB, row.maximumB, tolerance);
        EXPECT_LT (highestB, 31.0f);
    }

    // The oscillator starts at phase 0, the middle of both sweeps.
    const auto start = WideningEngine::microDelayTimes (0.0f, 48000.0f);
    // The midpoints are 33 us and 41 us, which at 48 kHz are 1.584 and 1.968 samples.
    EXPECT_NEAR (start.delayA, 1.584f, 1.0e-5f);
    EXPECT_NEAR (start.delayB, 1.968f, 1.0e-5f);
}

//==============================================================================
struct LevelCase
{
    double levelDb;
    float expected;
};

// The gain is flat at 1.04 up to -34.5 dB and flat at 0.94 from -6.5 dB. The row at -20.5 dB is
// halfway between the corners in decibels and gives the middle gain, 0.99.
const LevelCase levelCompensationCases[] = {
    { -200.0, 1.04f }, { -40.0, 1.04f }, { -34.5, 1.04f }, { -20.5, 0.99f },
    { -6.5, 0.94f },   { 0.0, 0.94f },   { 12.0, 0.94f },
};

TEST (WideningEngineCurves, LevelCompensationEasesOffOnLoudInput)
{
    for (const auto& row : levelCompensationCases)
        EXPECT_NEAR (WideningEngine::levelCompensation (static_cast<float> (decibelsToGain (row.levelDb))),
                     row.expected, 1.0e-5f)
            << row.levelDb << " dB";

    // An envelope of exactly 0 has no finite decibel value, so no table row can express it. It
    // must still give the quiet-input gain rather than a NaN or infinity.
    EXPECT_EQ (WideningEngine::levelCompensation (0.0f), 1.04f);
}

//==============================================================================
struct SafetyCase
{
    float correlation;
    float expected;
};

// Two straight segments: from 1 at 0.05 down to 0.75 at -0.25, then a gentler one down to 0.4 at
// -1. For example -0.5 lies a third of the way along the second, so it gives 0.75 - 0.35 / 3 =
// 0.633333. The rows at -0.2499 and -0.2501 show that the segments meet without a jump.
constexpr SafetyCase safetyCases[] = {
    { 1.0f, 1.0f },         { 0.2f, 1.0f },          { 0.05f, 1.0f },         { 0.0f, 0.958333f },
    { -0.1f, 0.875f },      { -0.25f, 0.75f },       { -0.5f, 0.633333f },    { -1.0f, 0.4f },
    { 0.0499f, 0.999917f }, { -0.2499f, 0.750083f }, { -0.2501f, 0.749953f },
};

TEST (WideningEngineCurves, SafetyGainTargetFallsWithTheCorrelation)
{
    for (const auto& row : safetyCases)
        EXPECT_NEAR (WideningEngine::safetyGainTarget (row.correlation), row.expected, 2.0e-6f) << row.correlation;
}

//==============================================================================
struct RatioGuardCase
{
    float sideToMidRms;
    float expected;
};

// The guard falls from 1 at a ratio of 0.06 to 0 at 0.52, and 0.29 is the midpoint.
constexpr RatioGuardCase ratioGuardCases[] = {
    { 0.0f, 1.0f }, { 0.06f, 1.0f }, { 0.29f, 0.5f }, { 0.52f, 0.0f }, { 1.0f, 0.0f }, { 4.0f, 0.0f },
};

TEST (WideningEngineCurves, RatioGuardClosesOnWideMaterial)
{
    // Two mid powers far apart give the same results, so the guard depends on the ratio and not on
    // the level.
    for (const float midPower : { 0.25f, 0.001f })
    {
        for (const auto& row : ratioGuardCases)
        {
            // The function takes powers while the table holds an RMS ratio, so the ratio is
            // squared: 0.29 with a mid power of 0.25 gives 0.021025.
            const float sidePower = row.sideToMidRms * row.sideToMidRms * midPower;
            EXPECT_NEAR (WideningEngine::ratioGuard (sidePower, midPower), row.expected, 1.0e-4f)
                << "side/mid " << row.sideToMidRms << ", mid power " << midPower;
        }
    }
}

struct TransientCase
{
    float fast;
    float slow;
    float expected;
};

// With slow at 0.1 the reduction starts at 0.108 and is complete at 0.226. Their midpoint, 0.167,
// gives (1 + 0.42) / 2 = 0.71. Larger rises stay at 0.42.
constexpr TransientCase transientCases[] = {
    { 0.1f, 0.1f, 1.0f },                           // steady
    { 0.108f, 0.1f, 1.0f },                         // 8 % above the slow envelope is still steady
    { 0.167f, 0.1f, 0.71f },                        // halfway
    { 0.2260f, 0.1f, 0.42f },                       // 2.08 slow + 0.018: full reduction
    { 3.0f, 0.1f, 0.42f },    { 0.0f, 0.5f, 1.0f }, // falling
};

TEST (WideningEngineCurves, TransientGuardDipsOnASharpRise)
{
    for (const auto& row : transientCases)
        EXPECT_NEAR (WideningEngine::transientGuard (row.fast, row.slow), row.expected, 1.0e-4f)
            << row.fast << " over " << row.slow;
}

// Borrows SafetyCase for its correlation and expected pair; the values belong to a different
// curve. The midpoint of -0.1 and 0.45 is 0.175, hence 0.5.
constexpr SafetyCase correlationGuardCases[] = {
    { -1.0f, 0.0f }, { -0.1f, 0.0f }, { 0.175f, 0.5f }, { 0.45f, 1.0f }, { 1.0f, 1.0f },
};

TEST (WideningEngineCurves, CorrelationGuardOpensBetweenMinusOneTenthAndPointFourFive)
{
    for (const auto& row : correlationGuardCases)
        EXPECT_NEAR (WideningEngine::correlationGuard (row.correlation), row.expected, 1.0e-6f) << row.correlation;

    // The closed end must be exactly 0, not merely close: the bloom tests hold the correlation at
    // -0.1 and expect output identical to that of an engine with the rainbow off.
    EXPECT_EQ (WideningEngine::correlationGuard (-0.1f), 0.0f);
    EXPECT_EQ (WideningEngine::correlationGuard (0.45f), 1.0f);
}

struct LevelMatchCase
{
    float midHighPower;
    float bloomPower;
    float expected;
};

// The result is the square root of the power ratio, so 0.04 over 0.01 gives 2. A bloom power of 0
// must reach the cap instead of dividing by zero, and a mid power of 0 gives 0, so silence isn't
// boosted.
constexpr LevelMatchCase levelMatchCases[] = {
    { 0.01f, 0.01f, 1.0f },  { 0.04f, 0.01f, 2.0f }, { 0.01f, 0.04f, 0.5f }, { 0.01f, 0.0f, 8.0f }, // capped
    { 1.0f, 1.0e-6f, 8.0f }, { 0.0f, 0.01f, 0.0f },
};

TEST (WideningEngineCurves, LevelMatchIsTheRmsRatioCappedAtEight)
{
    for (const auto& row : levelMatchCases)
        EXPECT_NEAR (WideningEngine::levelMatch (row.midHighPower, row.bloomPower), row.expected, 5.0e-5f)
            << row.midHighPower << " / " << row.bloomPower;
}

//==============================================================================
struct GlueCase
{
    double envelopeDb;
    float shape;
    float glue;
    float expected;
    float tolerance;
};

// The reduction is 0.065 dB for each decibel above -11 dB, capped at 0.85 dB, then multiplied by
// shape and glue. At 0 dB that is 11 * 0.065 = 0.715 dB. Halving either factor gives 0.959677;
// halving the linear reduction instead would give about 0.9605, far outside the tolerance.
const GlueCase glueCases[] = {
    { -11.0, 1.0f, 1.0f, 1.0f, 1.0e-6f },                                             // the knee
    { -11.5, 1.0f, 1.0f, 1.0f, 0.0f },                                                // below it nothing happens at all
    { -60.0, 1.0f, 1.0f, 1.0f, 0.0f },        { 0.0, 1.0f, 1.0f, 0.92098f, 2.0e-6f }, // 0.715 dB
    { 2.08, 1.0f, 1.0f, 0.906776f, 2.0e-6f },                                         // 0.85 dB, the most it ever takes
    { 20.0, 1.0f, 1.0f, 0.906776f, 2.0e-6f }, { 0.0, 0.0f, 1.0f, 1.0f, 0.0f },        // no macro, no glue
    { 0.0, 1.0f, 0.0f, 1.0f, 0.0f },          { 0.0, 0.5f, 1.0f, 0.959677f, 2.0e-6f }, // scaled in decibels: 0.3575 dB
    { 0.0, 1.0f, 0.5f, 0.959677f, 2.0e-6f },
};

TEST (WideningEngineCurves, GlueReducesAboveMinusElevenDecibels)
{
    for (const auto& row : glueCases)
    {
        const auto envelope = static_cast<float> (decibelsToGain (row.envelopeDb));
        EXPECT_NEAR (WideningEngine::glueGain (envelope, row.shape, row.glue), row.expected, row.tolerance)
            << row.envelopeDb << " dB, shape " << row.shape << ", glue " << row.glue;
    }
}

struct SaturationCase
{
    float input;
    float expected;
};

// Inputs between 0 and 1 come out slightly raised and those above 1 pulled back, with 1 as the
// fixed point between them.
constexpr SaturationCase saturationCases[] = {
    { 0.5f, 0.506225f }, { 1.0f, 1.0f }, { 2.0f, 1.958663f }, { 0.0f, 0.0f }, { 0.1f, 0.10181f },
};

TEST (WideningEngineCurves, SaturationKeepsFullScaleAndIsOdd)
{
    constexpr float fullMacroAmount = 0.055f;

    for (const auto& row : saturationCases)
    {
        EXPECT_NEAR (WideningEngine::saturate (row.input, fullMacroAmount), row.expected, 2.0e-6f) << row.input;
        // Compared exactly, so positive and negative half waves are treated alike and the stage
        // adds no offset of its own. The row at 0 passes because -0.0f equals 0.0f.
        EXPECT_EQ (WideningEngine::saturate (-row.input, fullMacroAmount),
                   -WideningEngine::saturate (row.input, fullMacroAmount))
            << row.input;
        // An amount of 0 has to return the input bit for bit, or the stage would colour the signal
        // while it is turned off.
        EXPECT_EQ (WideningEngine::saturate (row.input, 0.0f), row.input) << row.input;
    }

    EXPECT_EQ (WideningEngine::saturate (1.0f, fullMacroAmount), 1.0f);
}

//==============================================================================
struct MonoBelowCase
{
    float rawValue;
    float expectedHz;
    float tolerance;
};

constexpr MonoBelowCase monoBelowCases[] = {
    { 0.0f, 0.0f, 0.0f },      { 0.49f, 0.0f, 0.0f },        { -3.0f, 0.0f, 0.0f }, // ORIGINAL
    { 0.5f, 20.0f, 0.0f },     { 1.0f, 20.0f, 1.0e-4f },     { 2.0f, 20.0645f, 1.0e-3f },
    { 250.0f, 44.61f, 0.01f }, { 500.0f, 99.84f, 0.01f },    { 750.0f, 223.4f, 0.05f },
    { 999.0f, 498.4f, 0.05f }, { 1000.0f, 500.0f, 1.0e-3f }, { 1500.0f, 500.0f, 0.0f }, // clamped
};

TEST (WideningEngineCurves, MonoBelowRawValueMapsLogarithmicallyOntoTwentyToFiveHundredHertz)
{
    for (const auto& row : monoBelowCases)
        EXPECT_NEAR (WideningEngine::monoBelowHzForRawValue (row.rawValue), row.expectedHz, row.tolerance)
            << "raw " << row.rawValue;

    // Every step of the control multiplies the corner by the same ratio.
    const double stepRatio = std::pow (25.0, 1.0 / 999.0);

    // Starts at 1 because raw 0 returns 0 Hz and would make the divisor zero. It ends with the
    // pair 999 and 1000, the last before the clamp, where the ratio would drop to 1.
    for (int raw = 1; raw < 1000; ++raw)
    {
        const double ratio = WideningEngine::monoBelowHzForRawValue (static_cast<float> (raw + 1)) /
                             WideningEngine::monoBelowHzForRawValue (static_cast<float> (raw));
        ASSERT_NEAR (ratio, stepRatio, 2.0e-6) << "raw " << raw;
    }
}
} // namespace
