// Hours of a host's life, compressed: sessions at random sample rates (8 to 192 kHz)
// and block sizes (1 to 8192 frames), each prepared and released, with automation,
// rainbow toggling, saves and state loads in the middle of the stream, and input
// that switches between silence, full-scale noise, DC, mono, anti-phase, values
// near the denormal range and bursts of NaN, infinities and absurd levels. It checks
// what must hold however long a host runs:
//
//   - once the input has been sane (finite, within full scale) for a second, the
//     output is finite and within a bounded level;
//   - the engine's targets always follow the parameters, and a second after the
//     last control change the six controls and the side high-pass weight and
//     coefficient sit exactly on their targets, the macro and the rainbow weight
//     (which glide without snapping) within what single precision allows;
//   - processBlock allocates nothing;
//   - the heap does not grow once the warm-up is over.
//
// The sequence of events comes from a seed, so a failure can be replayed; the run
// lasts a given wall-clock time, so the same seed covers more ground on a faster
// machine or a longer budget.
//
//   SkellvaneSoak [--seconds N] [--seed N]     default 60 s, seed 1
//   SKELLVANE_SOAK_SECONDS, SKELLVANE_SOAK_SEED  the same from the environment
//   SKELLVANE_SOAK_TRACE=1                     prints the heap after every session
//   scripts/soak --hours N                     the long run

#include "StressSupport.h"
#include "processor/CorvalenAudioProcessor.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace StressSupport;

double soakSeconds = 60.0;
std::uint64_t soakSeed = 1;

constexpr int maxBlockFrames = 8192;
constexpr double warmUpFraction = 0.15;
constexpr double settleSeconds = 1.0;
constexpr std::size_t allowedHeapGrowthBytes = 16 * 1024;
constexpr std::size_t savedStatePoolSize = 8;

// A gain stage that has gone unstable shows as finite but huge output; sane
// input within full scale comes out well below this however the controls sit.
constexpr float saneOutputLimit = 8.0f;

constexpr double commonSampleRates[] = { 8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000 };
constexpr int commonBlockSizes[] = { 1, 2, 3, 16, 32, 64, 100, 128, 256, 441, 480, 512, 1000, 1024, 2048, 4096, 8192 };

enum class Signal
{
    silence,
    fullScaleNoise,
    quietNoise,
    dc,
    monoNoise,
    antiPhaseNoise,
    nearDenormal,
    insaneBursts,
    numSignals
};

const char* nameOf (Signal signal)
{
    constexpr const char* names[] = { "silence",    "full-scale noise", "quiet noise",   "DC",
                                      "mono noise", "anti-phase noise", "near-denormal", "NaN/Inf bursts" };
    return names[(int) signal];
}

// Events per second of audio.
constexpr double automationRate = 6.0;
constexpr double rainbowToggleRate = 0.3;
constexpr double saveRate = 0.2;
constexpr double loadRate = 0.25;

std::size_t heapInUseBytes()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t residentBytes()
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind ("VmRSS:", 0) == 0)
            return (std::size_t) std::strtoull (line.c_str() + 6, nullptr, 10) * 1024;

    return 0;
}

float unitsInLastPlaceOfOne()
{
    return std::nextafter (1.0f, 2.0f) - 1.0f;
}

// A state document of our own making: odd values a damaged or hand-edited
// project could hold.
juce::MemoryBlock craftedState (const std::vector<std::pair<const char*, const char*>>& values)
{
    juce::XmlElement root ("SKELLVANE_STATE");

    for (const auto& [id, value] : values)
    {
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", id);
        param->setAttribute ("value", value);
    }

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (root, blob);
    return blob;
}

//==============================================================================
class SoakHost
{
public:
    SoakHost()
        : buffer (2, maxBlockFrames)
    {
        savedStates.push_back (craftedState ({ { "corvalen", "nan" }, { "width", "inf" }, { "mono_below", "-inf" } }));
        savedStates.push_back (craftedState ({ { "corvalen", "1e30" }, { "glue", "-1e30" }, { "rainbow", "7" } }));
        savedStates.push_back (craftedState ({ { "depth", "0" }, { "rainbow_amount", "100" } }));

        juce::MemoryBlock released;

        if (juce::File (SKELLVANE_TEST_DATA_DIR).getChildFile ("state-1.0.5.bin").loadFileAsData (released))
            savedStates.push_back (released);

        fixedStates = savedStates.size();
    }

    // One block of the host's life, opening and closing sessions and segments
    // as it goes; false once the time is up or something failed.
    bool step()
    {
        const auto now = std::chrono::steady_clock::now();

        if (sessionSamples <= 0)
        {
            if (sessions > 0)
                endSession (now);

            if (now - start >= budget || ! failures.empty())
                return false;

            startSession();
        }

        if (segmentSamples <= 0)
            startSegment();

        const auto frames = (int) std::min<long long> (
            { random.chance (0.6f) ? maxFrames : random.between (1, maxFrames), segmentSamples, sessionSamples });
        hostEventsBefore (frames);
        runBlock (frames);
        segmentSamples -= frames;
        sessionSamples -= frames;
        return failures.empty();
    }

    void finish()
    {
        if (laterHeapBytes > warmUpHeapBytes + allowedHeapGrowthBytes)
            fail ("the heap grew from " + std::to_string (warmUpHeapBytes) + " bytes after the warm-up to " +
                  std::to_string (laterHeapBytes) + " bytes");

        std::printf ("seed %llu: %d sessions, %lld blocks, %.1f hours of audio, %d state loads, %d automation bursts\n"
                     "heap in use: %zu bytes at most during the warm-up, %zu after; resident %zu KiB\n"
                     "largest output while the input was sane: %.3f\n",
                     (unsigned long long) soakSeed, sessions, (long long) blocks, audioSeconds / 3600.0, loads,
                     automations, warmUpHeapBytes, laterHeapBytes, residentBytes() / 1024, largestSaneOutput);
    }

    std::vector<std::string> failures;

private:
    void fail (const std::string& what)
    {
        std::ostringstream out;
        out << what << " (seed " << soakSeed << ", session " << sessions << " at " << sampleRateHz << " Hz, blocks of "
            << maxFrames << ", signal " << nameOf (signal) << ")";
        failures.push_back (out.str());
    }

    void startSession()
    {
        ++sessions;
        sampleRateHz = random.chance (0.7f)
                           ? commonSampleRates[random.between (0, (int) std::size (commonSampleRates) - 1)]
                           : (double) random.between (8000, 192000);
        maxFrames = random.chance (0.6f) ? commonBlockSizes[random.between (0, (int) std::size (commonBlockSizes) - 1)]
                                         : random.between (1, maxBlockFrames);

        processor.setRateAndBufferSizeDetails (sampleRateHz, maxFrames);
        processor.prepareToPlay (sampleRateHz, maxFrames);

        // Some hosts prepare twice in a row, for instance after a rate change.
        if (random.chance (0.1f))
            processor.prepareToPlay (sampleRateHz, maxFrames);

        const auto sessionSeconds = 0.5 + 20.0 * random.unit() * random.unit();
        sessionSamples = std::max (1LL, (long long) (sessionSeconds * sampleRateHz));
        segmentSamples = 0;
    }

    void endSession (std::chrono::steady_clock::time_point now)
    {
        processor.releaseResources();

        // Measured between sessions, where the host holds nothing transient.
        const auto inUse = heapInUseBytes();

        if (trace)
            std::printf ("session %d: %zu bytes in use, %zu KiB resident\n", sessions, inUse, residentBytes() / 1024);

        if (now - start < budget * warmUpFraction)
            warmUpHeapBytes = std::max (warmUpHeapBytes, inUse);
        else
            laterHeapBytes = std::max (laterHeapBytes, inUse);
    }

    void startSegment()
    {
        signal = (Signal) random.between (0, (int) Signal::numSignals - 1);
        segmentSamples = std::max (1LL, (long long) ((0.02 + 3.0 * random.unit()) * sampleRateHz));
        automating = random.chance (0.5f);
        dcLeft = random.chance (0.2f) ? 1.0f : random.bipolar();
        dcRight = random.chance (0.2f) ? -1.0f : random.bipolar();
    }

    bool happens (double ratePerSecond, int frames)
    {
        return random.unit() < (float) (1.0 - std::exp (-ratePerSecond * frames / sampleRateHz));
    }

    void controlsChanged() { secondsSinceControlChange = 0.0; }

    void hostEventsBefore (int frames)
    {
        if (automating && happens (automationRate, frames))
        {
            ++automations;

            for (auto moves = random.between (1, 3); moves > 0; --moves)
                automate (processor, random.between (0, numParameters - 1), random.unit());

            controlsChanged();
        }

        if (happens (rainbowToggleRate, frames))
        {
            automate (processor, rainbowIndex, rawValues[rainbowIndex]->load() >= 0.5f ? 0.0f : 1.0f);
            controlsChanged();
        }

        if (happens (saveRate, frames))
        {
            juce::MemoryBlock blob;
            processor.getStateInformation (blob);

            if (savedStates.size() < fixedStates + savedStatePoolSize)
                savedStates.push_back (blob);
            else
                savedStates[fixedStates + (std::size_t) random.between (0, savedStatePoolSize - 1)] = blob;
        }

        if (happens (loadRate, frames))
        {
            ++loads;
            const auto& blob = savedStates[(std::size_t) random.between (0, (int) savedStates.size() - 1)];
            processor.setStateInformation (blob.getData(), (int) blob.getSize());
            controlsChanged();
        }
    }

    bool sane (float sample) const { return std::isfinite (sample) && std::abs (sample) <= 1.0f; }

    void fillInput (int frames)
    {
        for (auto i = 0; i < frames; ++i)
        {
            auto left = 0.0f;
            auto right = 0.0f;

            switch (signal)
            {
                case Signal::silence:
                    break;
                case Signal::fullScaleNoise:
                case Signal::insaneBursts:
                    left = random.bipolar();
                    right = random.bipolar();
                    break;
                case Signal::quietNoise:
                    left = 0.001f * random.bipolar();
                    right = 0.001f * random.bipolar();
                    break;
                case Signal::dc:
                    left = dcLeft;
                    right = dcRight;
                    break;
                case Signal::monoNoise:
                    left = right = random.bipolar();
                    break;
                case Signal::antiPhaseNoise:
                    left = random.bipolar();
                    right = -left;
                    break;
                case Signal::nearDenormal:
                    left = 1.0e-38f * random.bipolar();
                    right = std::numeric_limits<float>::denorm_min() * (float) random.between (-4, 4);
                    break;
                case Signal::numSignals:
                    break;
            }

            buffer.setSample (0, i, left);
            buffer.setSample (1, i, right);
        }

        if (signal == Signal::insaneBursts && random.chance (0.5f))
        {
            constexpr float insaneValues[] = { std::numeric_limits<float>::quiet_NaN(),
                                               std::numeric_limits<float>::infinity(),
                                               -std::numeric_limits<float>::infinity(),
                                               1.0e30f,
                                               -3.0e38f,
                                               2.0f };
            const auto length = random.between (1, std::min (frames, 64));
            const auto first = random.between (0, frames - length);
            const auto value = insaneValues[random.between (0, (int) std::size (insaneValues) - 1)];
            const auto channels = random.between (1, 3); // left, right or both

            for (auto i = first; i < first + length; ++i)
                for (auto channel = 0; channel < 2; ++channel)
                    if ((channels & (1 << channel)) != 0)
                        buffer.setSample (channel, i, value);
        }
    }

    void runBlock (int frames)
    {
        fillInput (frames);

        // Whether each frame's input leaves the sane run going, noted before the
        // block is processed in place.
        saneBefore.resize ((std::size_t) frames);

        for (auto i = 0; i < frames; ++i)
        {
            const auto frameSane = sane (buffer.getSample (0, i)) && sane (buffer.getSample (1, i));
            saneSamples = frameSane ? saneSamples + 1 : 0;
            saneBefore[(std::size_t) i] = saneSamples;
        }

        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, frames);
        std::size_t allocations = 0;

        {
            const AllocationCounter counter;
            processor.processBlock (block, midi);
            allocations = counter.count();
        }

        ++blocks;
        audioSeconds += frames / sampleRateHz;
        secondsSinceControlChange += frames / sampleRateHz;

        if (allocations != 0)
            fail ("processBlock allocated " + std::to_string (allocations) + " times");

        checkOutput (frames);
        checkTargets();
        checkSettledControls();
    }

    void checkOutput (int frames)
    {
        const auto saneForASecond = (long long) std::ceil (sampleRateHz);

        for (auto i = 0; i < frames; ++i)
        {
            if (saneBefore[(std::size_t) i] < saneForASecond)
                continue;

            for (auto channel = 0; channel < 2; ++channel)
            {
                const auto out = buffer.getSample (channel, i);

                if (! (std::abs (out) <= saneOutputLimit))
                    return fail ("output " + std::to_string (out) + " after a second of sane input");

                largestSaneOutput = std::max (largestSaneOutput, std::abs (out));
            }
        }
    }

    void checkTargets()
    {
        const auto mismatch = targetMismatch (processor.engine, rawValuesOf (rawValues));

        if (! mismatch.empty())
            fail ("engine targets do not follow the parameters: " + mismatch);
    }

    void checkSettledControls()
    {
        if (secondsSinceControlChange < settleSeconds)
            return;

        const auto& engine = processor.engine;

        for (std::size_t i = 0; i < engine.controlTargets.size(); ++i)
            if (engine.controlSmoothed[i] != engine.controlTargets[i])
                return fail (std::string (parameterIds[i + 2]) + " smoothed " +
                             std::to_string (engine.controlSmoothed[i]) + " is not on its target " +
                             std::to_string (engine.controlTargets[i]));

        const auto blendTarget = engine.monoBelowHz > 0.0f ? 1.0f : 0.0f;

        if (engine.monoBelowBlend != blendTarget)
            return fail ("side high-pass weight " + std::to_string (engine.monoBelowBlend) + " is not on its target");

        const auto cornerHz = engine.monoBelowHz > 0.0f ? (double) engine.monoBelowHz : 120.0;
        const auto coefficientTarget = std::exp (-2.0 * juce::MathConstants<double>::pi * cornerHz / sampleRateHz);

        if (std::abs (engine.monoBelowCoeff - coefficientTarget) > 1.0e-6 ||
            engine.sideHighPassA.coefficient != engine.monoBelowCoeff ||
            engine.sideHighPassB.coefficient != engine.monoBelowCoeff)
            return fail ("side high-pass coefficient " + std::to_string (engine.monoBelowCoeff) + " instead of " +
                         std::to_string (coefficientTarget));

        // The macro and the rainbow weight approach without snapping: what is left
        // is the decay since the change plus the distance at which a single
        // precision step no longer moves the value.
        struct Glide
        {
            const char* name;
            float smoothed;
            float target;
            double timeConstantSeconds;
        };

        const Glide glides[] = { { "macro", engine.macroSmoothed, engine.macroTarget, 0.045 },
                                 { "rainbow weight", engine.rainbowSmoothed, engine.rainbowTarget, 0.06 } };

        for (const auto& glide : glides)
        {
            const auto step = 1.0 - std::exp (-1.0 / (sampleRateHz * glide.timeConstantSeconds));
            const auto allowed =
                std::exp (-secondsSinceControlChange / glide.timeConstantSeconds) + unitsInLastPlaceOfOne() / step;

            if (! (std::abs ((double) glide.smoothed - glide.target) <= allowed))
                return fail (std::string (glide.name) + " smoothed " + std::to_string (glide.smoothed) +
                             " drifted from its target " + std::to_string (glide.target));
        }
    }

    CorvalenAudioProcessor processor;
    const RawValuePointers rawValues = rawValuePointersOf (processor);
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    Xorshift random { soakSeed };
    std::vector<juce::MemoryBlock> savedStates;
    std::size_t fixedStates = 0;
    std::vector<long long> saneBefore = std::vector<long long> (maxBlockFrames);

    const bool trace = environmentNumber ("SKELLVANE_SOAK_TRACE", 0.0) != 0.0;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    const std::chrono::duration<double> budget { soakSeconds };
    double sampleRateHz = 44100.0;
    int maxFrames = 512;
    long long sessionSamples = 0;
    Signal signal = Signal::silence;
    long long segmentSamples = 0;
    bool automating = false;
    float dcLeft = 0.0f;
    float dcRight = 0.0f;
    long long saneSamples = 0;
    double secondsSinceControlChange = 0.0;

    int sessions = 0;
    long long blocks = 0;
    double audioSeconds = 0.0;
    int loads = 0;
    int automations = 0;
    float largestSaneOutput = 0.0f;
    std::size_t warmUpHeapBytes = 0;
    std::size_t laterHeapBytes = 0;
};

// The host's message thread: the soak runs in slices from a timer on JUCE's own
// dispatch loop, so the framework's timers (the parameter tree's among them) and
// messages run between blocks as they do in a host, and nothing piles up in the
// message queue that a host would have delivered.
class MessageThreadDriver : private juce::Timer
{
public:
    explicit MessageThreadDriver (SoakHost& h)
        : host (h)
    {
        startTimer (1);
    }

private:
    void timerCallback() override
    {
        const auto sliceEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds (20);

        while (std::chrono::steady_clock::now() < sliceEnd)
        {
            if (! host.step())
            {
                stopTimer();
                host.finish();
                juce::MessageManager::getInstance()->stopDispatchLoop();
                return;
            }
        }
    }

    SoakHost& host;
};

TEST (Soak, HostLifeCompressed)
{
    SoakHost host;
    MessageThreadDriver driver (host);
    juce::MessageManager::getInstance()->runDispatchLoop();

    for (const auto& failure : host.failures)
        ADD_FAILURE() << failure;
}
} // namespace

int main (int argc, char** argv)
{
    // Blocks that glibc keeps in its per-thread cache after they are freed still
    // count as in use, and that cache fills up over minutes of varied traffic;
    // without it the heap figure is what the program really holds.
    if (const auto* tunables = std::getenv ("GLIBC_TUNABLES");
        tunables == nullptr || std::strstr (tunables, "tcache_count") == nullptr)
    {
        const auto withoutCache =
            (tunables != nullptr && *tunables != 0 ? std::string (tunables) + ":" : std::string()) +
            "glibc.malloc.tcache_count=0";
        setenv ("GLIBC_TUNABLES", withoutCache.c_str(), 1);
        execv ("/proc/self/exe", argv);
    }

    testing::InitGoogleTest (&argc, argv);

    soakSeconds = environmentNumber ("SKELLVANE_SOAK_SECONDS", soakSeconds);
    soakSeed = (std::uint64_t) environmentNumber ("SKELLVANE_SOAK_SEED", (double) soakSeed);

    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp (argv[i], "--seconds") == 0)
            soakSeconds = std::atof (argv[++i]);
        else if (std::strcmp (argv[i], "--seed") == 0)
            soakSeed = std::strtoull (argv[++i], nullptr, 10);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
