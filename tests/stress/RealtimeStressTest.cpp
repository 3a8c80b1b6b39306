// The audio path under RealtimeSanitizer. This build marks processBlock as a
// real-time context, so any allocation, lock or system call anywhere under it,
// in the processor, the engine or the framework calls they make, ends the run
// with a report. Every stage is active: the macro at 100 %, the rainbow bloom on
// and the side high-pass at 120 Hz, over the sample rates and block sizes a
// plug-in validator uses. Preparing, filling the buffers and automating happen
// outside the real-time context, as in a host.

#include "StressSupport.h"
#include "processor/CorvalenAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <tuple>

#if defined(__has_feature)
#if __has_feature(realtime_sanitizer)
#define SKELLVANE_UNDER_REALTIME_SANITIZER 1
#endif
#endif
#if ! defined(SKELLVANE_UNDER_REALTIME_SANITIZER) || ! defined(SKELLVANE_REALTIME_SANITIZER)
#error "The real-time stress test is built by the rtsan preset: -fsanitize=realtime and SKELLVANE_REALTIME_SANITIZER"
#endif

namespace
{
using namespace StressSupport;

constexpr double secondsPerCase = 1.5;
constexpr double automationIntervalSeconds = 0.1;

//==============================================================================
// Proof that the sanitizer is armed: each kind of call the audio path must never
// make, made from a real-time context, ends the process with a report.
std::atomic<void*> escapedMemory { nullptr };
std::mutex someLock;

void allocates() [[clang::nonblocking]]
{
    escapedMemory.store (std::malloc (64));
}

void locks() [[clang::nonblocking]]
{
    someLock.lock();
    someLock.unlock();
}

void sleeps() [[clang::nonblocking]]
{
    std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

struct ForbiddenCall
{
    const char* what;
    void (*call)();
    const char* reportedFunction;
};

constexpr ForbiddenCall forbiddenCalls[] = {
    { "allocation", allocates, "malloc" },
    { "lock", locks, "pthread_mutex_lock" },
    { "system call", sleeps, "nanosleep" },
};

TEST (RealtimeSanitizerDeathTest, ReportsEachKindOfUnsafeCallInARealtimeContext)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    for (const auto& forbidden : forbiddenCalls)
        EXPECT_DEATH (forbidden.call(), std::string ("RealtimeSanitizer.*") + forbidden.reportedFunction)
            << forbidden.what;
}

//==============================================================================
class RealtimeGrid : public testing::TestWithParam<std::tuple<double, int, WideningEngine::InstructionSet>>
{
};

TEST_P (RealtimeGrid, ProcessBlockMakesNoUnsafeCallWithEveryStageActive)
{
    const auto [sampleRateHz, blockFrames, kernel] = GetParam();

    if (kernel == WideningEngine::InstructionSet::avx2 && ! WideningEngine::avx2Available())
        GTEST_SKIP() << "this processor has no AVX2 with FMA";

    CorvalenAudioProcessor processor;
    setRawValue (processor, macroIndex, 100.0f);
    setRawValue (processor, rainbowIndex, 1.0f);
    setRawValue (processor, monoBelowIndex, monoBelowPositionForHz (processor, 120.0));

    processor.setRateAndBufferSizeDetails (sampleRateHz, blockFrames);
    processor.prepareToPlay (sampleRateHz, blockFrames);
    processor.engine.prepare (sampleRateHz, kernel); // the kernel under test, whatever prepareToPlay chose

    juce::AudioBuffer<float> buffer (2, blockFrames);
    juce::MidiBuffer midi;
    Xorshift random (0x7ea1u + (std::uint64_t) blockFrames);

    const auto blocks = (int) std::ceil (secondsPerCase * sampleRateHz / blockFrames);
    const auto blocksBetweenMoves = std::max (1, (int) (automationIntervalSeconds * sampleRateHz / blockFrames));
    auto nonFinite = 0;
    auto widened = false;

    for (auto block = 0; block < blocks; ++block)
    {
        // Noise with more in one channel than the other, so there is a side signal to widen.
        for (auto i = 0; i < blockFrames; ++i)
        {
            const auto common = 0.3f * random.bipolar();
            buffer.setSample (0, i, common + 0.2f * random.bipolar());
            buffer.setSample (1, i, common - 0.05f * random.bipolar());
        }

        // Controls move now and then, so the smoothers and the corner's coefficient
        // glide inside processBlock; the stages stay active.
        if (block % blocksBetweenMoves == blocksBetweenMoves - 1)
        {
            setRawValue (processor, widthIndex, 50.0f + 50.0f * random.unit());
            setRawValue (processor, glueIndex, 50.0f + 50.0f * random.unit());
            setRawValue (processor, monoBelowIndex,
                         monoBelowPositionForHz (processor, random.chance (0.5f) ? 120.0 : 121.0));
        }

        const juce::AudioBuffer<float> input (buffer);

        processor.processBlock (buffer, midi);

        for (auto channel = 0; channel < 2; ++channel)
        {
            for (auto i = 0; i < blockFrames; ++i)
            {
                const auto out = buffer.getSample (channel, i);
                nonFinite += std::isfinite (out) ? 0 : 1;
                widened = widened || std::abs (out - input.getSample (channel, i)) > 1.0e-3f;
            }
        }
    }

    processor.releaseResources();

    EXPECT_EQ (nonFinite, 0);
    EXPECT_TRUE (widened) << "the output never differed from the input: the treatment did not run";
    EXPECT_GT (processor.engine.macroSmoothed, 0.99f);
    EXPECT_GT (processor.engine.rainbowSmoothed, 0.99f);
    EXPECT_EQ (processor.engine.monoBelowBlend, 1.0f);
}

INSTANTIATE_TEST_SUITE_P (
    ValidatorGrid, RealtimeGrid,
    testing::Combine (testing::Values (44100.0, 48000.0, 96000.0), testing::Values (64, 128, 256, 512, 1024),
                      testing::Values (WideningEngine::InstructionSet::baseline, WideningEngine::InstructionSet::avx2)),
    [] (const testing::TestParamInfo<RealtimeGrid::ParamType>& info)
    {
        return std::to_string ((int) std::get<0> (info.param)) + "Hz_" + std::to_string (std::get<1> (info.param)) +
               "frames_" + (std::get<2> (info.param) == WideningEngine::InstructionSet::avx2 ? "avx2" : "baseline");
    });
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
