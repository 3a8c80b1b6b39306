/*
 * Drives the widening engine with synthetic tones, sweeps, noise and silence, and compares its
 * output and its stored state with predictions computed here in double precision. Most checks
 * follow one path: settings go into the engine's targets, prepare derives coefficients and clears
 * state, processSample runs one stereo sample at a time, and meters or running maxima judge the
 * result. Calling prepare after the targets are written starts the smoothers on them, while
 * writing targets afterwards makes them glide, so that order decides what a test sees. Tone
 * measurements rely on a settling stretch followed by a window holding whole periods.
 */
#include "engine/WideningEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
// Double precision, because the expected coefficients are compared to within about 1e-7 and a
// float constant would already use up much of that margin.
constexpr double pi = 3.14159265358979323846;

// What the processor writes into the engine before each block.
struct Settings
{
    float macro = 0.0f;
    bool rainbow = false;
    float monoBelowHz = 0.0f;
    // Indexed by WideningEngine::Control. The default of 1 is 100 % for every control, the same as
    // the engine's construction values, so a test only names the controls it turns down.
    std::array<float, WideningEngine::numControls> controls { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
};

// Writes only the targets, never the smoothed values. What the engine does with them depends on
// the next call: prepare jumps to them, processSample takes one smoothing step towards them.
void writeControls (WideningEngine& engine, const Settings& settings)
{
    engine.controlTargets = settings.controls;
    engine.macroTarget = settings.macro;
    engine.rainbowTarget = settings.rainbow ? 1.0f : 0.0f;
    engine.monoBelowHz = settings.monoBelowHz;
}

// Settings written before prepare take effect at once, with no glide.
void prepareWith (WideningEngine& engine, const Settings& settings, double sampleRate)
{
    // Targets must be in place before prepare, since prepare copies them into the smoothed values.
    // With the two calls swapped, the tests that expect steady settings from the first sample
    // would measure a glide instead.
    writeControls (engine, settings);
    engine.prepare (sampleRate);
}

float uniformNoise (std::minstd_rand& random)
{
    // Maps the generator's integers linearly onto -1 to 1: the smallest gives 0 * 2 - 1 = -1, the
    // middle 0.5 * 2 - 1 = 0, the largest 1. The scaling is done by hand rather than with a
    // standard distribution, whose results may differ between library implementations, so a seed
    // gives the same kind of signal everywhere.
    return static_cast<float> (random() - random.min()) / static_cast<float> (random.max() - random.min()) * 2.0f -
           1.0f;
}

double seconds (int samples, double sampleRate)
{
    return samples / sampleRate;
}

// Gain of y = x - lowpass (x) with the engine's one-pole lowpass, at one frequency.
std::complex<double> lowpassResponse (double cornerHz, double frequencyHz, double sampleRate)
{
    // Frequency response of y[n] = c y[n-1] + (1 - c) x[n]. At 0 Hz zInverse is 1 and the gain is
    // exactly 1. At 48 kHz a 120 Hz corner gives c = exp (-0.015708) = 0.98442, and a 50 Hz tone
    // then passes with a magnitude of about 0.92.
    const double c = std::exp (-2.0 * pi * cornerHz / sampleRate);
    const auto zInverse = std::polar (1.0, -2.0 * pi * frequencyHz / sampleRate);
    return (1.0 - c) / (1.0 - c * zInverse);
}

// The complement of the lowpass: the input minus its lowpassed copy, so the gain is 0 at 0 Hz. The
// result stays complex because callers square it, blend it with the dry signal or take its norm,
// and the phase matters for the blend.
std::complex<double> highpassResponse (double cornerHz, double frequencyHz, double sampleRate)
{
    return 1.0 - lowpassResponse (cornerHz, frequencyHz, sampleRate);
}

// Amplitude of the frequencyHz component of a signal holding a whole number of its periods.
struct ToneMeter
{
    // Radians per sample, 2 pi f / fs. It has no default, so a meter has to be built as ToneMeter
    // { omega }.
    double omega;
    double inPhase = 0.0;
    double quadrature = 0.0;
    int count = 0;

    // Correlates the value with a sine and a cosine at omega. Over whole periods other tones that
    // also complete whole periods, and any constant offset, sum to nearly 0, which is what lets a
    // test measure a small tone riding on a large DC. The indices must run on without gaps.
    void add (double value, int sampleIndex)
    {
        inPhase += value * std::sin (omega * sampleIndex);
        quadrature += value * std::cos (omega * sampleIndex);
        ++count;
    }

    // A tone of amplitude A sums to A * count / 2 against a reference in phase with it, hence the
    // factor 2 / count. Taking hypot of the two sums makes the result independent of the phase
    // shift through the engine. With nothing added the result is not a number, so add must have
    // run first.
    double amplitude() const { return 2.0 / count * std::hypot (inPhase, quadrature); }
};

//==============================================================================
struct LowpassCorner
{
    const char* name;
    // A pointer to member, so one table row can name the same filter in whichever engine a test
    // has at hand.
    OnePoleLowpass WideningEngine::*filter;
    double cornerHz;
};

// The filters with a fixed corner. The two side high-passes are left out because their corner
// follows MONO BELOW, and the prepare test checks them on their own. The mid high-passes are
// stored as lowpasses too, so the same coefficient formula applies to them.
const LowpassCorner lowpassCorners[] = {
    { "sideLow120", &WideningEngine::sideLow120, 120.0 },     { "sideLow350", &WideningEngine::sideLow350, 350.0 },
    { "sideLow2000", &WideningEngine::sideLow2000, 2000.0 },  { "sideLow8000", &WideningEngine::sideLow8000, 8000.0 },
    { "midHighPassA", &WideningEngine::midHighPassA, 180.0 }, { "midHighPassB", &WideningEngine::midHighPassB, 180.0 },
    { "midLow750", &WideningEngine::midLow750, 750.0 },       { "midLow3200", &WideningEngine::midLow3200, 3200.0 },
    { "midLow9000", &WideningEngine::midLow9000, 9000.0 },
};

struct FollowerTiming
{
    const char* name;
    EnvelopeFollower WideningEngine::*follower;
    double attackMs;
    double releaseMs;
};

// Attack and release in milliseconds. The prepare test turns them into sample counts and never
// lets a count drop below one.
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

struct SmootherTiming
{
    const char* name;
    float WideningEngine::*coefficient;
    double timeConstantSeconds;
};

// One-pole smoothers given by their time constant in seconds. Unlike the followers, their expected
// coefficient has no one-sample minimum, which shows at very low rates.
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
    // An error in x becomes a relative error of the same size in exp (x), so the tolerance grows
    // with |ln (expected)|: for the 8 Hz DC blocker at a rate of 1 Hz, x is -50.3 and the
    // allowance is about 50 times wider. If the double result underflows to 0, as for 120 Hz at 1
    // Hz, the logarithm is skipped and only the 1e-30 remains.
    const double exponent = expected > 0.0 ? std::abs (std::log (expected)) : 0.0;
    EXPECT_NEAR (actual, expected, 3.0e-7 * expected * std::max (1.0, exponent) + 1.0e-30) << name;
}

struct PrepareCase
{
    double hostRate;
    // What the engine should store for hostRate. Rates below 1 Hz, negative ones included, are
    // expected to come out as 1.
    double expectedRate;
    float monoBelowHz;
};

// The third column covers both MONO BELOW states: 0 selects the fallback corner with its blend at
// 0, and a positive value is the corner itself with the blend at 1.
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
        settings.controls = { 0.1f, 0.9f, 0.4f, 0.6f, 0.3f, 0.7f };

        WideningEngine engine;
        // The first prepare uses another rate and the default settings, and the noise after it
        // fills filters, delay line, followers and energies. Without that, the zero checks further
        // down would pass on an engine that clears nothing.
        prepareWith (engine, Settings {}, 44100.0);
        std::minstd_rand random (3);

        for (int n = 0; n < 3000; ++n)
            engine.processSample (uniformNoise (random), uniformNoise (random));

        prepareWith (engine, settings, row.hostRate);
        const double fs = static_cast<float> (row.expectedRate);

        EXPECT_EQ (engine.sampleRate, row.expectedRate);

        for (const auto& corner : lowpassCorners)
        {
            // The member access binds tighter than the pointer-to-member operator, so this reads
            // corner.filter first and then applies it to the engine.
            const auto& filter = engine.*corner.filter;
            expectCoefficient (filter.coefficient, std::exp (-2.0 * pi * corner.cornerHz / fs), corner.name);
            EXPECT_EQ (filter.state, 0.0f) << corner.name;
        }

        // With MONO BELOW at 0 the high-pass coefficient still gets a value, that of 120 Hz. It
        // gives a later glide a defined place to start from, while the blend of 0 keeps the filter
        // out of the side at macro 0.
        const double sideCornerHz = row.monoBelowHz > 0.0f ? row.monoBelowHz : 120.0;
        const double sideCoefficient = std::exp (-2.0 * pi * sideCornerHz / fs);
        expectCoefficient (engine.monoBelowCoeff, sideCoefficient, "monoBelowCoeff");
        // Exact equality, because both cascaded stages have to run on the very same coefficient as
        // the smoothed one.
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
            // A time shorter than one sample counts as one sample. At a rate of 1 Hz an attack of
            // 45 ms would be 0.045 samples, so it becomes 1 and the coefficient is exp (-1) =
            // 0.368.
            const auto samples = [fs] (double ms) { return std::max (1.0, ms * 0.001 * fs); };
            EXPECT_EQ (follower.sampleRate, static_cast<float> (fs)) << timing.name;
            expectCoefficient (follower.attackCoefficient, std::exp (-1.0 / samples (timing.attackMs)), timing.name);
            expectCoefficient (follower.releaseCoefficient, std::exp (-1.0 / samples (timing.releaseMs)), timing.name);
            EXPECT_EQ (follower.envelope, 0.0f) << timing.name;
        }

        // No minimum applies here: at a rate of 1 Hz the 0.24 s correlation smoother is expected
        // at exp (-1 / 0.24) = 0.0155.
        for (const auto& timing : smootherTimings)
            expectCoefficient (engine.*timing.coefficient, std::exp (-1.0 / (fs * timing.timeConstantSeconds)),
                               timing.name);

        EXPECT_EQ (engine.microDelay.writeIndex, 0u);
        EXPECT_TRUE (std::all_of (engine.microDelay.buffer.begin(), engine.microDelay.buffer.end(),
                                  [] (float x) { return x == 0.0f; }));

        // The loop runs over pointers, so the engine's own networks are inspected rather than
        // copies.
        for (const auto* network : { &engine.bloomNetworkLow, &engine.bloomNetworkMid, &engine.bloomNetworkHigh })
            EXPECT_TRUE (
                std::all_of (network->states.begin(), network->states.end(), [] (float x) { return x == 0.0f; }));

        EXPECT_EQ (engine.depthAllpassState, 0.0f);
        EXPECT_EQ (engine.microDelayLfoPhase, 0.0f);
        EXPECT_EQ (engine.bloomLfoPhase, 0.0f);
        // The channel energies restart at a tiny positive value and the cross energy at 0, while
        // the correlation restarts at 1. The stored 1 therefore lasts only until the first sample
        // recomputes it from the energies.
        EXPECT_EQ (engine.energyLeft, 1.0e-9f);
        EXPECT_EQ (engine.energyRight, 1.0e-9f);
        EXPECT_EQ (engine.energyCross, 0.0f);
        EXPECT_EQ (engine.correlation, 1.0f);
        EXPECT_EQ (engine.displayCorrelation.load(), 1.0f);
        EXPECT_EQ (engine.safetyGain, 1.0f);

        // Exact equality shows that the smoothers were set to the targets rather than moved
        // towards them. The noise before ran with every control at 1 and macro 0, so none of these
        // values can be left over.
        EXPECT_EQ (engine.controlSmoothed, settings.controls);
        EXPECT_EQ (engine.macroSmoothed, settings.macro);
        EXPECT_EQ (engine.rainbowSmoothed, 1.0f);
    }
}

TEST (WideningEngine, ConstructionValuesHoldUntilTheFirstPrepare)
{
    // Never prepared, so this pins the member initialisers alone. They matter because the first
    // prepare starts from these targets when nothing has been written yet.
    WideningEngine engine;

    EXPECT_EQ (engine.sampleRate, 44100.0);
    EXPECT_EQ (engine.sideLow120.coefficient, 0.0f);
    EXPECT_EQ (engine.harmonicsDcBlocker.coefficient, 0.999f);
    EXPECT_EQ (engine.inputLevelFollower.sampleRate, 44100.0f);
    EXPECT_EQ (engine.inputLevelFollower.attackCoefficient, 0.0f);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // Spelling out six elements also ties the test to numControls being 6, since arrays of
    // different sizes do not compare.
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

//==============================================================================
enum class Material
{
    noise,
    sweep,
    // Noise peaking at 4, four times full scale, to show that no stage clips or saturates while
    // the macro is 0.
    hotNoise,
};

struct IdentityCase
{
    const char* name;
    Material material;
    double sampleRate;
    // At macro 0 these must not influence the output, so some rows mix zeros, ones and values
    // between them.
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
    // The rounding error grows with the signal, so the tolerance does too: about 4.8e-7 for a peak
    // of 1 and 1.9e-6 for the hot noise.
    const float tolerance = 4.0f * FLT_EPSILON * peak;
    const int samples = static_cast<int> (2.0 * row.sampleRate);
    double sweepPhase = 0.0;
    float largestError = 0.0f;

    for (int n = 0; n < samples; ++n)
    {
        float left, right;

        if (row.material == Material::sweep)
        {
            // Exponential sweep over two seconds: 20 Hz at the start, 20 * sqrt (1000) = 632 Hz
            // after one second and 20 kHz at the end.
            const double frequencyHz = 20.0 * std::pow (1000.0, seconds (n, row.sampleRate) / 2.0);
            // The phase is accumulated because the frequency changes with every sample. Computing
            // sin (2 pi f t) from the current f alone would give a different instantaneous
            // frequency.
            sweepPhase += 2.0 * pi * frequencyHz / row.sampleRate;
            left = static_cast<float> (0.9 * std::sin (sweepPhase));
            // The factor 1.3 and the offset keep the two channels at different frequencies, so
            // both mid and side carry signal and their phase relation keeps moving.
            right = static_cast<float> (0.7 * std::sin (1.3 * sweepPhase + 0.4));
        }
        else
        {
            // The shared part gives the channels a correlation of 0.36 / (0.36 + 0.16) = 0.69, so
            // mid and side are both busy. The weights 0.6 and 0.4 add up to 1, which keeps the
            // samples within the peak.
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
TEST (WideningEngine, SideBandsAddUpToTheSide)
{
    WideningEngine engine;
    engine.prepare (48000.0);
    std::minstd_rand random (9);

    for (int n = 0; n < 48000; ++n)
    {
        const float side = uniformNoise (random);
        const auto bands = engine.splitSideBands (side);
        // The sum telescopes: each lowpass output is added in one band and subtracted in the next,
        // leaving the input itself. Only the rounding of the float subtractions and additions can
        // remain, and the input never exceeds 1.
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

        // Kept complex until the final comparison. Neighbouring lowpasses shift the phase
        // differently, so subtracting their magnitudes would give the wrong band level near a
        // crossover.
        std::array<std::complex<double>, 5> expected;
        std::complex<double> below { 0.0, 0.0 };

        for (std::size_t band = 0; band < 4; ++band)
        {
            const auto lowpass = lowpassResponse (cornersHz[band], frequencyHz, sampleRate);
            expected[band] = lowpass - below;
            below = lowpass;
        }

        // The top band is whatever the 8 kHz lowpass leaves over, which is also why the five bands
        // add up to the input.
        expected[4] = 1.0 - below;

        WideningEngine engine;
        engine.prepare (sampleRate);
        const double omega = 2.0 * pi * frequencyHz / sampleRate;
        std::array<ToneMeter, 5> meters;
        meters.fill (ToneMeter { omega });

        // 0.5 s to settle, then one second: a whole number of periods at every test frequency.
        for (int n = 0; n < 72000; ++n)
        {
            // The splitter is called directly, so macro, controls and the later stages play no
            // part. It still advances the four filters by one sample, so it must be called exactly
            // once per sample.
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
class WideningEngineSmoothing : public testing::TestWithParam<double>
{
protected:
    // Has to agree with the control row of smootherTimings. The landing predictions scale with it
    // directly.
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
        // The remaining distance d shrinks as exp (-t / 0.045) and a step is d * (1 - c), so
        // solving for a step of 1.5 or 0.5 spacings gives the two times. At 48 kHz, 1 - c is
        // 4.63e-4, and the window runs from 0.385 s to 0.434 s.
        const double step = 1.0 - static_cast<double> (controlCoeff);
        const double spacing = std::ldexp (1.0, -24);
        return { controlSeconds * std::log (step / (1.5 * spacing)),
                 controlSeconds * std::log (step / (0.5 * spacing)) };
    }

    // Falling towards 0 the spacing keeps shrinking, so it is the 1e-5 snap that lands it:
    // the first sample n with controlCoeff^n < 1e-5.
    double fallingLandingSeconds (float controlCoeff) const
    {
        // At 48 kHz c is exp (-1 / 2160), so ln (1e-5) / ln (c) = 11.513 * 2160 = 24867.9. Rounded
        // up that is 24868 samples, or 0.518 s.
        return std::ceil (std::log (1.0e-5) / std::log (static_cast<double> (controlCoeff))) / rate();
    }
};

struct StepResult
{
    // Counted from 1, the number of samples processed when the target was first met; -1 means it
    // never was.
    int landingSample = -1;
    // Also stays true when the value never lands, so it says something only together with a check
    // of landingSample.
    bool stayedOnTarget = true;
};

// Sets a new target, feeds silence and records when the value read back first equals it. The
// target is written once before the loop, so sample 1 already takes the first step. The engine is
// left in its final state, which lets a caller chain a fall onto a rise.
template <typename SetTarget, typename ReadValue>
StepResult stepAndWatch (WideningEngine& engine, SetTarget setTarget, ReadValue readValue, float target, int samples)
{
    setTarget (engine);
    StepResult result;

    for (int n = 0; n < samples; ++n)
    {
        engine.processSample (0.0f, 0.0f);

        // Exact comparison on purpose: a smoother that stalls one float spacing short of its
        // target has not landed.
        if (readValue (engine) == target)
        {
            if (result.landingSample < 0)
                result.landingSample = n + 1;
        }
        else if (result.landingSample >= 0)
        {
            // The landing sample is kept, so a value that leaves and comes back still reports its
            // first arrival.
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
        // Cleared before prepare, so the smoothed controls start at exactly 0 and the whole rise
        // to 1 is observed.
        engine.controlTargets.fill (0.0f);
        engine.prepare (rate());
        const auto [earliestRise, latestRise] = risingLandingWindow (engine.controlCoeff);

        // One second is enough at the tested rates: the rise is due within about 0.44 s and the
        // fall after 0.518 s, which leaves a long stretch for checking that the value stays put.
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
        // The check before it uses the engine's own coefficient and would follow a wrong one. This
        // one fixes the time in seconds, the same at every rate.
        EXPECT_NEAR (seconds (fall.landingSample, rate()), 0.518, 1.0e-3);
        EXPECT_TRUE (fall.stayedOnTarget);
    }
}

TEST_P (WideningEngineSmoothing, MonoBelowWeightAndCornerLandExactly)
{
    const int oneSecond = static_cast<int> (rate());

    WideningEngine engine;
    // MONO BELOW is still 0 here, so prepare leaves the blend at 0 and the corner at 120 Hz. The
    // step to 100 Hz then has to move both the blend and the coefficient.
    engine.prepare (rate());
    const auto [earliestRise, latestRise] = risingLandingWindow (engine.controlCoeff);

    // Returns a setter that remembers its corner, in the shape stepAndWatch expects.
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

    // A further second in which the coefficient may not change by a single bit, so a corner that
    // is still creeping or flickering around its target is caught.
    for (int n = 0; n < oneSecond; ++n)
    {
        engine.processSample (0.0f, 0.0f);
        ASSERT_EQ (engine.monoBelowCoeff, cornerTarget);
    }

    const auto fall = stepAndWatch (engine, setCorner (0.0f), blend, 0.0f, oneSecond);
    // A blend that never lands reports -1, which makes this time negative and fails the
    // comparison, so no separate landing check is needed.
    EXPECT_NEAR (seconds (fall.landingSample, rate()), fallingLandingSeconds (engine.controlCoeff), 2.0 / rate());
    EXPECT_TRUE (fall.stayedOnTarget);
    // Switching MONO BELOW off sends the corner back to 120 Hz while the blend fades out.
    EXPECT_NEAR (engine.monoBelowCoeff, std::exp (-2.0 * pi * 120.0 / static_cast<float> (rate())), 1.0e-7);
}

struct ApproachCase
{
    const char* name;
    // Plain function pointers suffice because the lambdas in the table capture nothing.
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
            // The opposite end is set before prepare, so the distance starts at exactly 1. Setting
            // the real target afterwards starts the glide.
            row.setTarget (engine, 1.0f - target);
            engine.prepare (rate());
            row.setTarget (engine, target);

            for (int n = 1; n <= threeSeconds; ++n)
            {
                engine.processSample (0.0f, 0.0f);
                const double distance = std::abs (row.value (engine) - target);
                // Holds for the full three seconds, 50 time constants for the rainbow and 66 for
                // the macro. A fall to 0 is then about 1e-22 or less but still representable, and
                // a rise to 1 stalls slightly short of it through rounding.
                ASSERT_GT (distance, 0.0) << "snapped after " << n << " samples";

                // Two time constants in, the distance should be exp (-2) = 0.135. The prediction
                // uses n itself, so truncating the sample count to an integer does not matter.
                if (n == static_cast<int> (2.0 * row.timeConstantSeconds * rate()))
                {
                    EXPECT_NEAR (distance, std::exp (-n / (rate() * row.timeConstantSeconds)), 1.0e-4);
                }
            }

            // Allows for the rising stall: once a step is below half a float spacing the value
            // stops moving. For the rainbow at 96 kHz that happens about 1.7e-4 below 1.
            EXPECT_LT (std::abs (row.value (engine) - target), 5.0e-4);
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the rate is cast to
// an integer first, giving for example 48000Hz.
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
    // Written after prepare, so the engine still holds its construction values and has to glide
    // from them.
    writeControls (engine, settings);

    engine.processSample (0.0f, 0.0f);

    // The share of the remaining distance covered by one sample, 1 - exp (-1 / 2160) = 4.63e-4.
    // Control 0, heading from 1 to 0.2, should therefore read 1 - 0.8 * 4.63e-4 = 0.99963 after
    // the single sample.
    const double controlStep = 1.0 - std::exp (-1.0 / (sampleRate * 0.045));
    const double rainbowStep = 1.0 - std::exp (-1.0 / (sampleRate * 0.06));

    for (std::size_t control = 0; control < WideningEngine::numControls; ++control)
        EXPECT_NEAR (engine.controlSmoothed[control], 1.0 + (settings.controls[control] - 1.0) * controlStep, 1.0e-6)
            << "control " << control;

    EXPECT_NEAR (engine.macroSmoothed, 0.6 * controlStep, 1.0e-7);
    EXPECT_NEAR (engine.rainbowSmoothed, rainbowStep, 1.0e-7);
    EXPECT_NEAR (engine.monoBelowBlend, controlStep, 1.0e-7);

    // Only 0.1 s, about 2.2 time constants for the controls and 1.7 for the rainbow. The smoothers
    // are still well short of their targets, so the exact matches below can only come from
    // prepare.
    for (int n = 0; n < 4800; ++n)
        engine.processSample (0.0f, 0.0f);

    engine.prepare (96000.0);

    EXPECT_EQ (engine.controlSmoothed, settings.controls);
    EXPECT_EQ (engine.macroSmoothed, 0.6f);
    EXPECT_EQ (engine.rainbowSmoothed, 1.0f);
    EXPECT_EQ (engine.monoBelowBlend, 1.0f);
    EXPECT_NEAR (engine.monoBelowCoeff, std::exp (-2.0 * pi * 250.0 / 96000.0), 1.0e-7);
}

//==============================================================================
struct WiringCase
{
    const char* name;
    // Used as an index into Settings::controls.
    WideningEngine::Control control;
    // A tone the case does not want has its amplitude at 0, and its frequency is then irrelevant.
    double sideHz, sideAmplitude;
    double midHz, midAmplitude;
    bool rainbow;
    // Bounds on RMS (on - off) / RMS (on). When both are 0 the two engines have to agree exactly,
    // which is how a stage that must stay fully inactive is expressed.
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
    // Copied after macro and rainbow are set, so the two engines differ in one control and any
    // difference in output belongs to it.
    Settings oneOff = allOn;
    oneOff.controls[row.control] = 0.0f;

    WideningEngine on, off;
    // Both start with their smoothers on target, so the window holds no glide of the switched
    // control.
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

    // The engine with everything on is the reference. A value of 0.2 means the difference has a
    // fifth of the output's RMS. Every row has at least one tone with a non-zero amplitude, so the
    // divisor is not 0.
    const double relativeChange = std::sqrt (changeEnergy / signalEnergy);
    EXPECT_GE (relativeChange, row.smallestChange);
    EXPECT_LE (relativeChange, row.largestChange);
}

INSTANTIATE_TEST_SUITE_P (Controls, WideningEngineWiring, testing::ValuesIn (wiringCases),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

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
    // At macro 0.5 the smoothstep is 3 * 0.25 - 2 * 0.125 = 0.5, while the shape is only 0.21125.
    // The lowest band and the bass high-pass follow the first, the drive and the saturation the
    // second.
    double shape, smoothstep;        // macroShape and smoothstep at this macro
    // The lowest band is 1 - 0.985 * smoothstep, so 0.015 at full macro and 0.5075 at half. With
    // the width at 1 the others are 1 plus 0.18, 0.75, 1.45 and 0.8 times the drive: at 1.04 the
    // second band is 1 + 0.1872 and the fourth 1 + 1.508. With the width at 0 they stay at 1.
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
    // At full macro this is 1 + 0.055 * (1.035 / 0.7759 - 1) = 1.0184. It is the slope at zero, so
    // it holds only for tones small enough not to bend the curve, which is why the amplitudes
    // below are a few thousandths.
    const double saturationSlope = 1.0 + 0.055 * row.shape * (1.035 / std::tanh (1.035) - 1.0);

    const double sideAmplitude = row.input == ChainInput::quietMidAndSide ? 0.001 : 0.002;
    const double midAmplitude = row.input == ChainInput::quietMidAndSide ? 0.008 : 0.0;
    // 10^(-20.5 / 20) is 0.0944, and divided by 0.35 it puts a DC of about 0.27 on the side, over
    // a hundred times the tone. The level is thus steady and set by the DC. The bass high-pass
    // removes it later, and the meter ignores a constant anyway.
    const double sideDc = row.input == ChainInput::sideOnDc ? std::pow (10.0, -20.5 / 20.0) / 0.35 : 0.0;

    for (const double sideHz : { 40.0, 250.0, 1000.0, 4000.0, 12000.0 })
    {
        SCOPED_TRACE (testing::Message() << sideHz << " Hz");

        Settings settings;
        settings.macro = row.macro;
        // Only the width is left on. Any other control above 0 would add a stage that the
        // closed-form gain does not contain.
        settings.controls = { row.width, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
        WideningEngine engine;
        prepareWith (engine, settings, sampleRate);

        // Sums the weighted bands as complex numbers, because they overlap and differ in phase.
        // With all gains at 1 the sum telescopes to 1, so the rows with the width off test the
        // lowest band and the high-pass alone.
        std::complex<double> widened { 0.0, 0.0 };
        std::complex<double> below { 0.0, 0.0 };

        for (std::size_t band = 0; band < 4; ++band)
        {
            const auto lowpass = lowpassResponse (cornersHz[band], sideHz, sampleRate);
            widened += row.bandGains[band] * (lowpass - below);
            below = lowpass;
        }

        widened += row.bandGains[4] * (1.0 - below);
        // MONO BELOW is 0 here, so the high-pass runs at its fallback corner of 120 Hz. It is
        // squared for the two cascaded stages and mixed with the dry side by the smoothstep: fully
        // filtered at macro 1, half and half at 0.5.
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
                // The input was left = mid + side and right = mid - side, so half the difference
                // recovers the side and half the sum the mid.
                sideMeter.add (0.5 * (output.left - output.right), n);
                midMeter.add (0.5 * (output.left + output.right), n);
            }
        }

        // The tolerance is relative, 0.1 % of the expected gain, so it stays strict for the 40 Hz
        // tone, which the lowest band and the high-pass push down a long way.
        EXPECT_NEAR (sideMeter.amplitude() / sideAmplitude, expectedSideGain, 1.0e-3 * expectedSideGain);

        // The side-only inputs have no mid tone, and the ratio would divide by 0.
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
    // Macro and rainbow stay at 0, so the high-pass is the only stage that may alter the signal.
    settings.monoBelowHz = row.monoBelowHz;

    WideningEngine engine;
    prepareWith (engine, settings, row.sampleRate);

    // norm is the squared magnitude, which equals the gain of two identical stages in series. For
    // a tone at the corner itself, 100 Hz at 48 kHz, it is about 0.49. A setting of 0 keeps the
    // blend at 0, so the side passes unchanged.
    const double expectedGain =
        row.monoBelowHz > 0.0f ? std::norm (highpassResponse (row.monoBelowHz, row.sideHz, row.sampleRate)) : 1.0;

    constexpr double sideAmplitude = 0.5;
    constexpr double midHz = 440.0;
    const double sideOmega = 2.0 * pi * row.sideHz / row.sampleRate;
    const double midOmega = 2.0 * pi * midHz / row.sampleRate;
    // One second each to settle and to measure. The tone frequencies are whole numbers of hertz,
    // so a second holds whole periods at every rate.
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
            // Compared sample by sample instead of through a meter, so a phase shift or a leak
            // from the side would show up as well as a change in level.
            largestMidError = std::max (largestMidError, std::abs (0.5 * (output.left + output.right) - mid));
        }
    }

    EXPECT_NEAR (sideMeter.amplitude() / sideAmplitude, expectedGain, 1.0e-3 * expectedGain + 1.0e-5);
    EXPECT_LT (largestMidError, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Corners, WideningEngineMonoBelow, testing::ValuesIn (highPassCases));

//==============================================================================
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
    // Wider for independent noise: the correlation averages over a window of about 0.24 s, so its
    // reading keeps wandering around 0 instead of settling on it.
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
            // Drawn for every row, even when unused, so the left channel carries the same noise in
            // all four cases.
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
    // prepare leaves the cross energy at 0 and the channel energies slightly above 0. The first
    // silent sample therefore computes 0 over a positive number, and the reading drops from 1 to 0
    // at once.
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
    // The time at which the decaying energy equals 1e-12, so that e / (e + 1e-12) is 0.5. Half a
    // second earlier the energy is exp (0.5 / 0.24) = 8 times larger and the reading 0.89; half a
    // second later it is 0.11.
    const double halfwaySeconds = 0.24 * std::log (energyAtStop / 1.0e-12);
    const double checkSeconds[] = { 1.0, 3.0, halfwaySeconds - 0.5, halfwaySeconds, halfwaySeconds + 0.5, 10.0 };

    // Runs on across the checks, so the times have to be in ascending order. They are, as long as
    // the halfway point lies between 3.5 s and 9.5 s.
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
            // The exponent is n - 1 because the gain first moves on the second sample, when the
            // correlation of the first becomes visible. After 80 ms it should be near 0.4 + 0.6 *
            // 0.368 = 0.62.
            ASSERT_NEAR (engine.safetyGain, 0.4 + 0.6 * std::pow (fallPerSample, n - 1), 1.0e-4) << "sample " << n;
        }
    }

    engine.prepare (sampleRate);
    // Set after prepare, which would put it back to 1. Starting exactly at the lower limit makes
    // the recovery a plain exponential.
    engine.safetyGain = 0.4f;

    for (int n = 1; n <= 96000; ++n)
    {
        engine.processSample (0.5f, 0.5f);

        if (n % 4800 == 0)
        {
            // Here the exponent is n: mono output agrees with the correlation of 1 left by
            // prepare, so the very first sample already moves the gain. After 0.9 s it should be
            // near 1 - 0.6 * 0.368 = 0.78.
            ASSERT_NEAR (engine.safetyGain, 1.0 - 0.6 * std::pow (risePerSample, n), 1.0e-4) << "sample " << n;
        }
    }
}

//==============================================================================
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
    // Copied once the rainbow is on, so the two engines differ only in the amount.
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

        // The bloom may go into the side only. If part of it reached the mid, the mono sum of the
        // output would change.
        ASSERT_NEAR (0.5 * (fullOutput.left + fullOutput.right), input, 1.0e-7) << "sample " << n;

        // The first sample is silent and reads a correlation of 0; from then on mono plus a
        // little bloom keeps it near 1.
        if (n >= 4800)
        {
            ASSERT_NEAR (halfSide, 0.5 * fullSide, 1.0e-7) << "sample " << n;
            // Guards the premise of the comparison above it: if the correlation dipped in one
            // engine, the guard would scale the two blooms differently and the exact factor of 0.5
            // would be lost.
            ASSERT_GE (fullEngine.correlation, 0.45f) << "sample " << n;
        }

        // Only the second half is measured, after the follower attacks and the bloom's networks
        // have had a second to build up.
        if (n >= 48000)
        {
            sideEnergy += fullSide * fullSide;
            ++measured;
        }
    }

    // RMS of the tone after two 180 Hz high-pass stages: 0.25 / sqrt (2) = 0.177, times about
    // 0.946 at 1 kHz, gives 0.167.
    const double midHighRms = amplitude / std::sqrt (2.0) * std::norm (highpassResponse (180.0, toneHz, sampleRate));
    const double bloomToMidHigh = std::sqrt (sideEnergy / measured) / midHighRms;

    // The two power followers weigh peaks differently (18/420 ms against 70/850 ms), so the
    // level match is close but not exact.
    EXPECT_GT (bloomToMidHigh, 0.12 * 0.8);
    // Together the two bounds accept a ratio from 0.096 to 0.132.
    EXPECT_LT (bloomToMidHigh, 0.12 * 1.1);
}

struct RatioCase
{
    const char* name;
    // Not read when leftOnly is set. A signal in one channel alone has a mid and a side of equal
    // size, so that row is equivalent to a ratio of 1.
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
        // Mid and side use different frequencies, so they are uncorrelated and the ratio of their
        // amplitudes is also the ratio of their RMS values.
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

            // The first half second is skipped because the power followers start from 0 and need
            // time before their ratio reflects the material.
            if (n >= 24000)
                largestDifference =
                    std::max ({ largestDifference, std::abs (a.left - b.left), std::abs (a.right - b.right) });
        }

        // The narrow rows guard against an empty pass: without them a bloom that never sounds
        // would satisfy the test. For wide material the difference must be exactly 0, so the bloom
        // has to be multiplied by 0 and not merely made faint.
        if (row.expectBloom)
            EXPECT_GT (largestDifference, 1.0e-3f);
        else
            EXPECT_EQ (largestDifference, 0.0f);
    }
}

struct CorrelationGuardCase
{
    // Forced into both engines ahead of each sample. The rows from 0 upwards only ask that some
    // bloom is there, not how much.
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
            // Rewritten for every sample because processSample replaces it with its own
            // measurement. Both engines get the same value, so other stages that read the
            // correlation react alike and only the bloom can make a difference.
            withBloom.correlation = row.heldCorrelation;
            withoutBloom.correlation = row.heldCorrelation;
            const auto input = static_cast<float> (0.25 * std::sin (omega * n));
            const auto a = withBloom.processSample (input, input);
            const auto b = withoutBloom.processSample (input, input);
            // Tracked from the very first sample, with no settling time: a closed guard leaves
            // nothing to fade out.
            largestDifference =
                std::max ({ largestDifference, std::abs (a.left - b.left), std::abs (a.right - b.right) });
        }

        if (row.expectBloom)
            EXPECT_GT (largestDifference, 1.0e-4f);
        else
            EXPECT_EQ (largestDifference, 0.0f);
    }
}

//==============================================================================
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
        // At 384 kHz the bloom's step is about 2.9e-8 of a cycle. Just below 1 a float's spacing
        // is 6e-8, so a step under half of that would vanish, which is why phase and step are
        // doubles.
        const double increment = WideningEngine::lfoPhaseIncrement (row.lfoHz, row.sampleRate);
        const double periodSamples = row.sampleRate / row.lfoHz;

        double phase = 0.0;
        long long sample = 0;

        for (int wrap = 1; wrap <= 2; ++wrap)
        {
            // The condition advances the phase and tests it in one go; the loop ends when the new
            // phase is smaller than the previous one, which is the wrap. A stuck phase counts as
            // not smaller, so the loop goes on until the assertion in its body stops it.
            for (double previous = phase; (phase = WideningEngine::advanceLfoPhase (phase, increment)) >= previous;
                 previous = phase)
            {
                ++sample;
                ASSERT_LT (sample, static_cast<long long> (3.0 * periodSamples)) << "the phase stopped";
            }

            // The advance that wrapped ended the loop before its body ran, so it is counted here.
            ++sample;
            // The count runs on over both wraps. A wrap that threw away the fraction beyond 1
            // would start the second period late, though by less than a sample.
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
        // Macro 0 and the rainbow off: the oscillators have to keep running even when nothing
        // audible uses them.
        prepareWith (engine, Settings {}, sampleRate);

        constexpr int samples = 4800;
        for (int n = 0; n < samples; ++n)
            engine.processSample (0.1f, -0.05f);

        // Phases count in cycles and start at 0 after prepare. In 4800 samples neither comes near
        // 1, so no wrap has to be considered. The tolerance of 1e-15 leaves room for double
        // rounding only and would expose a phase stored as float.
        EXPECT_NEAR (engine.bloomLfoPhase, samples * WideningEngine::bloomLfoHz / sampleRate, 1.0e-15);
        EXPECT_NEAR (engine.microDelayLfoPhase, samples * WideningEngine::microDelayLfoHz / sampleRate, 1.0e-15);
    }
}
} // namespace
