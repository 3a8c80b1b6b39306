/*
 * Feeds the engine bad samples, broken internal state and extreme sample rates, and checks that
 * what comes out stays finite and bounded. The garbage and poison tests run a second engine next
 * to the first, given silence instead of garbage or freshly prepared, and demand bit-equal output,
 * which is stricter than finite output: a lasting trace of the disturbance would show. The last
 * test has no such partner and only checks limits on the output and the published correlation. All
 * inputs come from seeded noise.
 */
#include "engine/WideningEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Covers -1 to 1 with both ends included, which the peak levels given further down rely on.
float uniformNoise (std::minstd_rand& random)
{
    return static_cast<float> (random() - random.min()) / static_cast<float> (random.max() - random.min()) * 2.0f -
           1.0f;
}

// Everything on: the settings that push the most through every stage.
void prepareFullSettings (WideningEngine& engine, double sampleRate, float monoBelowHz)
{
    // The targets go in before prepare, which takes them over as current values. Written
    // afterwards, they would be reached by a glide, and the first samples would run with other
    // settings.
    engine.controlTargets.fill (1.0f);
    engine.macroTarget = 1.0f;
    engine.rainbowTarget = 1.0f;
    engine.monoBelowHz = monoBelowHz;
    engine.prepare (sampleRate);
}

struct Frame
{
    float left;
    float right;
};

// Stereo noise with a common part, so the bloom and the correlation both have work to do.
std::vector<Frame> makeNoise (int samples, unsigned seed, float amplitude)
{
    // Each seed gives its own repeatable noise. The weights add up to 1, so no sample exceeds
    // amplitude.
    std::minstd_rand random (seed);
    std::vector<Frame> frames (static_cast<std::size_t> (samples));

    for (auto& frame : frames)
    {
        const float shared = uniformNoise (random);
        frame.left = amplitude * (0.7f * shared + 0.3f * uniformNoise (random));
        frame.right = amplitude * (0.7f * shared + 0.3f * uniformNoise (random));
    }

    return frames;
}

// Stricter than ==, which treats 0.0f and -0.0f as equal. It also calls two NaNs with the same
// bits equal, so the tests check for finite output separately.
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

//==============================================================================
struct GarbageCase
{
    const char* name;
    float left, right;
    // One sample is enough for values that do their damage at once; longer bursts also check that
    // the engine stays unaffected while garbage keeps coming.
    int burstSamples;
    float silentLeft, silentRight; // the same frame with the garbage channels silenced
    // False for loud input within the limit. The silenced partner then has to sound different,
    // which proves that the engine did not drop the samples.
    bool treatedAsSilence;
};

// The limit itself still counts as audio: 1000 is processed, while the next float above it is
// silenced. Where only one channel is bad, the silent frame keeps the other channel's value, so
// muting both channels would fail.
const GarbageCase garbageCases[] = {
    { "NanBurst", nan, nan, 64, 0.0f, 0.0f, true },
    { "NanLeft", nan, 0.25f, 64, 0.0f, 0.25f, true },
    { "PlusInfinityRight", 0.25f, infinity, 64, 0.25f, 0.0f, true },
    { "MinusInfinityBurst", -infinity, -infinity, 64, 0.0f, 0.0f, true },
    { "HugeFiniteSample", 1.0e30f, 1.0e30f, 1, 0.0f, 0.0f, true },   // its square overflows
    { "NegativeMaxFloat", -3.0e38f, 0.5f, 1, 0.0f, 0.5f, true },     // even mid and side overflow
    { "SquareStillFinite", 1.0e18f, -1.0e18f, 1, 0.0f, 0.0f, true }, // would hold the followers up for a minute
    { "JustAboveTheLimit", std::nextafter (1000.0f, 2000.0f), 0.0f, 16, 0.0f, 0.0f, true },
    { "AtTheLimit", 1000.0f, -1000.0f, 16, 0.0f, 0.0f, false }, // loud, but audio
    { "LoudButSane", 300.0f, 280.0f, 16, 0.0f, 0.0f, false },
};

class WideningEngineGarbageInput : public testing::TestWithParam<GarbageCase>
{
};

// Without the guard a single NaN or overflowing sample poisons the filters, followers and
// correlation energies for good. A sample that is non-finite or beyond +-1000 must behave
// exactly like silence in that channel, before, during and after the burst.
TEST_P (WideningEngineGarbageInput, BehavesLikeSilenceInThatChannel)
{
    const auto& row = GetParam();
    constexpr double sampleRate = 48000.0;
    const auto audio = makeNoise (3 * 48000, 17, 0.5f);
    // Half a second of ordinary noise first, so that filters and followers are charged when the
    // burst arrives, and then about 2.5 seconds in which a lasting trace could show.
    constexpr std::size_t burstStart = 24000;
    const auto burstEnd = burstStart + static_cast<std::size_t> (row.burstSamples);

    WideningEngine engine, reference;
    prepareFullSettings (engine, sampleRate, 0.0f);
    prepareFullSettings (reference, sampleRate, 0.0f);

    bool allFinite = true;
    bool sameAsSilence = true;

    // Both engines advance in step and see the same frames except during the burst. The results
    // are gathered in two flags and checked once after the loop, so a failure does not print
    // thousands of messages.
    for (std::size_t n = 0; n < audio.size(); ++n)
    {
        const bool inBurst = n >= burstStart && n < burstEnd;
        const auto input = inBurst ? Frame { row.left, row.right } : audio[n];
        const auto silenced = inBurst ? Frame { row.silentLeft, row.silentRight } : audio[n];

        const auto output = engine.processSample (input.left, input.right);
        const auto expected = reference.processSample (silenced.left, silenced.right);
        allFinite = allFinite && std::isfinite (output.left) && std::isfinite (output.right);
        sameAsSilence =
            sameAsSilence && sameBits (output.left, expected.left) && sameBits (output.right, expected.right);
    }

    // Needed besides the comparison: if both engines produced the same NaN, sameBits would accept
    // it.
    EXPECT_TRUE (allFinite);
    EXPECT_TRUE (std::isfinite (engine.displayCorrelation.load()));

    if (row.treatedAsSilence)
        EXPECT_TRUE (sameAsSilence);
    else
        EXPECT_FALSE (sameAsSilence); // processed as audio, not dropped
}

// The row names become test names, which may hold only letters, digits and underscores and must
// not repeat.
INSTANTIATE_TEST_SUITE_P (Samples, WideningEngineGarbageInput, testing::ValuesIn (garbageCases),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

//==============================================================================
struct PoisonCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // reaches the engine through its argument.
    void (*poison) (WideningEngine&);
};

// Each row breaks a single piece of state, so a failing test name tells which one the engine does
// not recover from. A new state member that can turn non-finite needs its own row here.
const PoisonCase poisonCases[] = {
    { "InputLevelFollower", [] (WideningEngine& e) { e.inputLevelFollower.envelope = infinity; } },
    { "OutputLevelFollower", [] (WideningEngine& e) { e.outputLevelFollower.envelope = infinity; } },
    { "MidPowerFollower", [] (WideningEngine& e) { e.midPowerFollower.envelope = infinity; } },
    { "SidePowerFollower", [] (WideningEngine& e) { e.sidePowerFollower.envelope = infinity; } },
    { "MidHighPowerFollower", [] (WideningEngine& e) { e.midHighPowerFollower.envelope = nan; } },
    { "BloomPowerFollower", [] (WideningEngine& e) { e.bloomPowerFollower.envelope = infinity; } },
    { "TransientFastFollower", [] (WideningEngine& e) { e.transientFastFollower.envelope = infinity; } },
    { "TransientSlowFollower", [] (WideningEngine& e) { e.transientSlowFollower.envelope = infinity; } },
    { "SideBandLowpass", [] (WideningEngine& e) { e.sideLow120.state = nan; } },
    { "SideTrebleLowpass", [] (WideningEngine& e) { e.sideLow8000.state = infinity; } },
    { "SideHighPass", [] (WideningEngine& e) { e.sideHighPassB.state = nan; } },
    { "MidHighPass", [] (WideningEngine& e) { e.midHighPassA.state = infinity; } },
    { "BloomBandLowpass", [] (WideningEngine& e) { e.midLow9000.state = nan; } },
    { "HarmonicsDcBlocker", [] (WideningEngine& e) { e.harmonicsDcBlocker.previousInput = infinity; } },
    { "DepthAllpass", [] (WideningEngine& e) { e.depthAllpassState = nan; } },
    { "BloomNetworkLow", [] (WideningEngine& e) { e.bloomNetworkLow.states[0] = infinity; } },
    { "BloomNetworkHigh", [] (WideningEngine& e) { e.bloomNetworkHigh.states[5] = nan; } },
    { "MicroDelayBuffer", [] (WideningEngine& e) { e.microDelay.buffer.fill (nan); } },
    { "EnergyLeft", [] (WideningEngine& e) { e.energyLeft = infinity; } },
    { "EnergyRight", [] (WideningEngine& e) { e.energyRight = infinity; } },
    { "EnergyCross", [] (WideningEngine& e) { e.energyCross = nan; } },
    { "Correlation", [] (WideningEngine& e) { e.correlation = nan; } },
    { "SafetyGain", [] (WideningEngine& e) { e.safetyGain = nan; } },
    { "MacroSmoothed", [] (WideningEngine& e) { e.macroSmoothed = nan; } },
    { "RainbowSmoothed", [] (WideningEngine& e) { e.rainbowSmoothed = infinity; } },
};

class WideningEnginePoisonedState : public testing::TestWithParam<PoisonCase>
{
};

// Whatever state turns non-finite, the sample that finds it comes out finite and from the
// next sample on the engine sounds exactly like one freshly prepared with the same settings.
TEST_P (WideningEnginePoisonedState, RecoversAsIfFreshlyPrepared)
{
    constexpr double sampleRate = 48000.0;
    // Two different seeds, so the audio after the poisoning does not repeat what the engine has
    // already heard.
    const auto before = makeNoise (24000, 31, 0.5f);
    const auto after = makeNoise (48000, 32, 0.5f);

    WideningEngine engine;
    prepareFullSettings (engine, sampleRate, 150.0f);

    for (const auto& frame : before)
        engine.processSample (frame.left, frame.right);

    GetParam().poison (engine);
    // Spends after[0] on the sample that meets the bad state. Only its being finite is checked
    // here, not its value.
    const auto poisonedFrame = engine.processSample (after[0].left, after[0].right);
    EXPECT_TRUE (std::isfinite (poisonedFrame.left) && std::isfinite (poisonedFrame.right));

    WideningEngine fresh;
    prepareFullSettings (fresh, sampleRate, 150.0f);
    std::size_t mismatches = 0;

    // Starts at 1 because the poisoned engine has already used up frame 0, which the fresh one
    // never sees. Equal output from here on therefore means that the recovery also wiped whatever
    // frame 0 left behind.
    for (std::size_t n = 1; n < after.size(); ++n)
    {
        const auto output = engine.processSample (after[n].left, after[n].right);
        const auto expected = fresh.processSample (after[n].left, after[n].right);

        if (! sameBits (output.left, expected.left) || ! sameBits (output.right, expected.right))
            ++mismatches;
    }

    EXPECT_EQ (mismatches, 0u);
    // Also fails if both values are NaN, as NaN never equals itself.
    EXPECT_EQ (engine.displayCorrelation.load(), fresh.displayCorrelation.load());
}

INSTANTIATE_TEST_SUITE_P (States, WideningEnginePoisonedState, testing::ValuesIn (poisonCases),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

//==============================================================================
struct RateCase
{
    double sampleRate;
    float monoBelowHz;
    // Shorter at high rates to limit the work: half a second at 768 kHz is already 384000 samples.
    // The 1 Hz row needs 60 seconds to get just 60 samples.
    double durationSeconds;
};

const RateCase rateCases[] = {
    { 8000.0, 0.0f, 4.0 },   { 11025.0, 500.0f, 4.0 }, { 16000.0, 0.0f, 4.0 },   { 22050.0, 20.0f, 4.0 },
    { 32000.0, 0.0f, 4.0 },  { 44100.0, 0.0f, 4.0 },   { 44100.0, 500.0f, 4.0 }, { 48000.0, 99.84f, 4.0 },
    { 88200.0, 0.0f, 3.0 },  { 96000.0, 500.0f, 3.0 }, { 176400.0, 0.0f, 2.0 },  { 192000.0, 20.0f, 2.0 },
    { 192000.0, 0.0f, 2.0 }, { 768000.0, 0.0f, 0.5 },  { 1.0, 0.0f, 60.0 }, // rates a host should never send
};

class WideningEngineSampleRates : public testing::TestWithParam<RateCase>
{
};

// Full settings, full-scale noise with occasional hot peaks: every output stays finite and
// within a sane range, and the published correlation stays in [-1, 1].
TEST_P (WideningEngineSampleRates, FullSettingsStayFiniteOnNoise)
{
    const auto& row = GetParam();
    WideningEngine engine;
    prepareFullSettings (engine, row.sampleRate, row.monoBelowHz);

    std::minstd_rand random (99);
    const auto samples = static_cast<int> (row.durationSeconds * row.sampleRate);
    int nonFinite = 0;
    float loudest = 0.0f;
    float lowestCorrelation = 1.0f, highestCorrelation = -1.0f;

    for (int n = 0; n < samples; ++n)
    {
        // The first 50 of every 9973 samples are four times louder. The noise mix peaks at 1, so
        // these bursts reach up to 4, and the run opens with one, even at 1 Hz.
        const float gain = n % 9973 < 50 ? 4.0f : 1.0f;
        const float shared = uniformNoise (random);
        const auto output = engine.processSample (gain * (0.5f * shared + 0.5f * uniformNoise (random)),
                                                  gain * (0.5f * shared - 0.5f * uniformNoise (random)));

        // Bad frames are counted and kept out of loudest, so the two checks at the end report
        // separate problems.
        if (! std::isfinite (output.left) || ! std::isfinite (output.right))
            ++nonFinite;
        else
            loudest = std::max ({ loudest, std::abs (output.left), std::abs (output.right) });

        // Relaxed order is enough: the engine runs on this same thread, so the load sees the value
        // stored last.
        const float published = engine.displayCorrelation.load (std::memory_order_relaxed);
        lowestCorrelation = std::min (lowestCorrelation, published);
        highestCorrelation = std::max (highestCorrelation, published);
    }

    EXPECT_EQ (nonFinite, 0);
    // Five times the highest possible input peak of 4: a bound against runaway feedback or gain,
    // not a statement about the normal level.
    EXPECT_LT (loudest, 20.0f);
    EXPECT_GE (lowestCorrelation, -1.0f);
    EXPECT_LE (highestCorrelation, 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Rates, WideningEngineSampleRates, testing::ValuesIn (rateCases),
                          [] (const auto& paramInfo)
                          {
                              // The corner belongs in the name because 44100 and 192000 appear
                              // twice, and two equal names would be rejected. The casts drop the
                              // decimals, since a point is not allowed in a test name: 99.84
                              // becomes 48000Hz_99HzCorner.
                              return std::to_string (static_cast<int> (paramInfo.param.sampleRate)) + "Hz_" +
                                     std::to_string (static_cast<int> (paramInfo.param.monoBelowHz)) + "HzCorner";
                          });
} // namespace
