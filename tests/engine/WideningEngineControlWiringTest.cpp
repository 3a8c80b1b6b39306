#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>

// What the macro and the six controls do to the output: at macro 0 it is the input, at full
// macro each control scales its own stage and no other.
namespace
{
using namespace WideningEngineTestSupport;

enum class Material
{
    noise,
    sweep,
    hotNoise,
};

struct IdentityCase
{
    const char* name;
    Material material;
    double sampleRate;
    std::array<float, WideningEngine::numControls> controls;
};

const IdentityCase identityCases[] = {
    { "NoiseAt44k", Material::noise, 44100.0, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f } },
    { "NoiseAt96kMixedControls", Material::noise, 96000.0, { 0.3f, 0.9f, 0.0f, 1.0f, 0.5f, 0.7f } },
    { "SweepAt48k", Material::sweep, 48000.0, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f } },
    { "SweepAt192kMixedControls", Material::sweep, 192000.0, { 0.0f, 0.2f, 1.0f, 0.0f, 1.0f, 0.0f } },
    { "HotNoiseAt48k", Material::hotNoise, 48000.0, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f } },
};

class WideningEngineIdentity : public testing::TestWithParam<IdentityCase>
{
};

// Macro 0, rainbow off and ORIGINAL: every stage still runs, but the output is the input
// up to the rounding of the band split and the mid/side round trip.
TEST_P (WideningEngineIdentity, MacroZeroPassesTheInputThrough)
{
    const auto& row = GetParam();
    Settings settings;
    settings.controls = row.controls;

    WideningEngine engine;
    prepareWith (engine, settings, row.sampleRate);

    std::minstd_rand random (5);
    const float peak = row.material == Material::hotNoise ? 4.0f : 1.0f;
    const float tolerance = 4.0f * FLT_EPSILON * peak;
    const int samples = static_cast<int> (2.0 * row.sampleRate);
    double sweepPhase = 0.0;
    float largestError = 0.0f;

    for (int n = 0; n < samples; ++n)
    {
        float left, right;

        if (row.material == Material::sweep)
        {
            const double frequencyHz = 20.0 * std::pow (1000.0, seconds (n, row.sampleRate) / 2.0);
            sweepPhase += 2.0 * pi * frequencyHz / row.sampleRate;
            left = static_cast<float> (0.9 * std::sin (sweepPhase));
            right = static_cast<float> (0.7 * std::sin (1.3 * sweepPhase + 0.4));
        }
        else
        {
            const float shared = uniformNoise (random);
            left = peak * (0.6f * shared + 0.4f * uniformNoise (random));
            right = peak * (0.6f * shared + 0.4f * uniformNoise (random));
        }

        const auto output = engine.processSample (left, right);
        largestError = std::max ({ largestError, std::abs (output.left - left), std::abs (output.right - right) });
    }

    EXPECT_LE (largestError, tolerance);
}

INSTANTIATE_TEST_SUITE_P (Materials, WideningEngineIdentity, testing::ValuesIn (identityCases),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

//==============================================================================
struct WiringCase
{
    const char* name;
    WideningEngine::Control control;
    double sideHz, sideAmplitude;
    double midHz, midAmplitude;
    bool rainbow;
    double smallestChange, largestChange; // relative RMS change of the output
};

// Each control switched from 100 % to 0 at full macro, on material where its stage should
// act and on material where it should not: the micro delay only moves the side above 2 kHz,
// the depth only the presence range, the harmonics need level to bend, the glue needs level
// above -11 dBFS and the bloom needs a mid and no wide material.
const WiringCase wiringCases[] = {
    { "WidthOnTreble", WideningEngine::widthControl, 4000.0, 0.1, 0.0, 0.0, false, 0.2, 1.0 },
    { "HarmonicsOnALoudSide", WideningEngine::harmonicsControl, 1000.0, 0.5, 0.0, 0.0, false, 5.0e-4, 0.01 },
    { "HarmonicsOnAFaintSide", WideningEngine::harmonicsControl, 1000.0, 0.001, 0.0, 0.0, false, 0.0, 2.0e-5 },
    { "MicroDelayOnTreble", WideningEngine::microDelayControl, 6000.0, 0.1, 0.0, 0.0, false, 5.0e-4, 0.01 },
    { "MicroDelayOnBass", WideningEngine::microDelayControl, 150.0, 0.1, 0.0, 0.0, false, 0.0, 2.0e-5 },
    { "DepthOnPresence", WideningEngine::depthControl, 1500.0, 0.1, 0.0, 0.0, false, 2.0e-3, 0.02 },
    { "DepthOnSubBass", WideningEngine::depthControl, 30.0, 0.1, 0.0, 0.0, false, 0.0, 2.0e-4 },
    { "GlueOnLoudInput", WideningEngine::glueControl, 700.0, 0.3, 300.0, 0.6, false, 0.03, 0.12 },
    { "GlueOnQuietInput", WideningEngine::glueControl, 700.0, 0.01, 300.0, 0.02, false, 0.0, 0.0 },
    { "RainbowAmountOnMono", WideningEngine::rainbowAmountControl, 0.0, 0.0, 1000.0, 0.25, true, 0.05, 1.0 },
    { "RainbowAmountOnSideOnly", WideningEngine::rainbowAmountControl, 1000.0, 0.25, 0.0, 0.0, true, 0.0, 0.0 },
};

class WideningEngineWiring : public testing::TestWithParam<WiringCase>
{
};

TEST_P (WideningEngineWiring, EachControlScalesItsOwnStage)
{
    const auto& row = GetParam();
    constexpr double sampleRate = 48000.0;

    Settings allOn;
    allOn.macro = 1.0f;
    allOn.rainbow = row.rainbow;
    Settings oneOff = allOn;
    oneOff.controls[row.control] = 0.0f;

    WideningEngine on, off;
    prepareWith (on, allOn, sampleRate);
    prepareWith (off, oneOff, sampleRate);

    const double sideOmega = 2.0 * pi * row.sideHz / sampleRate;
    const double midOmega = 2.0 * pi * row.midHz / sampleRate;
    double signalEnergy = 0.0;
    double changeEnergy = 0.0;

    // Measured over 0.25 to 0.5 s: filters and followers have settled, and the two micro
    // delays, which sweep against each other and cross about 1.4 s after a prepare, are
    // still a quarter of a sample apart.
    for (int n = 0; n < 24000; ++n)
    {
        const auto side = static_cast<float> (row.sideAmplitude * std::sin (sideOmega * n));
        const auto mid = static_cast<float> (row.midAmplitude * std::sin (midOmega * n));
        const auto a = on.processSample (mid + side, mid - side);
        const auto b = off.processSample (mid + side, mid - side);

        if (n >= 12000)
        {
            signalEnergy += a.left * a.left + a.right * a.right;
            changeEnergy += (a.left - b.left) * (a.left - b.left) + (a.right - b.right) * (a.right - b.right);
        }
    }

    const double relativeChange = std::sqrt (changeEnergy / signalEnergy);
    EXPECT_GE (relativeChange, row.smallestChange);
    EXPECT_LE (relativeChange, row.largestChange);
}

INSTANTIATE_TEST_SUITE_P (Controls, WideningEngineWiring, testing::ValuesIn (wiringCases),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });
} // namespace
