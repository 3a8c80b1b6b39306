#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <string>

// The side's path: the five-band split, the width gains at a known drive and the MONO BELOW
// high-pass on the side's bass.
namespace
{
using namespace WideningEngineTestSupport;

TEST (WideningEngine, SideBandsAddUpToTheSide)
{
    WideningEngine engine;
    engine.prepare (48000.0);
    std::minstd_rand random (9);

    for (int n = 0; n < 48000; ++n)
    {
        const float side = uniformNoise (random);
        const auto bands = engine.splitSideBands (side);
        const float sum = bands[0] + bands[1] + bands[2] + bands[3] + bands[4];
        ASSERT_NEAR (sum, side, 4.0f * FLT_EPSILON) << "sample " << n;
    }
}

// Each band is the difference of two neighbouring one-pole lowpasses: 120, 350, 2000 and
// 8000 Hz.
TEST (WideningEngine, SideBandsSplitAtTheirCrossovers)
{
    constexpr double sampleRate = 48000.0;
    constexpr double cornersHz[] = { 120.0, 350.0, 2000.0, 8000.0 };

    for (const double frequencyHz : { 50.0, 200.0, 1000.0, 4000.0, 12000.0 })
    {
        SCOPED_TRACE (testing::Message() << frequencyHz << " Hz");

        std::array<std::complex<double>, 5> expected;
        std::complex<double> below { 0.0, 0.0 };

        for (std::size_t band = 0; band < 4; ++band)
        {
            const auto lowpass = lowpassResponse (cornersHz[band], frequencyHz, sampleRate);
            expected[band] = lowpass - below;
            below = lowpass;
        }

        expected[4] = 1.0 - below;

        WideningEngine engine;
        engine.prepare (sampleRate);
        const double omega = 2.0 * pi * frequencyHz / sampleRate;
        std::array<ToneMeter, 5> meters;
        meters.fill (ToneMeter { omega });

        // 0.5 s to settle, then one second: a whole number of periods at every test frequency.
        for (int n = 0; n < 72000; ++n)
        {
            const auto bands = engine.splitSideBands (static_cast<float> (std::sin (omega * n)));

            if (n >= 24000)
                for (std::size_t band = 0; band < 5; ++band)
                    meters[band].add (bands[band], n);
        }

        for (std::size_t band = 0; band < 5; ++band)
            EXPECT_NEAR (meters[band].amplitude(), std::abs (expected[band]), 1.0e-4) << "band " << band;
    }
}

//==============================================================================
enum class ChainInput
{
    quietMidAndSide, // positive correlation, below -34 dB: level compensation 1.04, safety gain 1
    quietSideOnly,   // correlation -1: safety gain settles at 0.4
    sideOnDc,        // side DC holding the input level at -20.5 dB: level compensation 0.99
};

struct ChainCase
{
    const char* name;
    float macro;
    float width;
    ChainInput input;
    double shape, smoothstep;        // macroShape and smoothstep at this macro
    std::array<double, 5> bandGains; // the width gains at the drive the input sets
};

// With harmonics, micro delay, depth, glue and the bloom at 0, the side at frequency f comes
// out as |sum of g_k B_k (f)| * (1 - 0.01 shape) * |1 - S + S HP120 (f)^2| times the small-signal
// slope of the saturation, 1 + 0.055 shape (1.035 / tanh (1.035) - 1); the mid only sees that
// slope. The band gains follow from drive = level compensation * shape * safety gain.
const ChainCase chainCases[] = {
    { "FullMacroWidthOff", 1.0f, 0.0f, ChainInput::quietMidAndSide, 1.0, 1.0, { 0.015, 1.0, 1.0, 1.0, 1.0 } },
    { "FullMacroDrive1_04", 1.0f, 1.0f, ChainInput::quietMidAndSide, 1.0, 1.0, { 0.015, 1.1872, 1.78, 2.508, 1.832 } },
    { "FullMacroSafetyGain0_4",
      1.0f,
      1.0f,
      ChainInput::quietSideOnly,
      1.0,
      1.0,
      { 0.015, 1.07488, 1.312, 1.6032, 1.3328 } }, // drive 1.04 * 0.4
    { "FullMacroLoudInput",
      1.0f,
      1.0f,
      ChainInput::sideOnDc,
      1.0,
      1.0,
      { 0.015, 1.07128, 1.297, 1.5742, 1.3168 } }, // drive 0.99 * 0.4
    { "HalfMacroWidthOff", 0.5f, 0.0f, ChainInput::quietMidAndSide, 0.21125, 0.5, { 0.5075, 1.0, 1.0, 1.0, 1.0 } },
    { "HalfMacroDrive0_2197",
      0.5f,
      1.0f,
      ChainInput::quietMidAndSide,
      0.21125,
      0.5,
      { 0.5075, 1.039546, 1.164775, 1.318565, 1.17576 } }, // drive 1.04 * 0.21125
};

class WideningEngineSideChain : public testing::TestWithParam<ChainCase>
{
};

TEST_P (WideningEngineSideChain, SideGainMatchesTheBandGainsAtAKnownDrive)
{
    const auto& row = GetParam();
    constexpr double sampleRate = 48000.0;
    constexpr double midHz = 300.0;
    constexpr double cornersHz[] = { 120.0, 350.0, 2000.0, 8000.0 };
    const double saturationSlope = 1.0 + 0.055 * row.shape * (1.035 / std::tanh (1.035) - 1.0);

    const double sideAmplitude = row.input == ChainInput::quietMidAndSide ? 0.001 : 0.002;
    const double midAmplitude = row.input == ChainInput::quietMidAndSide ? 0.008 : 0.0;
    const double sideDc = row.input == ChainInput::sideOnDc ? std::pow (10.0, -20.5 / 20.0) / 0.35 : 0.0;

    for (const double sideHz : { 40.0, 250.0, 1000.0, 4000.0, 12000.0 })
    {
        SCOPED_TRACE (testing::Message() << sideHz << " Hz");

        Settings settings;
        settings.macro = row.macro;
        settings.controls = { row.width, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
        WideningEngine engine;
        prepareWith (engine, settings, sampleRate);

        std::complex<double> widened { 0.0, 0.0 };
        std::complex<double> below { 0.0, 0.0 };

        for (std::size_t band = 0; band < 4; ++band)
        {
            const auto lowpass = lowpassResponse (cornersHz[band], sideHz, sampleRate);
            widened += row.bandGains[band] * (lowpass - below);
            below = lowpass;
        }

        widened += row.bandGains[4] * (1.0 - below);
        const auto highPass = highpassResponse (120.0, sideHz, sampleRate);
        const double expectedSideGain =
            std::abs (widened * (1.0 - row.smoothstep + row.smoothstep * highPass * highPass)) *
            (1.0 - 0.01 * row.shape) * saturationSlope;

        const double sideOmega = 2.0 * pi * sideHz / sampleRate;
        const double midOmega = 2.0 * pi * midHz / sampleRate;
        ToneMeter sideMeter { sideOmega };
        ToneMeter midMeter { midOmega };

        // Two seconds to settle (the safety gain falls with 80 ms), then one second: whole
        // periods of both tones.
        for (int n = 0; n < 144000; ++n)
        {
            const auto mid = static_cast<float> (midAmplitude * std::sin (midOmega * n));
            const auto side = static_cast<float> (sideDc + sideAmplitude * std::sin (sideOmega * n));
            const auto output = engine.processSample (mid + side, mid - side);

            if (n >= 96000)
            {
                sideMeter.add (0.5 * (output.left - output.right), n);
                midMeter.add (0.5 * (output.left + output.right), n);
            }
        }

        EXPECT_NEAR (sideMeter.amplitude() / sideAmplitude, expectedSideGain, 1.0e-3 * expectedSideGain);

        if (midAmplitude > 0.0)
        {
            EXPECT_NEAR (midMeter.amplitude() / midAmplitude, saturationSlope, 1.0e-3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Drives, WideningEngineSideChain, testing::ValuesIn (chainCases),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

//==============================================================================
struct HighPassCase
{
    double sideHz;
    float monoBelowHz;
    double sampleRate;
};

const HighPassCase highPassCases[] = {
    { 30.0, 100.0f, 48000.0 }, { 30.0, 100.0f, 44100.0 }, { 100.0, 100.0f, 48000.0 }, { 400.0, 100.0f, 96000.0 },
    { 30.0, 20.0f, 48000.0 },  { 60.0, 500.0f, 48000.0 }, { 30.0, 0.0f, 48000.0 }, // ORIGINAL at macro 0: untouched
};

class WideningEngineMonoBelow : public testing::TestWithParam<HighPassCase>
{
};

// Two cascaded one-pole high-passes at the chosen corner, applied to the side only.
TEST_P (WideningEngineMonoBelow, SideBassIsHighPassedWhileTheMidIsUntouched)
{
    const auto& row = GetParam();
    Settings settings;
    settings.monoBelowHz = row.monoBelowHz;

    WideningEngine engine;
    prepareWith (engine, settings, row.sampleRate);

    const double expectedGain =
        row.monoBelowHz > 0.0f ? std::norm (highpassResponse (row.monoBelowHz, row.sideHz, row.sampleRate)) : 1.0;

    constexpr double sideAmplitude = 0.5;
    constexpr double midHz = 440.0;
    const double sideOmega = 2.0 * pi * row.sideHz / row.sampleRate;
    const double midOmega = 2.0 * pi * midHz / row.sampleRate;
    const int settle = static_cast<int> (row.sampleRate);
    const int measure = static_cast<int> (row.sampleRate); // whole periods of both tones
    ToneMeter sideMeter { sideOmega };
    double largestMidError = 0.0;

    for (int n = 0; n < settle + measure; ++n)
    {
        const auto mid = static_cast<float> (0.3 * std::sin (midOmega * n));
        const auto side = static_cast<float> (sideAmplitude * std::sin (sideOmega * n));
        const auto output = engine.processSample (mid + side, mid - side);

        if (n >= settle)
        {
            sideMeter.add (0.5 * (output.left - output.right), n);
            largestMidError = std::max (largestMidError, std::abs (0.5 * (output.left + output.right) - mid));
        }
    }

    EXPECT_NEAR (sideMeter.amplitude() / sideAmplitude, expectedGain, 1.0e-3 * expectedGain + 1.0e-5);
    EXPECT_LT (largestMidError, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Corners, WideningEngineMonoBelow, testing::ValuesIn (highPassCases));
} // namespace
