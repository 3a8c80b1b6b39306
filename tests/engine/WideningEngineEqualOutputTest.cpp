/*
 * Runs the same generated stereo signals through the reference engine, sample by sample, and
 * through the block-based engine, then bounds the largest gap between their outputs. makeSignal
 * works from a fixed seed, so repeated calls give identical input. writeSettings fills either
 * engine and has to come before prepare for a run to start at those settings instead of gliding to
 * them. compareWithReference returns one Difference per instruction set, in the order asked for,
 * and the tolerance test prints and checks them. The parameterised tests need no reference: they
 * check exact silence, pass-through at macro 0 and independence from block size.
 */
#include "ReferenceWideningEngine.h"
#include "engine/WideningEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The optimised engine against the straightforward one it was derived from: every output
// sample of ten-second signals within 1e-5, on both instruction sets.
namespace
{
using InstructionSet = WideningEngine::InstructionSet;
constexpr double pi = 3.14159265358979323846;
// An absolute bound on the sample value, not one relative to the signal: 1.0e-5 lies 100 dB below
// full scale, since 20 * log10 (1.0e-5) = -100.
constexpr float equalOutputTolerance = 1.0e-5f;

// Ten seconds per signal; one under AddressSanitizer, whose build checks memory rather than
// arithmetic and runs this test several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double signalSeconds = 1.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature. The question sits in its own nested #if
// because a preprocessor without that macro cannot parse the call, even behind a defined() that is
// false.
constexpr double signalSeconds = 1.0;
#else
constexpr double signalSeconds = 10.0;
#endif
#else
constexpr double signalSeconds = 10.0;
#endif

// The defaults put macro, rainbow and the controls at 1, so a test that changes nothing runs with
// everything up, and a test of one setting only has to lower that one.
struct Settings
{
    float macro = 1.0f;
    bool rainbow = true;
    float monoBelowHz = 120.0f;
    std::array<float, WideningEngine::numControls> controls { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
};

// A template so that one body serves both engines: it compiles for any type that has these four
// members. The controls, macro and rainbow are written as targets, which the engine's smoothed
// values then glide towards, so a change made between blocks is not heard at full strength at
// once.
template <typename Engine> void writeSettings (Engine& engine, const Settings& settings)
{
    engine.controlTargets = settings.controls;
    engine.macroTarget = settings.macro;
    // The switch is passed as a number because the engine smooths it like the other targets,
    // passing through values between 0 and 1.
    engine.rainbowTarget = settings.rainbow ? 1.0f : 0.0f;
    engine.monoBelowHz = settings.monoBelowHz;
}

enum class Signal
{
    wideNoise,     // independent channels: the bloom's guards hold it at 0
    mostlyMono,    // a shared part with a little of each channel: the bloom is the side
    sweep,         // 20 Hz to the top of the band, a little wider than mono
    silenceToLoud, // two seconds of nothing, then near full scale
    antiPhase,     // left = -right, then mono: the safety gain falls and recovers
    garbage,       // mostly-mono noise with NaN, infinities and absurd samples now and then
    automation,    // mostly-mono noise while every control moves, in odd block sizes
    fadingToWide,  // from mono to independent channels: the correlation wanders across 0.45
    wideRising,    // independent channels from -34 to +6 dB: the glue from rest past its deepest reduction
};

struct Stereo
{
    std::vector<float> left, right;
};

// Maps the generator's whole range onto -1 to 1: random.min() gives 0 / range * 2 - 1 = -1 and
// random.max() gives 1. Both ends can occur, so the peak levels worked out from the gains in
// makeSignal are reachable.
float uniformNoise (std::minstd_rand& random)
{
    return static_cast<float> (random() - random.min()) / static_cast<float> (random.max() - random.min()) * 2.0f -
           1.0f;
}

Stereo makeSignal (Signal signal, double sampleRate, double durationSeconds)
{
    const auto frames = static_cast<std::size_t> (durationSeconds * sampleRate);
    Stereo out { std::vector<float> (frames), std::vector<float> (frames) };
    // The fixed seed makes a signal depend on its arguments alone, so a failing frame number
    // points at the same sample in the next run.
    std::minstd_rand random (17);
    double phase = 0.0;

    for (std::size_t n = 0; n < frames; ++n)
    {
        const double t = static_cast<double> (n) / sampleRate;
        // Three values are drawn in each frame whether or not the signal uses them, so the noise
        // stays in step between signals: mostlyMono, automation and garbage carry the same
        // samples, apart from the frames that garbage overwrites.
        const float shared = uniformNoise (random);
        const float a = uniformNoise (random);
        const float b = uniformNoise (random);
        float l = 0.0f, r = 0.0f;

        switch (signal)
        {
            case Signal::wideNoise:
                l = 0.5f * a;
                r = 0.5f * b;
                break;
            case Signal::mostlyMono:
            case Signal::automation:
            case Signal::garbage:
                l = 0.5f * shared + 0.02f * a;
                r = 0.5f * shared + 0.02f * b;
                break;
            case Signal::sweep:
            {
                // Stays below half the sample rate, where a sine would fold back. At 44.1 kHz the
                // limit is 0.45 * 44100 = 19845 Hz; at 48 kHz and above it is 20000 Hz.
                const double topHz = std::min (20000.0, 0.45 * sampleRate);
                // The phase is summed step by step because the frequency changes with each sample:
                // 20 Hz at t = 0, rising by equal ratios to topHz at the end. Computing sin (2 *
                // pi * f * t) from the current f would give a different, faster sweep.
                phase += 2.0 * pi * 20.0 * std::pow (topHz / 20.0, t / durationSeconds) / sampleRate;
                l = static_cast<float> (0.8 * std::sin (phase));
                // The slightly lower level and the fixed lead of 0.35 radians keep a small side
                // signal alive at each frequency of the sweep.
                r = static_cast<float> (0.7 * std::sin (phase + 0.35));
                break;
            }
            case Signal::silenceToLoud:
                // Until then l and r keep their initial 0.0f, so the engine sees exact zeros
                // rather than faint noise before the jump.
                if (t >= 2.0)
                {
                    l = 0.9f * (0.8f * shared + 0.2f * a);
                    r = 0.9f * (0.8f * shared + 0.2f * b);
                }
                break;
            case Signal::antiPhase:
                l = 0.6f * shared;
                // In the first half the little extra noise keeps the mid from cancelling
                // completely. In the second half right equals left bit for bit, so the side input
                // is exactly 0.
                r = t < durationSeconds / 2.0 ? -l + 0.01f * b : l;
                break;
            case Signal::wideRising:
            {
                // Rises by equal ratios, that is, evenly in decibels: 0.02 (-34 dB) at the start,
                // 0.02 * 10 = 0.2 halfway and 0.02 * 100 = 2.0 (+6 dB) at the end, so the last
                // part goes beyond full scale.
                const auto level = static_cast<float> (0.02 * std::pow (100.0, t / durationSeconds));
                l = level * a;
                r = level * b;
                break;
            }
            case Signal::fadingToWide:
            {
                // For noises of equal power the correlation is (1 - wide)^2 / ((1 - wide)^2 +
                // wide^2): 1 at the start, 0.5 halfway and 0 at the end. It passes 0.45 near wide
                // = 0.525, just after the middle.
                const auto wide = static_cast<float> (t / durationSeconds);
                l = 0.5f * ((1.0f - wide) * shared + wide * a);
                r = 0.5f * ((1.0f - wide) * shared + wide * b);
                break;
            }
        }

        // One bad sample per 9973 frames, the first at frame 5000 and the next at 14973. The
        // quotient n / 9973 steps through the table, so frame 5000 takes entry 0 (NaN) and frame
        // 14973 entry 1 (infinity). Only the left channel is hit, while the right one goes on
        // carrying audio.
        if (signal == Signal::garbage && n % 9973 == 5000)
        {
            constexpr float absurd[] = { std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         1.0e30f,
                                         -3.0e38f,
                                         1001.0f };
            l = absurd[(n / 9973) % 6];
        }

        out.left[n] = l;
        out.right[n] = r;
    }

    return out;
}

// The settings of the automation case for one block: everything moves.
Settings automatedSettings (int block, bool rainbow)
{
    // Depends on the block number alone, so the reference and each instruction set receive
    // identical settings for the same block. Block 0 gives macro 0.5 and all controls at 1.
    Settings s;
    s.macro = 0.5f + 0.5f * std::sin (0.05f * static_cast<float> (block));
    // Out of every 120 blocks the last 40 (80 to 119) run with the rainbow off, provided the
    // caller enabled it; otherwise it stays off throughout.
    s.rainbow = rainbow && (block / 40) % 3 != 2;
    // Jumps every 25 blocks instead of gliding. The zeros make the run switch the mono-below
    // setting off and on again, not just move its corner.
    constexpr float corners[] = { 0.0f, 20.0f, 120.0f, 0.0f, 500.0f, 63.0f };
    s.monoBelowHz = corners[(block / 25) % 6];

    // Each control swings between 0 and 1 at its own speed, the sixth six times as fast as the
    // first, so their combinations keep changing.
    for (std::size_t c = 0; c < s.controls.size(); ++c)
        s.controls[c] = 0.5f + 0.5f * std::cos (0.03f * static_cast<float> (block) * static_cast<float> (c + 1));

    return s;
}

// Mixes single samples, odd lengths and long blocks, so block edges fall at shifting places: the
// ten sizes add up to 2393 frames before the list repeats.
constexpr int oddBlockSizes[] = { 1, 7, 61, 128, 333, 517, 64, 3, 1024, 255 };

// The defaults mean no difference at all: frame stays 0 when the two outputs match exactly, so it
// only says something when largest is above 0.
struct Difference
{
    float largest = 0.0f;
    std::size_t frame = 0;
};

// Runs the reference and the optimised engine on every instruction set this processor has
// over the signal, in the processor's way: settings written before each block. Returns the
// largest difference of each instruction set, in the order of `instructionSets`.
std::vector<Difference> compareWithReference (Signal signal, double sampleRate, bool rainbow,
                                              const std::vector<InstructionSet>& instructionSets)
{
    const Stereo input = makeSignal (signal, sampleRate, signalSeconds);
    Settings settings;
    settings.rainbow = rainbow;
    const auto frames = static_cast<int> (input.left.size());

    const auto blockSize = [signal] (int block)
    { return signal == Signal::automation ? oddBlockSizes[block % std::size (oddBlockSizes)] : 512; };

    // Starts as a copy of the input and is overwritten in place, while input itself stays
    // untouched for the engine runs below.
    Stereo expected = input;
    {
        reference::ReferenceWideningEngine yardstick;
        writeSettings (yardstick, settings);
        yardstick.prepare (sampleRate);

        // start has to advance before block does, because it must grow by the size of the block
        // just finished. With the automation sizes the blocks start at 0, 1, 8, 69 and so on.
        for (int start = 0, block = 0; start < frames; start += blockSize (block), ++block)
        {
            if (signal == Signal::automation)
                writeSettings (yardstick, automatedSettings (block, rainbow));

            for (int n = start; n < std::min (frames, start + blockSize (block)); ++n)
            {
                const auto out =
                    yardstick.processSample (expected.left[(std::size_t) n], expected.right[(std::size_t) n]);
                expected.left[(std::size_t) n] = out.left;
                expected.right[(std::size_t) n] = out.right;
            }
        }
    }

    std::vector<Difference> differences;

    for (const auto instructionSet : instructionSets)
    {
        Stereo output = input;
        WideningEngine engine;
        writeSettings (engine, settings);
        engine.prepare (sampleRate, instructionSet);

        for (int start = 0, block = 0; start < frames; start += blockSize (block), ++block)
        {
            if (signal == Signal::automation)
                writeSettings (engine, automatedSettings (block, rainbow));

            // Works in place, and the last block is cut to the frames that remain so that it does
            // not run past the vectors.
            engine.processBlock (output.left.data() + start, output.right.data() + start,
                                 std::min (blockSize (block), frames - start));
        }

        Difference difference;

        for (std::size_t n = 0; n < input.left.size(); ++n)
        {
            const float error =
                std::max (std::abs (output.left[n] - expected.left[n]), std::abs (output.right[n] - expected.right[n]));

            // A NaN difference counts as the largest possible.
            if (! (error <= difference.largest))
                difference = { std::isnan (error) ? std::numeric_limits<float>::infinity() : error, n };
        }

        differences.push_back (difference);
    }

    return differences;
}

// Cutting a signal into different blocks changes no bit of the output, while the controls
// glide at fixed frames.
void expectBlockSizesChangeNoBit (Signal signal, InstructionSet instructionSet)
{
    const Stereo input = makeSignal (signal, 48000.0, 3.0);
    const auto frames = static_cast<int> (input.left.size());
    std::vector<Stereo> outputs;

    // Size 1 comes first and so becomes the layout that the others are compared with.
    for (const int blockSize : { 1, 13, 64, 512, 4096 })
    {
        Stereo output = input;
        WideningEngine engine;
        writeSettings (engine, automatedSettings (0, true));
        engine.prepare (48000.0, instructionSet);

        for (int start = 0; start < frames; start += blockSize)
        {
            // Settings change at fixed frames, whatever the block size.
            if (start % 4096 == 0)
                writeSettings (engine, automatedSettings (start / 4096, true));

            // Also cut at the next multiple of 4096, so that each layout stops exactly where the
            // settings change. Only size 13 needs this: 315 blocks of 13 reach frame 4095, and the
            // next block is 1 frame long.
            const int count = std::min ({ blockSize, frames - start, 4096 - start % 4096 });
            engine.processBlock (output.left.data() + start, output.right.data() + start, count);

            // Cancels what the loop header adds too much. With size 13 at frame 4095 and count 1,
            // start becomes 4083 and the header's += 13 brings it to 4096. The last block of the
            // signal needs no such step, as the loop ends there.
            if (count < blockSize && start + count < frames)
                start += count - blockSize; // the rest of this block comes next
        }

        outputs.push_back (std::move (output));
    }

    // memcmp rather than a tolerance: even 0.0f against -0.0f counts as a change.
    for (std::size_t k = 1; k < outputs.size(); ++k)
        EXPECT_TRUE (
            std::memcmp (outputs[k].left.data(), outputs[0].left.data(), input.left.size() * sizeof (float)) == 0 &&
            std::memcmp (outputs[k].right.data(), outputs[0].right.data(), input.right.size() * sizeof (float)) == 0)
            << "block layout " << k << ", signal " << static_cast<int> (signal);
}

//==============================================================================
struct InstructionSetCase
{
    const char* name;
    InstructionSet instructionSet;
};

// Baseline has to stay first and AVX2 second: the tolerance test indexes this table with the
// position in its own list of available sets. The names become part of test names, so they hold
// letters and digits only.
constexpr InstructionSetCase instructionSets[] = {
    { "Baseline", InstructionSet::baseline },
    { "Avx2", InstructionSet::avx2 },
};

class WideningEngineEqualOutput : public testing::TestWithParam<InstructionSetCase>
{
protected:
    // A skip raised here keeps the test body from running, so no parameterised test has to ask
    // about the processor itself.
    void SetUp() override
    {
        if (GetParam().instructionSet == InstructionSet::avx2 && ! WideningEngine::avx2Available())
            GTEST_SKIP() << "this processor has no AVX2 with FMA";
    }
};

struct SignalCase
{
    const char* name;
    Signal signal;
};

// These names are only printed, never used as test names, so spaces and commas are fine.
constexpr SignalCase signalCases[] = {
    { "wide noise", Signal::wideNoise },
    { "mostly mono", Signal::mostlyMono },
    { "sweep", Signal::sweep },
    { "silence to loud", Signal::silenceToLoud },
    { "anti-phase then mono", Signal::antiPhase },
    { "garbage samples", Signal::garbage },
    { "automation, odd blocks", Signal::automation },
    { "fading to wide", Signal::fadingToWide },
    { "wide, rising level", Signal::wideRising },
};

// One test for both instruction sets, so the reference runs once per signal.
TEST (WideningEngineEqualOutput, EverySampleWithinToleranceOfTheReference)
{
    // This test does not go through the fixture's SetUp, so it finds out itself what the processor
    // can run. Without AVX2 it still checks the baseline instead of skipping.
    std::vector<InstructionSet> available { InstructionSet::baseline };

    if (WideningEngine::avx2Available())
        available.push_back (InstructionSet::avx2);
    else
        std::printf ("    this processor has no AVX2 with FMA: the baseline kernel only\n");

    // 3 rates, 9 signals and 2 rainbow states make 54 runs of the reference, each followed by one
    // run per instruction set.
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& row : signalCases)
            for (const bool rainbow : { true, false })
            {
                const auto differences = compareWithReference (row.signal, sampleRate, rainbow, available);

                for (std::size_t k = 0; k < available.size(); ++k)
                {
                    const char* name = instructionSets[k].name;
                    std::printf ("    %-8s %5.1f kHz  %-24s rainbow %-3s  largest difference %.3g (frame %zu)\n", name,
                                 sampleRate / 1000.0, row.name, rainbow ? "on" : "off", (double) differences[k].largest,
                                 differences[k].frame);
                    EXPECT_LE (differences[k].largest, equalOutputTolerance)
                        << name << ", " << row.name << " at " << sampleRate << " Hz, rainbow " << rainbow << ", frame "
                        << differences[k].frame;
                }
            }
}

bool allZeroBits (const std::vector<float>& samples)
{
    return std::all_of (samples.begin(), samples.end(),
                        [] (float x)
                        {
                            // Compared as bits because x == 0.0f would also accept -0.0f, whose
                            // sign bit is set.
                            std::uint32_t bits;
                            std::memcpy (&bits, &x, sizeof (bits));
                            return bits == 0u;
                        });
}

TEST_P (WideningEngineEqualOutput, SilenceGivesExactZeros)
{
    for (const bool rainbow : { true, false })
    {
        WideningEngine engine;
        Settings settings;
        settings.rainbow = rainbow;
        writeSettings (engine, settings);
        engine.prepare (48000.0, GetParam().instructionSet);

        std::vector<float> left (48000, 0.0f), right (48000, 0.0f);
        engine.processBlock (left.data(), right.data(), static_cast<int> (left.size()));
        EXPECT_TRUE (allZeroBits (left) && allZeroBits (right)) << "rainbow " << rainbow;
    }
}

// Macro 0, rainbow off, ORIGINAL: the input comes back up to the rounding of the band split
// and the mid/side round trip, on both instruction sets.
TEST_P (WideningEngineEqualOutput, MacroZeroPassesTheInputThrough)
{
    Settings settings;
    // prepare takes these targets over as the current values, so macro is 0 from the first sample
    // on and no glide colours the start.
    settings.macro = 0.0f;
    settings.rainbow = false;
    settings.monoBelowHz = 0.0f;

    for (const auto signal : { Signal::mostlyMono, Signal::sweep, Signal::antiPhase })
    {
        const Stereo input = makeSignal (signal, 48000.0, 2.0);
        Stereo output = input;
        WideningEngine engine;
        writeSettings (engine, settings);
        engine.prepare (48000.0, GetParam().instructionSet);
        engine.processBlock (output.left.data(), output.right.data(), static_cast<int> (output.left.size()));

        float largest = 0.0f;
        for (std::size_t n = 0; n < input.left.size(); ++n)
            largest = std::max (
                { largest, std::abs (output.left[n] - input.left[n]), std::abs (output.right[n] - input.right[n]) });

        // About 4.8e-7, an absolute bound that suits these three signals because their peaks stay
        // below 1.
        EXPECT_LE (largest, 4.0f * FLT_EPSILON);
    }
}

// On mono, anti-phase, fading and wide material, with garbage samples and gliding controls.
TEST_P (WideningEngineEqualOutput, BlockSizesChangeNoBit)
{
    for (const auto signal : { Signal::garbage, Signal::antiPhase, Signal::fadingToWide, Signal::wideRising })
        expectBlockSizesChangeNoBit (signal, GetParam().instructionSet);
}

INSTANTIATE_TEST_SUITE_P (InstructionSets, WideningEngineEqualOutput, testing::ValuesIn (instructionSets),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

// The second prepare runs on the same engine, so the test also covers changing the instruction set
// between two calls. Asking for AVX2 where it is absent must end at the baseline, whereas a
// baseline request is honoured on any processor.
TEST (WideningEngine, PrepareTakesNoInstructionSetTheProcessorLacks)
{
    WideningEngine engine;
    engine.prepare (48000.0, InstructionSet::baseline);
    EXPECT_EQ (engine.instructionSet(), InstructionSet::baseline);
    engine.prepare (48000.0, InstructionSet::avx2);
    EXPECT_EQ (engine.instructionSet(),
               WideningEngine::avx2Available() ? InstructionSet::avx2 : InstructionSet::baseline);
}
} // namespace
