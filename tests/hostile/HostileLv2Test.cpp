// The unkind host's LV2 half: runs longer than the maxBlockLength the plug-in was
// instantiated with, through JUCE's LV2 hosting, which connects each input and
// output port pair to the same buffer (in place); and, outside the sanitizer
// builds, no allocation during any run, long or legal.
#include "HeapCalls.h"
#include "host/BundleUnderTest.h"
#include "windows/CrossPlatformCase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
const juce::File lv2Bundle = lv2BundleUnderTest();

std::unique_ptr<juce::AudioPluginInstance> loadLv2 (int maxBlock)
{
    juce::LV2PluginFormat format;
    format.searchPathsForPlugins (lv2Bundle.getParentDirectory().getFullPathName(), false);
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, "urn:vandryplugins:skellvane");

    if (types.size() != 1)
        return nullptr;

    juce::String error;
    auto plugin = format.createInstanceFromDescription (*types[0], CrossPlatformCase::sampleRate, maxBlock, error);

    if (plugin != nullptr)
    {
        plugin->enableAllBuses();
        CrossPlatformCase::apply (*plugin, CrossPlatformCase::processingSettings);
        plugin->prepareToPlay (CrossPlatformCase::sampleRate, maxBlock);
    }

    return plugin;
}

// The frames of `signal` through the plug-in in runs of the given lengths. Where
// heap calls are counted, each run after the first (which carries the parameter
// changes, whose notifications may post messages) that makes any is noted.
juce::AudioBuffer<float> run (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& signal,
                              const std::vector<int>& runs, juce::String& runsThatAllocated)
{
    juce::AudioBuffer<float> out (2, signal.getNumSamples());
    juce::MidiBuffer midi;
    int start = 0;

    for (size_t k = 0; k < runs.size(); ++k)
    {
        const auto frames = runs[k];
        juce::AudioBuffer<float> block (2, frames);

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, signal, channel, start, frames);

        const auto callsBefore = HeapCalls::onThisThread();
        plugin.processBlock (block, midi);

        if (const auto calls = HeapCalls::onThisThread() - callsBefore; k > 0 && calls > 0)
            runsThatAllocated << "run " << (int) k << " of " << frames << " frames: " << (int) calls << " heap calls; ";

        for (int channel = 0; channel < 2; ++channel)
            out.copyFrom (channel, start, block, channel, 0, frames);

        start += frames;
    }

    return out;
}

bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int channel = 0; channel < 2; ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel),
                         sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
} // namespace

TEST (HostileLv2, RunsLongerThanTheMaximumEqualLegalRuns)
{
    constexpr int maxBlock = 256;
    const std::vector<int> unkindRuns { maxBlock, 16 * maxBlock, maxBlock + 1, 3 };
    std::vector<int> legalRuns;

    for (auto frames : unkindRuns)
    {
        for (; frames > maxBlock; frames -= maxBlock)
            legalRuns.push_back (maxBlock);

        legalRuns.push_back (frames);
    }

    int numFrames = 0;

    for (const auto frames : unkindRuns)
        numFrames += frames;

    juce::AudioBuffer<float> signal (2, numFrames);
    juce::Random random (3);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numFrames; ++i)
            signal.setSample (channel, i, random.nextFloat() * 1.6f - 0.8f);

    auto unkind = loadLv2 (maxBlock);
    auto careful = loadLv2 (maxBlock);
    ASSERT_NE (unkind, nullptr);
    ASSERT_NE (careful, nullptr);

    juce::String runsThatAllocated;
    EXPECT_TRUE (sameBits (run (*unkind, signal, unkindRuns, runsThatAllocated),
                           run (*careful, signal, legalRuns, runsThatAllocated)));

    // Neither the plug-in nor JUCE's hosting allocates while a run of any length runs.
    if (HeapCalls::areCounted)
        EXPECT_EQ (runsThatAllocated, juce::String());
}
