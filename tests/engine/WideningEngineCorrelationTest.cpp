#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The correlation the engine measures on its output and publishes to the editor, and the
// safety gain it drives.
namespace
{
using namespace WideningEngineTestSupport;

enum class Stereo
{
    mono,
    antiphase,
    independent,
    leftOnly,
};

struct CorrelationCase
{
    const char* name;
    Stereo stereo;
    float expected;
    float tolerance;
};

const CorrelationCase correlationCases[] = {
    { "mono", Stereo::mono, 1.0f, 1.0e-4f },
    { "antiphase", Stereo::antiphase, -1.0f, 1.0e-4f },
    { "independent", Stereo::independent, 0.0f, 0.05f },
    { "leftOnly", Stereo::leftOnly, 0.0f, 1.0e-3f }, // the right output is only rounding noise
};

TEST (WideningEngine, CorrelationOfTheOutput)
{
    for (const auto& row : correlationCases)
    {
        SCOPED_TRACE (row.name);

        WideningEngine engine;
        engine.prepare (48000.0);
        std::minstd_rand random (21);

        for (int n = 0; n < 96000; ++n)
        {
            const float left = 0.5f * uniformNoise (random);
            const float other = 0.5f * uniformNoise (random);
            const float right = row.stereo == Stereo::mono        ? left
                                : row.stereo == Stereo::antiphase ? -left
                                : row.stereo == Stereo::leftOnly  ? 0.0f
                                                                  : other;
            engine.processSample (left, right);
        }

        EXPECT_NEAR (engine.correlation, row.expected, row.tolerance);
        EXPECT_EQ (engine.displayCorrelation.load(), engine.correlation);
    }
}

TEST (WideningEngine, CorrelationReadsZeroOnSilenceRightAfterPrepare)
{
    WideningEngine engine;
    engine.prepare (48000.0);
    EXPECT_EQ (engine.displayCorrelation.load(), 1.0f);

    engine.processSample (0.0f, 0.0f);
    EXPECT_EQ (engine.correlation, 0.0f);
    EXPECT_EQ (engine.displayCorrelation.load(), 0.0f);
}

// Once the signal stops, the three energies decay together: the reading holds until their
// geometric mean approaches the 1e-12 floor, then falls to 0 as e / (e + 1e-12).
TEST (WideningEngine, CorrelationHoldsAfterTheSignalStopsThenFallsToZero)
{
    constexpr double sampleRate = 48000.0;
    WideningEngine engine;
    engine.prepare (sampleRate);
    std::minstd_rand random (4);

    for (int n = 0; n < 48000; ++n)
    {
        const float sample = 0.5f * uniformNoise (random);
        engine.processSample (sample, sample);
    }

    const double energyAtStop = engine.energyLeft;
    const double decayPerSample = std::exp (-1.0 / (sampleRate * 0.24));
    const double halfwaySeconds = 0.24 * std::log (energyAtStop / 1.0e-12);
    const double checkSeconds[] = { 1.0, 3.0, halfwaySeconds - 0.5, halfwaySeconds, halfwaySeconds + 0.5, 10.0 };

    int n = 0;
    for (const double checkAt : checkSeconds)
    {
        for (; n < static_cast<int> (checkAt * sampleRate); ++n)
            engine.processSample (0.0f, 0.0f);

        const double energy = energyAtStop * std::pow (decayPerSample, n);
        EXPECT_NEAR (engine.correlation, energy / (energy + 1.0e-12), 0.01) << checkAt << " s after the stop";
    }

    EXPECT_GT (halfwaySeconds, 5.0); // "several seconds" for a signal at -9 dBFS RMS
}

//==============================================================================
// The correlation falls to -1 on antiphase output and pulls the safety gain towards 0.4
// with its 80 ms time constant; on mono output it returns towards 1 with 900 ms.
TEST (WideningEngine, SafetyGainFallsFastAndRecoversSlowly)
{
    constexpr double sampleRate = 48000.0;
    WideningEngine engine;
    engine.prepare (sampleRate);

    // The coefficients' values are checked against their time constants by the prepare test;
    // using the stored ones keeps their float rounding out of a 96000-sample power.
    const double fallPerSample = engine.safetyFallCoeff;
    const double risePerSample = engine.safetyRiseCoeff;

    // The first sample still sees the correlation of 1 that prepare leaves.
    for (int n = 1; n <= 48000; ++n)
    {
        engine.processSample (0.5f, -0.5f);

        if (n % 480 == 0)
        {
            ASSERT_NEAR (engine.safetyGain, 0.4 + 0.6 * std::pow (fallPerSample, n - 1), 1.0e-4) << "sample " << n;
        }
    }

    engine.prepare (sampleRate);
    engine.safetyGain = 0.4f;

    for (int n = 1; n <= 96000; ++n)
    {
        engine.processSample (0.5f, 0.5f);

        if (n % 4800 == 0)
        {
            ASSERT_NEAR (engine.safetyGain, 1.0 - 0.6 * std::pow (risePerSample, n), 1.0e-4) << "sample " << n;
        }
    }
}
} // namespace
