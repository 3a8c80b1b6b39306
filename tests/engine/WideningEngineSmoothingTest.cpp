#include "engine/WideningEngine.h"
#include "engine/WideningEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

// How the controls, the macro, the rainbow weight and MONO BELOW glide to new targets, and
// where they start from after construction and after a later prepare.
namespace
{
using namespace WideningEngineTestSupport;

class WideningEngineSmoothing : public testing::TestWithParam<double>
{
protected:
    static constexpr double controlSeconds = 0.045;

    double rate() const { return GetParam(); }

    // Predictions use the engine's stored coefficient: over some 25000 samples its float
    // rounding alone moves the landing by a few samples. The prepare test checks its value.
    //
    // Rounding stalls a rising smoother near 1.0 once a step is below half a float
    // spacing (2^-24 just below 1). Steps of 0.5 to 1.5 spacings move it one spacing at a
    // time, which takes about one more time constant, so the mended snap lands between
    // these bounds.
    static std::pair<double, double> risingLandingWindow (float controlCoeff)
    {
        const double step = 1.0 - static_cast<double> (controlCoeff);
        const double spacing = std::ldexp (1.0, -24);
        return { controlSeconds * std::log (step / (1.5 * spacing)),
                 controlSeconds * std::log (step / (0.5 * spacing)) };
    }

    // Falling towards 0 the spacing keeps shrinking, so it is the 1e-5 snap that lands it:
    // the first sample n with controlCoeff^n < 1e-5.
    double fallingLandingSeconds (float controlCoeff) const
    {
        return std::ceil (std::log (1.0e-5) / std::log (static_cast<double> (controlCoeff))) / rate();
    }
};

struct StepResult
{
    int landingSample = -1;
    bool stayedOnTarget = true;
};

template <typename SetTarget, typename ReadValue>
StepResult stepAndWatch (WideningEngine& engine, SetTarget setTarget, ReadValue readValue, float target, int samples)
{
    setTarget (engine);
    StepResult result;

    for (int n = 0; n < samples; ++n)
    {
        engine.processSample (0.0f, 0.0f);

        if (readValue (engine) == target)
        {
            if (result.landingSample < 0)
                result.landingSample = n + 1;
        }
        else if (result.landingSample >= 0)
        {
            result.stayedOnTarget = false;
        }
    }

    return result;
}

TEST_P (WideningEngineSmoothing, ControlStepsLandExactlyOnTheirTargets)
{
    const int oneSecond = static_cast<int> (rate());

    for (std::size_t control = 0; control < WideningEngine::numControls; ++control)
    {
        SCOPED_TRACE (testing::Message() << "control " << control);

        WideningEngine engine;
        engine.controlTargets.fill (0.0f);
        engine.prepare (rate());
        const auto [earliestRise, latestRise] = risingLandingWindow (engine.controlCoeff);

        const auto rise = stepAndWatch (
            engine, [control] (WideningEngine& e) { e.controlTargets[control] = 1.0f; },
            [control] (const WideningEngine& e) { return e.controlSmoothed[control]; }, 1.0f, oneSecond);
        ASSERT_GT (rise.landingSample, 0);
        EXPECT_GE (seconds (rise.landingSample, rate()), earliestRise);
        EXPECT_LE (seconds (rise.landingSample, rate()), latestRise);
        EXPECT_TRUE (rise.stayedOnTarget);

        const auto fall = stepAndWatch (
            engine, [control] (WideningEngine& e) { e.controlTargets[control] = 0.0f; },
            [control] (const WideningEngine& e) { return e.controlSmoothed[control]; }, 0.0f, oneSecond);
        ASSERT_GT (fall.landingSample, 0);
        EXPECT_NEAR (seconds (fall.landingSample, rate()), fallingLandingSeconds (engine.controlCoeff), 2.0 / rate());
        EXPECT_NEAR (seconds (fall.landingSample, rate()), 0.518, 1.0e-3);
        EXPECT_TRUE (fall.stayedOnTarget);
    }
}

TEST_P (WideningEngineSmoothing, MonoBelowWeightAndCornerLandExactly)
{
    const int oneSecond = static_cast<int> (rate());

    WideningEngine engine;
    engine.prepare (rate());
    const auto [earliestRise, latestRise] = risingLandingWindow (engine.controlCoeff);

    const auto setCorner = [] (float hz) { return [hz] (WideningEngine& e) { e.monoBelowHz = hz; }; };
    const auto blend = [] (const WideningEngine& e) { return e.monoBelowBlend; };

    const auto rise = stepAndWatch (engine, setCorner (100.0f), blend, 1.0f, oneSecond);
    ASSERT_GT (rise.landingSample, 0);
    EXPECT_GE (seconds (rise.landingSample, rate()), earliestRise);
    EXPECT_LE (seconds (rise.landingSample, rate()), latestRise);
    EXPECT_TRUE (rise.stayedOnTarget);

    // By now the corner has glided from 120 Hz to 100 Hz and sits exactly on its target.
    const float cornerTarget = engine.monoBelowCoeff;
    EXPECT_NEAR (cornerTarget, std::exp (-2.0 * pi * 100.0 / static_cast<float> (rate())), 1.0e-7);
    EXPECT_EQ (engine.sideHighPassA.coefficient, cornerTarget);
    EXPECT_EQ (engine.sideHighPassB.coefficient, cornerTarget);

    for (int n = 0; n < oneSecond; ++n)
    {
        engine.processSample (0.0f, 0.0f);
        ASSERT_EQ (engine.monoBelowCoeff, cornerTarget);
    }

    const auto fall = stepAndWatch (engine, setCorner (0.0f), blend, 0.0f, oneSecond);
    EXPECT_NEAR (seconds (fall.landingSample, rate()), fallingLandingSeconds (engine.controlCoeff), 2.0 / rate());
    EXPECT_TRUE (fall.stayedOnTarget);
    EXPECT_NEAR (engine.monoBelowCoeff, std::exp (-2.0 * pi * 120.0 / static_cast<float> (rate())), 1.0e-7);
}

struct ApproachCase
{
    const char* name;
    void (*setTarget) (WideningEngine&, float);
    float (*value) (const WideningEngine&);
    double timeConstantSeconds;
};

const ApproachCase approachCases[] = {
    { "macro", [] (WideningEngine& e, float t) { e.macroTarget = t; },
      [] (const WideningEngine& e) { return e.macroSmoothed; }, 0.045 },
    { "rainbow", [] (WideningEngine& e, float t) { e.rainbowTarget = t; },
      [] (const WideningEngine& e) { return e.rainbowSmoothed; }, 0.06 },
};

// The macro and the rainbow weight never snap: they keep approaching exponentially, so
// switching the bloom off fades it with its 60 ms time constant.
TEST_P (WideningEngineSmoothing, MacroAndRainbowApproachWithoutSnapping)
{
    const int threeSeconds = static_cast<int> (3.0 * rate());

    for (const auto& row : approachCases)
    {
        SCOPED_TRACE (row.name);

        for (const float target : { 1.0f, 0.0f })
        {
            WideningEngine engine;
            row.setTarget (engine, 1.0f - target);
            engine.prepare (rate());
            row.setTarget (engine, target);

            for (int n = 1; n <= threeSeconds; ++n)
            {
                engine.processSample (0.0f, 0.0f);
                const double distance = std::abs (row.value (engine) - target);
                ASSERT_GT (distance, 0.0) << "snapped after " << n << " samples";

                if (n == static_cast<int> (2.0 * row.timeConstantSeconds * rate()))
                {
                    EXPECT_NEAR (distance, std::exp (-n / (rate() * row.timeConstantSeconds)), 1.0e-4);
                }
            }

            EXPECT_LT (std::abs (row.value (engine) - target), 5.0e-4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (SampleRates, WideningEngineSmoothing, testing::Values (44100.0, 48000.0, 96000.0),
                          [] (const auto& paramInfo)
                          { return std::to_string (static_cast<int> (paramInfo.param)) + "Hz"; });

// The processor writes the targets only from its first block on, so the first block after
// construction glides from the construction values; a later prepare starts from the values
// of the last block.
TEST (WideningEngine, FirstBlockGlidesWhileALaterPrepareStartsFromTheLastSettings)
{
    constexpr double sampleRate = 48000.0;
    WideningEngine engine;
    engine.prepare (sampleRate);

    Settings settings;
    settings.macro = 0.6f;
    settings.rainbow = true;
    settings.monoBelowHz = 250.0f;
    settings.controls = { 0.2f, 0.4f, 0.0f, 0.8f, 0.5f, 0.3f };
    writeControls (engine, settings);

    engine.processSample (0.0f, 0.0f);

    const double controlStep = 1.0 - std::exp (-1.0 / (sampleRate * 0.045));
    const double rainbowStep = 1.0 - std::exp (-1.0 / (sampleRate * 0.06));

    for (std::size_t control = 0; control < WideningEngine::numControls; ++control)
        EXPECT_NEAR (engine.controlSmoothed[control], 1.0 + (settings.controls[control] - 1.0) * controlStep, 1.0e-6)
            << "control " << control;

    EXPECT_NEAR (engine.macroSmoothed, 0.6 * controlStep, 1.0e-7);
    EXPECT_NEAR (engine.rainbowSmoothed, rainbowStep, 1.0e-7);
    EXPECT_NEAR (engine.monoBelowBlend, controlStep, 1.0e-7);

    for (int n = 0; n < 4800; ++n)
        engine.processSample (0.0f, 0.0f);

    engine.prepare (96000.0);

    EXPECT_EQ (engine.controlSmoothed, settings.controls);
    EXPECT_EQ (engine.macroSmoothed, 0.6f);
    EXPECT_EQ (engine.rainbowSmoothed, 1.0f);
    EXPECT_EQ (engine.monoBelowBlend, 1.0f);
    EXPECT_NEAR (engine.monoBelowCoeff, std::exp (-2.0 * pi * 250.0 / 96000.0), 1.0e-7);
}
} // namespace
