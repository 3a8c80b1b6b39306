#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

// The two slow oscillators, the bloom's and the micro delay's: their periods at every rate and
// the engine's step of their phases.
namespace
{
using namespace WideningEngineTestSupport;

struct OscillatorCase
{
    const char* name;
    double lfoHz;
    double sampleRate;
};

constexpr OscillatorCase oscillatorCases[] = {
    { "bloom, 48 kHz", WideningEngine::bloomLfoHz, 48000.0 },
    { "bloom, 384 kHz", WideningEngine::bloomLfoHz, 384000.0 },
    { "micro delay, 48 kHz", WideningEngine::microDelayLfoHz, 48000.0 },
    { "micro delay, 384 kHz", WideningEngine::microDelayLfoHz, 384000.0 },
};

// Each wrap of the phase comes fs / f samples after the previous one (90.9 s for the bloom,
// 28.57 s for the micro delay) at every rate: a phase whose steps are rounded away runs
// slow or stops.
TEST (WideningEngine, SlowOscillatorsKeepTheirPeriodAtEveryRate)
{
    for (const auto& row : oscillatorCases)
    {
        SCOPED_TRACE (row.name);
        const double increment = WideningEngine::lfoPhaseIncrement (row.lfoHz, row.sampleRate);
        const double periodSamples = row.sampleRate / row.lfoHz;

        double phase = 0.0;
        long long sample = 0;

        for (int wrap = 1; wrap <= 2; ++wrap)
        {
            for (double previous = phase; (phase = WideningEngine::advanceLfoPhase (phase, increment)) >= previous;
                 previous = phase)
            {
                ++sample;
                ASSERT_LT (sample, static_cast<long long> (3.0 * periodSamples)) << "the phase stopped";
            }

            ++sample;
            EXPECT_NEAR (static_cast<double> (sample), wrap * periodSamples, 1.0) << "wrap " << wrap;
        }
    }
}

TEST (WideningEngine, EngineAdvancesBothOscillatorsByTheirExactStep)
{
    for (const double sampleRate : { 48000.0, 384000.0 })
    {
        SCOPED_TRACE (sampleRate);
        WideningEngine engine;
        prepareWith (engine, Settings {}, sampleRate);

        constexpr int samples = 4800;
        for (int n = 0; n < samples; ++n)
            engine.processSample (0.1f, -0.05f);

        EXPECT_NEAR (engine.bloomLfoPhase, samples * WideningEngine::bloomLfoHz / sampleRate, 1.0e-15);
        EXPECT_NEAR (engine.microDelayLfoPhase, samples * WideningEngine::microDelayLfoHz / sampleRate, 1.0e-15);
    }
}
} // namespace
