// An unkind VST3 host: the built bundle driven through the VST3 interfaces alone,
// the way careless or hostile hosts and crafted project files drive it. Blocks
// longer than the prepared maximum, states nested deep on a small stack, NaN
// automation, and sample-rate and block-size churn.
#include "HeapCalls.h"
#include "Vst3Plugin.h"
#include "processor/StateDocument.h"

#if ! JUCE_WINDOWS
#include "host/BundleUnderTest.h"
#endif

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

using namespace HostileHost;

namespace
{
#if JUCE_WINDOWS
// In the Windows host test, under Wine: tests/windows/run-under-wine names the bundle.
const juce::File bundle (juce::SystemStats::getEnvironmentVariable ("SKELLVANE_WINDOWS_BUNDLE", {}));
#else
const juce::File bundle = bundleUnderTest();
#endif

// Two channels of deterministic noise, different on each side.
struct Stereo
{
    explicit Stereo (int numFrames, int seed = 1)
        : left ((size_t) numFrames)
        , right ((size_t) numFrames)
    {
        juce::Random random (seed);

        for (int i = 0; i < numFrames; ++i)
        {
            left[(size_t) i] = random.nextFloat() * 1.6f - 0.8f;
            right[(size_t) i] = 0.5f * left[(size_t) i] + random.nextFloat() * 0.6f - 0.3f;
        }
    }

    int size() const { return (int) left.size(); }

    std::vector<float> left, right;
};

// Everything away from its default, so the whole signal path is in use.
ParameterChanges treatment (const Vst3Instance& plugin)
{
    return { { plugin.parameterId ("BRENMOR"), 1.0 },    { plugin.parameterId ("RAINBOW BLOOM"), 1.0 },
             { plugin.parameterId ("WIDTH"), 0.8 },      { plugin.parameterId ("MICRO DELAY"), 0.6 },
             { plugin.parameterId ("MONO BELOW"), 0.3 }, { plugin.parameterId ("GLUE"), 0.9 } };
}

// The heap calls made during process calls after the first of each run, which
// carries the parameter changes (where they are counted: HeapCalls.h).
size_t heapCallsWhileProcessing = 0;

// Runs the frames of `signal` through the instance in calls of the given lengths,
// in place or into separate output buffers; `first` comes with the first call.
Stereo run (Vst3Instance& plugin, const Stereo& signal, const std::vector<int>& calls, bool inPlace,
            ParameterChanges* first = nullptr)
{
    auto in = signal;
    Stereo out (signal.size());
    int start = 0;

    for (size_t k = 0; k < calls.size(); ++k)
    {
        float* inputs[] = { in.left.data() + start, in.right.data() + start };
        float* outputs[] = { out.left.data() + start, out.right.data() + start };
        const auto callsBefore = HeapCalls::onThisThread();
        EXPECT_EQ (plugin.process (inputs, inPlace ? nullptr : outputs, calls[k], k == 0 ? first : nullptr), kResultOk);
        heapCallsWhileProcessing += k > 0 ? HeapCalls::onThisThread() - callsBefore : 0;
        start += calls[k];
    }

    return inPlace ? in : out;
}

// The same calls cut into legal blocks of at most maxBlock frames.
std::vector<int> legalBlocks (const std::vector<int>& calls, int maxBlock)
{
    std::vector<int> legal;

    for (auto frames : calls)
    {
        for (; frames > maxBlock; frames -= maxBlock)
            legal.push_back (maxBlock);

        legal.push_back (frames);
    }

    return legal;
}

int total (const std::vector<int>& calls)
{
    int sum = 0;

    for (auto frames : calls)
        sum += frames;

    return sum;
}

bool sameBits (const Stereo& a, const Stereo& b)
{
    return a.left.size() == b.left.size() &&
           std::memcmp (a.left.data(), b.left.data(), a.left.size() * sizeof (float)) == 0 &&
           std::memcmp (a.right.data(), b.right.data(), a.right.size() * sizeof (float)) == 0;
}

// Runs work on a thread of its own with the given stack, as a host's thread would have it.
void onThreadWithStack (size_t stackBytes, std::function<void()> work)
{
    struct Worker final : juce::Thread
    {
        Worker (size_t stack, std::function<void()> w)
            : Thread ("hostile host", stack)
            , job (std::move (w))
        {
        }

        void run() override { job(); }

        std::function<void()> job;
    };

    Worker worker (stackBytes, std::move (work));
    ASSERT_TRUE (worker.startThread());
    worker.waitForThreadToExit (-1);
}

constexpr size_t windowsMainThreadStack = 1 << 20;

// The processor's own blob around a document: magic, length, text, zero byte.
std::vector<char> processorBlob (const std::string& text)
{
    std::vector<char> blob (8 + text.size() + 1, 0);
    const auto magic = juce::ByteOrder::swapIfBigEndian ((uint32_t) 0x21324356);
    const auto length = juce::ByteOrder::swapIfBigEndian ((uint32_t) text.size());
    std::memcpy (blob.data(), &magic, 4);
    std::memcpy (blob.data() + 4, &length, 4);
    std::memcpy (blob.data() + 8, text.data(), text.size());
    return blob;
}

// A state that sets WIDTH to 12 %, followed by chains of unknown elements each
// `depth` deep (the root included), repeated until the text holds about `bytes`.
std::string nestedState (int depth, size_t bytes)
{
    std::string chain;

    for (int i = 1; i < depth; ++i)
        chain += "<x>";

    for (int i = 1; i < depth; ++i)
        chain += "</x>";

    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <SKELLVANE_STATE><PARAM id=\"width\" value=\"12.0\"/>";

    do
        text += chain;
    while (text.size() + chain.size() < bytes);

    return text + "</SKELLVANE_STATE>";
}

// The value the instance's saved state holds for a parameter, as text.
juce::String savedValue (const std::vector<char>& state, const char* id)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());

    if (xml == nullptr)
        return "<no state>";

    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == id)
            return child->getStringAttribute ("value", "<missing>");

    return "<no element>";
}

double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST (HostileVst3, BlocksLongerThanThePreparedMaximumEqualLegalBlocks)
{
    struct Case
    {
        int maxBlock;
        std::vector<int> calls;
    };

    // Each sequence mixes legal and oversize blocks, up to 16 times the maximum.
    const Case cases[] = {
        { 512, { 512, 513, 300 } },    { 512, { 512, 1024, 512 } }, { 512, { 100, 8192, 7 } },
        { 64, { 64, 1024, 100 } },     { 64, { 64, 4096, 1 } },     { 1, { 1, 16, 3 } },
        { 4096, { 4096, 65536, 10 } },
    };

    Vst3Module module (bundle);
    ASSERT_NE (module.factory, nullptr) << bundle.getFullPathName();
    heapCallsWhileProcessing = 0;

    for (const auto& c : cases)
    {
        for (const auto inPlace : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "maximum " << c.maxBlock << ", " << c.calls[1] << "-frame block, "
                                             << (inPlace ? "in place" : "separate buffers"));
            const Stereo signal (total (c.calls));

            Vst3Instance unkind (module), careful (module);
            ASSERT_TRUE (unkind.isValid() && careful.isValid());
            ASSERT_TRUE (unkind.activate (48000.0, c.maxBlock) && careful.activate (48000.0, c.maxBlock));

            auto changes = treatment (unkind);
            const auto sent = run (unkind, signal, c.calls, inPlace, &changes);
            const auto legal = run (careful, signal, legalBlocks (c.calls, c.maxBlock), inPlace, &changes);

            EXPECT_TRUE (sameBits (sent, legal));
        }
    }

    // Neither the plug-in nor its wrapper allocates in any of these calls.
    if (HeapCalls::areCounted)
        EXPECT_EQ (heapCallsWhileProcessing, 0u);
}

TEST (HostileVst3, DeeplyNestedStatesAreRefusedOnAOneMegabyteStack)
{
    Vst3Module module (bundle);
    Vst3Instance plugin (module);
    ASSERT_TRUE (plugin.isValid());

    const auto limit = StateDocument::maxDepth;

    struct Case
    {
        const char* name;
        int depth;
        size_t bytes;
        bool loads;
    };

    const Case cases[] = {
        { "25 KB nested 3,500 deep", 3500, 0, false },
        { "30,000 deep", 30000, 0, false },
        { "one level past the limit", limit + 1, 0, false },
        { "at the limit", limit, 0, true },
        { "1 MB of unknown elements at the limit", limit, 1 << 20, true },
        { "1 MB of unknown elements side by side", 2, 1 << 20, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto blob = processorBlob (nestedState (c.depth, c.bytes));
        const auto before = plugin.getState();
        std::vector<char> after;
        double loadMs = 0, saveMs = 0;

        onThreadWithStack (windowsMainThreadStack,
                           [&]
                           {
                               auto start = std::chrono::steady_clock::now();
                               plugin.setState (blob);
                               loadMs = millisecondsSince (start);

                               start = std::chrono::steady_clock::now();
                               after = plugin.getState();
                               saveMs = millisecondsSince (start);
                           });

        if (c.loads)
        {
            EXPECT_EQ (savedValue (after, "width"), juce::String ("12.0"));

            // The unknown elements stay, and go away with the next state; time that too.
            double replaceMs = 0;
            onThreadWithStack (windowsMainThreadStack,
                               [&]
                               {
                                   const auto start = std::chrono::steady_clock::now();
                                   plugin.setState (before);
                                   replaceMs = millisecondsSince (start);
                               });

            std::cout << "[ timing   ] " << c.name << " (" << blob.size() << " bytes): load " << loadMs << " ms, save "
                      << saveMs << " ms, replace and destroy " << replaceMs << " ms" << std::endl;
        }
        else
        {
            EXPECT_EQ (after, before) << "a refused state must leave the current one unchanged";
        }
    }
}

TEST (HostileVst3, NanAutomationSavedAndReloadedSoundsTheSame)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    Vst3Module module (bundle);
    Vst3Instance automated (module), reloaded (module);
    ASSERT_TRUE (automated.isValid() && reloaded.isValid());
    ASSERT_TRUE (automated.activate (48000.0, 512) && reloaded.activate (48000.0, 512));

    const auto width = automated.parameterId ("WIDTH");
    const auto depth = automated.parameterId ("DEPTH");
    const auto rainbow = automated.parameterId ("RAINBOW BLOOM");
    const auto harmonics = automated.parameterId ("HARMONICS");

    // Finite values first, then NaN: through the process call's parameter changes,
    // and through the edit controller. HARMONICS only ever gets a NaN.
    ParameterChanges finite {
        { automated.parameterId ("BRENMOR"), 1.0 }, { width, 0.3 }, { depth, 0.6 }, { rainbow, 1.0 }
    };
    automated.flushParameters (finite);
    automated.controller->setParamNormalized (depth, nan);
    ParameterChanges nans { { width, nan }, { rainbow, nan }, { harmonics, nan } };

    const Stereo signal (48000);
    const std::vector<int> calls (signal.size() / 480, 480);
    const auto played = run (automated, signal, calls, false, &nans);

    const auto state = automated.getState();
    const auto saved = savedValue (state, "width") + " " + savedValue (state, "depth") + " " +
                       savedValue (state, "rainbow") + " " + savedValue (state, "harmonics");
    EXPECT_EQ (saved, juce::String ("30.0 60.0 1.0 100.0"));

    ASSERT_EQ (reloaded.setState (state), kResultOk);
    EXPECT_TRUE (sameBits (run (reloaded, signal, calls, false), played));
}

TEST (HostileVst3, SampleRateAndBlockSizeChurnSoundsLikeAFreshInstance)
{
    Vst3Module module (bundle);
    Vst3Instance churned (module);
    ASSERT_TRUE (churned.isValid());

    for (const auto sampleRate : { 8000.0, 44100.0, 384000.0, 96000.0 })
    {
        for (const auto maxBlock : { 1, 8192, 64, 512 })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, maximum " << maxBlock);

            // Legal blocks, a block of no frames, an oversize block.
            const std::vector<int> calls { maxBlock, 0, maxBlock / 2 + 1, 2 * maxBlock + 1 };
            const Stereo signal (total (calls), maxBlock);

            churned.deactivate();
            ASSERT_TRUE (churned.activate (sampleRate, maxBlock));

            Vst3Instance fresh (module);
            ASSERT_TRUE (fresh.activate (sampleRate, maxBlock));

            EXPECT_TRUE (sameBits (run (churned, signal, calls, true), run (fresh, signal, calls, true)));
        }
    }
}

// Not a test but a measurement, run by hand against any bundle (with
// --gtest_also_run_disabled_tests): how loading, saving and replacing a state of
// about 64 KB take longer with its depth, on an 8 MB stack.
TEST (HostileVst3, DISABLED_StateTimesByDepth)
{
    Vst3Module module (bundle);
    Vst3Instance plugin (module);
    ASSERT_TRUE (plugin.isValid());
    const auto original = plugin.getState();

    for (const auto depth : { 2, 16, 64, 256, 1024, 4096 })
    {
        const auto blob = processorBlob (nestedState (depth, 64 << 10));
        double loadMs = 0, saveMs = 0, replaceMs = 0;

        onThreadWithStack (8 << 20,
                           [&]
                           {
                               auto start = std::chrono::steady_clock::now();
                               plugin.setState (blob);
                               loadMs = millisecondsSince (start);

                               start = std::chrono::steady_clock::now();
                               plugin.getState();
                               saveMs = millisecondsSince (start);

                               start = std::chrono::steady_clock::now();
                               plugin.setState (original);
                               replaceMs = millisecondsSince (start);
                           });

        std::cout << "[ timing   ] depth " << depth << " (" << blob.size() << " bytes): load " << loadMs << " ms, save "
                  << saveMs << " ms, replace and destroy " << replaceMs << " ms" << std::endl;
    }
}
