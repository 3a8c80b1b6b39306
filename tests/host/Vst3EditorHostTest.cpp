/*
 * Loads the VST3 bundle through JUCE's hosting and opens its editor twice while audio runs,
 * skipping where there is no display.
 */
#include "BundleUnderTest.h"
#include "HostEditorSession.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
const juce::File bundle = bundleUnderTest();

// Null if the bundle holds no plug-in type or the instance cannot be made, so the caller asserts
// before using it.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
        return nullptr;

    juce::String error;
    return format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
}
} // namespace

TEST (Vst3HostEditor, OpensRunsClosesAndReopensWhileAudioFlows)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";

    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    openAndCloseTheEditorTwiceWhileAudioRuns (*plugin);
    plugin.reset();
}
