#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>

// The rainbow bloom: how much side it adds to mono material, and the ratio and correlation
// guards that keep it off wide or out-of-phase material.
namespace
{
using namespace WideningEngineTestSupport;

// Bloom on, macro 0: with a mono input the processed side is exactly 0, so whatever side
// the output carries is the bloom. It scales exactly with "rainbow amount" while the
// correlation keeps its guard open, and sits near 0.12 of the mid above 180 Hz.
TEST (WideningEngineBloom, OnMonoInputTheBloomIsTheWholeSide)
{
    constexpr double sampleRate = 48000.0;
    constexpr double toneHz = 1000.0;
    constexpr double amplitude = 0.25;

    Settings full;
    full.rainbow = true;
    Settings half = full;
    half.controls[WideningEngine::rainbowAmountControl] = 0.5f;

    WideningEngine fullEngine, halfEngine;
    prepareWith (fullEngine, full, sampleRate);
    prepareWith (halfEngine, half, sampleRate);

    const double omega = 2.0 * pi * toneHz / sampleRate;
    double sideEnergy = 0.0;
    int measured = 0;

    for (int n = 0; n < 96000; ++n)
    {
        const auto input = static_cast<float> (amplitude * std::sin (omega * n));
        const auto fullOutput = fullEngine.processSample (input, input);
        const auto halfOutput = halfEngine.processSample (input, input);
        const double fullSide = 0.5 * (fullOutput.left - fullOutput.right);
        const double halfSide = 0.5 * (halfOutput.left - halfOutput.right);

        ASSERT_NEAR (0.5 * (fullOutput.left + fullOutput.right), input, 1.0e-7) << "sample " << n;

        // The first sample is silent and reads a correlation of 0; from then on mono plus a
        // little bloom keeps it near 1.
        if (n >= 4800)
        {
            ASSERT_NEAR (halfSide, 0.5 * fullSide, 1.0e-7) << "sample " << n;
            ASSERT_GE (fullEngine.correlation, 0.45f) << "sample " << n;
        }

        if (n >= 48000)
        {
            sideEnergy += fullSide * fullSide;
            ++measured;
        }
    }

    const double midHighRms = amplitude / std::sqrt (2.0) * std::norm (highpassResponse (180.0, toneHz, sampleRate));
    const double bloomToMidHigh = std::sqrt (sideEnergy / measured) / midHighRms;

    // The two power followers weigh peaks differently (18/420 ms against 70/850 ms), so the
    // level match is close but not exact.
    EXPECT_GT (bloomToMidHigh, 0.12 * 0.8);
    EXPECT_LT (bloomToMidHigh, 0.12 * 1.1);
}

struct RatioCase
{
    const char* name;
    double sideToMid; // RMS ratio of side to mid
    bool leftOnly;
    bool expectBloom;
};

const RatioCase ratioCases[] = {
    { "mono", 0.0, false, true },        { "slightlyWide", 0.3, false, true }, { "atTheLimit", 0.6, false, false },
    { "equalParts", 1.0, false, false }, { "mostlySide", 3.0, false, false },  { "leftOnly", 1.0, true, false },
};

// Material whose side is already 0.52 of its mid or more gets no bloom at all: once the
// power followers have settled, turning the rainbow on changes nothing.
TEST (WideningEngineBloom, WideMaterialGetsNoBloom)
{
    constexpr double sampleRate = 48000.0;

    for (const auto& row : ratioCases)
    {
        SCOPED_TRACE (row.name);

        Settings on;
        on.rainbow = true;
        WideningEngine withBloom, withoutBloom;
        prepareWith (withBloom, on, sampleRate);
        prepareWith (withoutBloom, Settings {}, sampleRate);

        std::minstd_rand random (8);
        const double midOmega = 2.0 * pi * 700.0 / sampleRate;
        const double sideOmega = 2.0 * pi * 1900.0 / sampleRate;
        float largestDifference = 0.0f;

        for (int n = 0; n < 96000; ++n)
        {
            float left, right;

            if (row.leftOnly)
            {
                left = 0.5f * uniformNoise (random);
                right = 0.0f;
            }
            else
            {
                const auto mid = static_cast<float> (0.3 * std::sin (midOmega * n));
                const auto side = static_cast<float> (0.3 * row.sideToMid * std::sin (sideOmega * n));
                left = mid + side;
                right = mid - side;
            }

            const auto a = withBloom.processSample (left, right);
            const auto b = withoutBloom.processSample (left, right);

            if (n >= 24000)
                largestDifference =
                    std::max ({ largestDifference, std::abs (a.left - b.left), std::abs (a.right - b.right) });
        }

        if (row.expectBloom)
            EXPECT_GT (largestDifference, 1.0e-3f);
        else
            EXPECT_EQ (largestDifference, 0.0f);
    }
}

struct CorrelationGuardCase
{
    float heldCorrelation;
    bool expectBloom;
};

constexpr CorrelationGuardCase correlationGuardCases[] = {
    { -1.0f, false }, { -0.5f, false }, { -0.1f, false }, { 0.0f, true }, { 0.45f, true }, { 1.0f, true },
};

// The bloom reads the correlation measured at the previous sample. Held at -0.1 or below,
// the bloom is gone: the engine with the rainbow on matches one with it off, sample for
// sample.
TEST (WideningEngineBloom, SustainedNegativeCorrelationSilencesTheBloom)
{
    constexpr double sampleRate = 48000.0;

    for (const auto& row : correlationGuardCases)
    {
        SCOPED_TRACE (row.heldCorrelation);

        Settings on;
        on.rainbow = true;
        WideningEngine withBloom, withoutBloom;
        prepareWith (withBloom, on, sampleRate);
        prepareWith (withoutBloom, Settings {}, sampleRate);

        const double omega = 2.0 * pi * 1000.0 / sampleRate;
        float largestDifference = 0.0f;

        for (int n = 0; n < 48000; ++n)
        {
            withBloom.correlation = row.heldCorrelation;
            withoutBloom.correlation = row.heldCorrelation;
            const auto input = static_cast<float> (0.25 * std::sin (omega * n));
            const auto a = withBloom.processSample (input, input);
            const auto b = withoutBloom.processSample (input, input);
            largestDifference =
                std::max ({ largestDifference, std::abs (a.left - b.left), std::abs (a.right - b.right) });
        }

        if (row.expectBloom)
            EXPECT_GT (largestDifference, 1.0e-4f);
        else
            EXPECT_EQ (largestDifference, 0.0f);
    }
}
} // namespace
