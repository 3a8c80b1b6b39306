/*
 * Checks the engine's members directly after prepare and after construction. The tables pair each
 * filter, follower and smoother, through a pointer to member, with the corner or time it should
 * have, and the prepare test recomputes each coefficient from those numbers in double precision.
 * Before the checked call the engine is prepared at another setting and fed noise, so leftover
 * state or a coefficient kept from the old rate shows up.
 */
#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

// What prepare sets: every coefficient derived from the rate, every state wiped, and the
// values a freshly constructed engine holds until then.
namespace
{
using namespace WideningEngineTestSupport;

// The coefficient expected from a corner is exp (-2 * pi * cornerHz / fs): 120 Hz at 48 kHz gives
// exp (-0.0157), about 0.984. The name serves failure messages only.
struct LowpassCorner
{
    const char* name;
    OnePoleLowpass WideningEngine::*filter;
    double cornerHz;
};

const LowpassCorner lowpassCorners[] = {
    { "sideLow120", &WideningEngine::sideLow120, 120.0 },     { "sideLow350", &WideningEngine::sideLow350, 350.0 },
    { "sideLow2000", &WideningEngine::sideLow2000, 2000.0 },  { "sideLow8000", &WideningEngine::sideLow8000, 8000.0 },
    { "midHighPassA", &WideningEngine::midHighPassA, 180.0 }, { "midHighPassB", &WideningEngine::midHighPassB, 180.0 },
    { "midLow750", &WideningEngine::midLow750, 750.0 },       { "midLow3200", &WideningEngine::midLow3200, 3200.0 },
    { "midLow9000", &WideningEngine::midLow9000, 9000.0 },
};

// Times become sample counts of at least 1, and the coefficient is exp (-1 / samples): an attack
// of 45 ms at 48 kHz is 2160 samples.
struct FollowerTiming
{
    const char* name;
    EnvelopeFollower WideningEngine::*follower;
    double attackMs;
    double releaseMs;
};

const FollowerTiming followerTimings[] = {
    { "inputLevel", &WideningEngine::inputLevelFollower, 45.0, 420.0 },
    { "outputLevel", &WideningEngine::outputLevelFollower, 28.0, 190.0 },
    { "midPower", &WideningEngine::midPowerFollower, 70.0, 850.0 },
    { "sidePower", &WideningEngine::sidePowerFollower, 70.0, 850.0 },
    { "midHighPower", &WideningEngine::midHighPowerFollower, 70.0, 850.0 },
    { "bloomPower", &WideningEngine::bloomPowerFollower, 18.0, 420.0 },
    { "transientFast", &WideningEngine::transientFastFollower, 1.5, 65.0 },
    { "transientSlow", &WideningEngine::transientSlowFollower, 32.0, 310.0 },
};

// Plain float members with the coefficient exp (-1 / (fs * seconds)). Unlike the followers they
// have no floor of one sample, so at 1 Hz the control value shrinks to about 2.2e-10.
struct SmootherTiming
{
    const char* name;
    float WideningEngine::*coefficient;
    double timeConstantSeconds;
};

const SmootherTiming smootherTimings[] = {
    { "correlation", &WideningEngine::correlationCoeff, 0.24 },
    { "control", &WideningEngine::controlCoeff, 0.045 },
    { "rainbow", &WideningEngine::rainbowCoeff, 0.06 },
    { "safetyFall", &WideningEngine::safetyFallCoeff, 0.08 },
    { "safetyRise", &WideningEngine::safetyRiseCoeff, 0.9 },
};

// exp (x) evaluated in single precision: the rounding of x itself scales with |x|.
void expectCoefficient (float actual, double expected, const char* name)
{
    // log (0) is minus infinity, and infinity times 0 in the tolerance would be NaN. An expected 0
    // does occur: 120 Hz at a rate of 1 Hz is exp (-754), too small even for a double. Only the
    // 1.0e-30 then remains as tolerance.
    const double exponent = expected > 0.0 ? std::abs (std::log (expected)) : 0.0;
    EXPECT_NEAR (actual, expected, 3.0e-7 * expected * std::max (1.0, exponent) + 1.0e-30) << name;
}

// expectedRate differs from hostRate where the host asks for less than 1 Hz: both 0.25 and -48000
// must end up as 1.
struct PrepareCase
{
    double hostRate;
    double expectedRate;
    float monoBelowHz;
};

const PrepareCase prepareCases[] = {
    { 44100.0, 44100.0, 0.0f }, { 48000.0, 48000.0, 250.0f }, { 192000.0, 192000.0, 20.0f },
    { 0.25, 1.0, 0.0f },        { -48000.0, 1.0, 0.0f },
};

// prepare must wipe whatever the audio left behind and derive every coefficient from the
// new rate, whatever ran before.
TEST (WideningEngine, PrepareSetsCoefficientsAndClearsEveryState)
{
    for (const auto& row : prepareCases)
    {
        SCOPED_TRACE (testing::Message() << "host rate " << row.hostRate << ", mono below " << row.monoBelowHz);

        Settings settings;
        settings.macro = 0.8f;
        settings.rainbow = true;
        settings.monoBelowHz = row.monoBelowHz;
        // Six different values, none equal to the construction value 1, so controls that were
        // swapped or not taken over would fail the comparison at the end.
        settings.controls = { 0.1f, 0.9f, 0.4f, 0.6f, 0.3f, 0.7f };

        WideningEngine engine;
        prepareWith (engine, Settings {}, 44100.0);
        std::minstd_rand random (3);

        // Fills filters, followers, delay and networks with non-zero values; without this the
        // checks for cleared state could pass on an engine that clears nothing.
        for (int n = 0; n < 3000; ++n)
            engine.processSample (uniformNoise (random), uniformNoise (random));

        prepareWith (engine, settings, row.hostRate);
        // Goes through float because the followers hold their rate in single precision. The rates
        // in the table are whole numbers that float represents exactly, so nothing is lost.
        const double fs = static_cast<float> (row.expectedRate);

        EXPECT_EQ (engine.sampleRate, row.expectedRate);

        for (const auto& corner : lowpassCorners)
        {
            const auto& filter = engine.*corner.filter;
            expectCoefficient (filter.coefficient, std::exp (-2.0 * pi * corner.cornerHz / fs), corner.name);
            EXPECT_EQ (filter.state, 0.0f) << corner.name;
        }

        // With mono-below off the high-pass filters still get a working corner, 120 Hz, and
        // monoBelowBlend is 0 instead of 1.
        const double sideCornerHz = row.monoBelowHz > 0.0f ? row.monoBelowHz : 120.0;
        const double sideCoefficient = std::exp (-2.0 * pi * sideCornerHz / fs);
        expectCoefficient (engine.monoBelowCoeff, sideCoefficient, "monoBelowCoeff");
        // Compared exactly, not recomputed: both stages have to hold the very same float as
        // monoBelowCoeff.
        EXPECT_EQ (engine.sideHighPassA.coefficient, engine.monoBelowCoeff);
        EXPECT_EQ (engine.sideHighPassB.coefficient, engine.monoBelowCoeff);
        EXPECT_EQ (engine.sideHighPassA.state, 0.0f);
        EXPECT_EQ (engine.sideHighPassB.state, 0.0f);
        EXPECT_EQ (engine.monoBelowBlend, row.monoBelowHz > 0.0f ? 1.0f : 0.0f);

        expectCoefficient (engine.harmonicsDcBlocker.coefficient, std::exp (-2.0 * pi * 8.0 / fs), "dc blocker");
        EXPECT_EQ (engine.harmonicsDcBlocker.previousInput, 0.0f);
        EXPECT_EQ (engine.harmonicsDcBlocker.state, 0.0f);

        for (const auto& timing : followerTimings)
        {
            const auto& follower = engine.*timing.follower;
            // The floor matters at a rate of 1 Hz, where even 850 ms is only 0.85 of a sample:
            // each time counts as 1 sample and each coefficient becomes exp (-1), about 0.368.
            const auto samples = [fs] (double ms) { return std::max (1.0, ms * 0.001 * fs); };
            EXPECT_EQ (follower.sampleRate, static_cast<float> (fs)) << timing.name;
            expectCoefficient (follower.attackCoefficient, std::exp (-1.0 / samples (timing.attackMs)), timing.name);
            expectCoefficient (follower.releaseCoefficient, std::exp (-1.0 / samples (timing.releaseMs)), timing.name);
            EXPECT_EQ (follower.envelope, 0.0f) << timing.name;
        }

        for (const auto& timing : smootherTimings)
            expectCoefficient (engine.*timing.coefficient, std::exp (-1.0 / (fs * timing.timeConstantSeconds)),
                               timing.name);

        EXPECT_EQ (engine.microDelay.writeIndex, 0u);
        EXPECT_TRUE (std::all_of (engine.microDelay.buffer.begin(), engine.microDelay.buffer.end(),
                                  [] (float x) { return x == 0.0f; }));

        for (const auto* network : { &engine.bloomNetworkLow, &engine.bloomNetworkMid, &engine.bloomNetworkHigh })
            EXPECT_TRUE (
                std::all_of (network->states.begin(), network->states.end(), [] (float x) { return x == 0.0f; }));

        EXPECT_EQ (engine.depthAllpassState, 0.0f);
        EXPECT_EQ (engine.microDelayLfoPhase, 0.0f);
        EXPECT_EQ (engine.bloomLfoPhase, 0.0f);
        // The two channel energies restart at a tiny positive value, not at 0 like the other
        // states, and the correlation restarts at 1, the value of a mono signal.
        EXPECT_EQ (engine.energyLeft, 1.0e-9f);
        EXPECT_EQ (engine.energyRight, 1.0e-9f);
        EXPECT_EQ (engine.energyCross, 0.0f);
        EXPECT_EQ (engine.correlation, 1.0f);
        EXPECT_EQ (engine.displayCorrelation.load(), 1.0f);
        EXPECT_EQ (engine.safetyGain, 1.0f);

        // prepare copies the targets into the smoothed values, so playback starts at the chosen
        // settings without a glide. This is why the targets must be written before the call.
        EXPECT_EQ (engine.controlSmoothed, settings.controls);
        EXPECT_EQ (engine.macroSmoothed, settings.macro);
        EXPECT_EQ (engine.rainbowSmoothed, 1.0f);
    }
}

// Pins the state before any prepare: filter and follower coefficients are 0, while the smoothers
// and the DC blocker hold 0.999. macro starts at 0 although the controls start at 1.
TEST (WideningEngine, ConstructionValuesHoldUntilTheFirstPrepare)
{
    WideningEngine engine;

    EXPECT_EQ (engine.sampleRate, 44100.0);
    EXPECT_EQ (engine.sideLow120.coefficient, 0.0f);
    EXPECT_EQ (engine.harmonicsDcBlocker.coefficient, 0.999f);
    EXPECT_EQ (engine.inputLevelFollower.sampleRate, 44100.0f);
    EXPECT_EQ (engine.inputLevelFollower.attackCoefficient, 0.0f);
    EXPECT_EQ (engine.controlTargets, (std::array<float, 6> { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ (engine.controlSmoothed, engine.controlTargets);
    EXPECT_EQ (engine.macroTarget, 0.0f);
    EXPECT_EQ (engine.macroSmoothed, 0.0f);
    EXPECT_EQ (engine.monoBelowHz, 0.0f);
    EXPECT_EQ (engine.monoBelowCoeff, 0.0f);
    EXPECT_EQ (engine.energyLeft, 1.0e-9f);
    EXPECT_EQ (engine.displayCorrelation.load(), 1.0f);

    for (const auto& timing : smootherTimings)
        EXPECT_EQ (engine.*timing.coefficient, 0.999f) << timing.name;
}
} // namespace
