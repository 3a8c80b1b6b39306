// The LV2 bundle as JUCE's LV2 hosting sees it, held to what the VST3 bundle of the
// same build shows and does: identity, parameters and their texts, audio, state.
#include "BundleUnderTest.h"
#include "HostEditorSession.h"
#include "HostParameterRows.h"
#include "windows/CrossPlatformCase.h"
#include "windows/DesktopScreen.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
const juce::File lv2Bundle = lv2BundleUnderTest();
const juce::File vst3Bundle = bundleUnderTest();

constexpr auto lv2Uri = "urn:vandryplugins:skellvane";

// An LV2 host finds plug-ins by searching folders and tells them apart by URI; the
// folder searched last wins, so the bundle under test is the one described.
juce::PluginDescription describeLv2Plugin (juce::LV2PluginFormat& format)
{
    const auto found = format.searchPathsForPlugins (lv2Bundle.getParentDirectory().getFullPathName(), false);
    juce::OwnedArray<juce::PluginDescription> types;

    if (found.contains (lv2Uri))
        format.findAllTypesForFile (types, lv2Uri);

    if (types.size() != 1)
        return {};

    return *types[0];
}

juce::PluginDescription describeLv2Plugin()
{
    juce::LV2PluginFormat format;
    return describeLv2Plugin (format);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2Plugin()
{
    juce::LV2PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describeLv2Plugin (format), CrossPlatformCase::sampleRate,
                                                          CrossPlatformCase::blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3Plugin()
{
    juce::String error;
    auto instance = CrossPlatformCase::load (vst3Bundle, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// The processor's own saved state inside what a hosted VST3 hands its host: the
// component state that JUCE's VST3 hosting keeps as "IComponent", up to the end of
// the processor's blob (the wrapper's private record follows it).
juce::MemoryBlock processorStateOfVst3 (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());

    if (component.getSize() < 8)
        return {};

    const auto blobSize = 8 + (size_t) juce::ByteOrder::littleEndianInt (component.begin() + 4) + 1;
    return blobSize <= component.getSize() ? juce::MemoryBlock (component.getData(), blobSize) : juce::MemoryBlock();
}

// The LV2 wrapper saves the processor's blob as one base64 text property of the LV2
// state; JUCE's LV2 hosting hands that state over as Turtle.
constexpr auto stateStringProperty = "StateString>";

juce::String base64InLv2State (const juce::String& turtle)
{
    return turtle.fromFirstOccurrenceOf (stateStringProperty, false, false)
        .fromFirstOccurrenceOf ("\"", false, false)
        .upToFirstOccurrenceOf ("\"", false, false);
}

// Parameter changes reach an LV2 plug-in through its control ports, and state loads
// through its state interface, both while it runs: a few blocks of silence carry them.
// JUCE's LV2 hosting makes a new instance from the saved state in every prepareToPlay
// and writes parameter values to the ports only as it runs, so settings are applied
// while the instance is prepared.
void runSilenceWhilePrepared (juce::AudioPluginInstance& plugin, const std::function<void()>& oncePrepared)
{
    plugin.enableAllBuses();
    plugin.prepareToPlay (CrossPlatformCase::sampleRate, CrossPlatformCase::blockSize);
    oncePrepared();
    juce::AudioBuffer<float> silence (2, CrossPlatformCase::blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < 4; ++block)
    {
        silence.clear();
        plugin.processBlock (silence, midi);
    }

    plugin.releaseResources();
}

void deliverParameterChanges (juce::AudioPluginInstance& plugin)
{
    runSilenceWhilePrepared (plugin, [] {});
}

template <size_t N>
void applyAndDeliver (juce::AudioPluginInstance& plugin, const CrossPlatformCase::Setting (&settings)[N])
{
    runSilenceWhilePrepared (plugin, [&] { EXPECT_TRUE (CrossPlatformCase::apply (plugin, settings)); });
}

// The settings whose normalised values the plug-in does not hold ("" if none).
template <size_t N>
juce::String valueMismatches (juce::AudioProcessor& plugin, const CrossPlatformCase::Setting (&settings)[N])
{
    juce::String result;

    for (const auto& setting : settings)
    {
        auto* parameter = CrossPlatformCase::parameterNamed (plugin, setting.name);

        if (parameter == nullptr || std::abs (parameter->getValue() - setting.normalisedValue) > 1.0e-6f)
            result << setting.name << " is " << (parameter != nullptr ? parameter->getValue() : -1.0f) << ", expected "
                   << setting.normalisedValue << "; ";
    }

    return result;
}

juce::String lv2StateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state.toString();
}
} // namespace

TEST (Lv2Host, DescriptionIsAStereoEffectByTheSameMaker)
{
    ASSERT_TRUE (lv2Bundle.getChildFile ("manifest.ttl").existsAsFile()) << lv2Bundle.getFullPathName();
    EXPECT_EQ (lv2Bundle.getFileName(), "Skellvane.lv2");

    const auto description = describeLv2Plugin();
    EXPECT_EQ (description.fileOrIdentifier, lv2Uri);
    EXPECT_EQ (description.name, "Skellvane");
    EXPECT_EQ (description.manufacturerName, "Vandry Plugins");
    EXPECT_EQ (description.category, "Spatial Plugin");
    EXPECT_EQ (description.pluginFormatName, "LV2");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    auto plugin = loadLv2Plugin();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());
}

TEST (Lv2Host, ShowsTheNineParametersAfterTheEnableSwitch)
{
    auto lv2 = loadLv2Plugin();
    auto vst3 = loadVst3Plugin();
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (vst3, nullptr);

    // The host makes the plug-in's enable switch its bypass parameter and lists the
    // nine parameters' control ports in the processor's order. LV2 gives hosts no
    // value texts: they show the plain number in the parameter's own range, and the
    // rainbow switch as a toggle.
    struct Lv2Row
    {
        const char* name;
        float normalisedValue;
        const char* text;
    };
    constexpr Lv2Row rows[] = {
        { "BRENMOR", 0.25f, "25" },   { "RAINBOW BLOOM", 0.0f, "Off" },  { "WIDTH", 0.25f, "25" },
        { "HARMONICS", 0.25f, "25" }, { "MICRO DELAY", 0.25f, "25" },    { "DEPTH", 0.25f, "25" },
        { "GLUE", 0.25f, "25" },      { "RAINBOW AMOUNT", 0.25f, "25" }, { "MONO BELOW", 0.25f, "250" },
    };

    const auto& parameters = lv2->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (rows) + 1);
    EXPECT_EQ (parameters[0]->getName (100), "Bypass");
    EXPECT_EQ (parameters[0]->getValue(), 0.0f);

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        SCOPED_TRACE (rows[i].name);
        auto* parameter = parameters[i + 1];
        auto* twin = CrossPlatformCase::parameterNamed (*vst3, rows[i].name);
        ASSERT_NE (twin, nullptr);
        EXPECT_EQ (parameter->getName (100), rows[i].name);
        EXPECT_EQ (parameter->getDefaultValue(), twin->getDefaultValue());
        EXPECT_EQ (parameter->getValue(), twin->getValue());
        EXPECT_EQ (parameter->getText (rows[i].normalisedValue, 1024), rows[i].text);
        EXPECT_TRUE (parameter->isAutomatable());
    }
}

TEST (Lv2Host, SoundsAsTheVst3DoesOnTheSharedCase)
{
    using namespace CrossPlatformCase;
    auto lv2 = loadLv2Plugin();
    auto vst3 = loadVst3Plugin();
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (vst3, nullptr);
    applyAndDeliver (*lv2, processingSettings);
    ASSERT_TRUE (apply (*vst3, processingSettings));
    EXPECT_EQ (mismatches (*vst3, processingSettings), "");

    const auto fromLv2 = render (*lv2);
    const auto fromVst3 = render (*vst3);
    ASSERT_EQ (fromLv2.size(), fromVst3.size());

    float largestDifference = 0.0f, largestSample = 0.0f;
    size_t firstDifference = fromLv2.size();

    for (size_t i = 0; i < fromLv2.size(); ++i)
    {
        largestDifference = std::max (largestDifference, std::abs (fromLv2[i] - fromVst3[i]));
        largestSample = std::max (largestSample, std::abs (fromVst3[i]));

        if (fromLv2[i] != fromVst3[i] && firstDifference == fromLv2.size())
            firstDifference = i;
    }

    std::cout << "LV2 against VST3: largest difference " << largestDifference << " (largest sample " << largestSample
              << ")" << std::endl;
    EXPECT_GT (largestSample, 0.1f);
    EXPECT_EQ (firstDifference, fromLv2.size()) << "first differing sample " << firstDifference;
}

TEST (Lv2Host, RestoresItsStateAndLoadsTheVst3sSavedState)
{
    using namespace CrossPlatformCase;

    // LV2 to LV2, through the host's own state form.
    auto source = loadLv2Plugin();
    ASSERT_NE (source, nullptr);
    applyAndDeliver (*source, linuxStateSettings);
    const auto saved = lv2StateOf (*source);
    ASSERT_TRUE (saved.contains (stateStringProperty)) << saved;

    auto target = loadLv2Plugin();
    ASSERT_NE (target, nullptr);
    target->setStateInformation (saved.toRawUTF8(), (int) saved.getNumBytesAsUTF8());
    deliverParameterChanges (*target);
    EXPECT_EQ (valueMismatches (*target, linuxStateSettings), "");
    EXPECT_EQ (parameterNamed (*target, "WIDTH")->getValue(), 1.0f);

    // The VST3's processor blob, as it is, in place of the LV2 one, in an LV2 state whose
    // port values are the same settings (as a host saves them with the blob).
    auto vst3 = loadVst3Plugin();
    ASSERT_NE (vst3, nullptr);
    ASSERT_TRUE (apply (*vst3, windowsStateSettings));
    const auto vst3Blob = processorStateOfVst3 (*vst3);
    ASSERT_GT (vst3Blob.getSize(), 9u);

    auto windowsSource = loadLv2Plugin();
    ASSERT_NE (windowsSource, nullptr);
    applyAndDeliver (*windowsSource, windowsStateSettings);
    const auto savedWithWindowsSettings = lv2StateOf (*windowsSource);
    const auto withVst3Blob =
        savedWithWindowsSettings.replace (base64InLv2State (savedWithWindowsSettings), vst3Blob.toBase64Encoding());
    ASSERT_TRUE (withVst3Blob.contains (vst3Blob.toBase64Encoding())) << withVst3Blob;

    auto fromVst3 = loadLv2Plugin();
    ASSERT_NE (fromVst3, nullptr);
    fromVst3->setStateInformation (withVst3Blob.toRawUTF8(), (int) withVst3Blob.getNumBytesAsUTF8());
    deliverParameterChanges (*fromVst3);
    EXPECT_EQ (valueMismatches (*fromVst3, windowsStateSettings), "");
    EXPECT_EQ (parameterNamed (*fromVst3, "GLUE")->getValue(), 1.0f);

    // Both formats save the same bytes for the same settings.
    juce::MemoryBlock lv2Blob;
    lv2Blob.fromBase64Encoding (base64InLv2State (lv2StateOf (*fromVst3)));
    EXPECT_EQ (lv2Blob, vst3Blob);
}

TEST (Lv2HostEditor, OpensRunsClosesAndReopensWhileAudioFlows)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";

    auto plugin = loadLv2Plugin();
    ASSERT_NE (plugin, nullptr);
    openAndCloseTheEditorTwiceWhileAudioRuns (*plugin);
    plugin.reset();
}

TEST (Lv2HostEditor, AValueSetInTheEditorReachesTheHostsControl)
{
    DesktopScreen screen;

    if (! haveDisplay() || ! screen.isAvailable())
        GTEST_SKIP() << "needs an X display with XTest (run under xvfb-run)";

    auto plugin = loadLv2Plugin();
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    plugin->prepareToPlay (CrossPlatformCase::sampleRate, CrossPlatformCase::blockSize);
    auto* monoBelow = CrossPlatformCase::parameterNamed (*plugin, "MONO BELOW");
    ASSERT_NE (monoBelow, nullptr);
    ASSERT_EQ (monoBelow->getValue(), 0.0f);

    {
        AudioThread audio (*plugin, CrossPlatformCase::blockSize, fillWithNoise, 3);
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setTopLeftPosition (20, 20);
        editor->addToDesktop (0);
        editor->setVisible (true);
        const auto pump = [] (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); };
        pump (1000);

        // A click on the MONO BELOW ruler, in Skellvane's own window.
        screen.movePointerTo (editor->getScreenPosition() + juce::Point<int> (400, 675));
        pump (100);
        screen.pressButton();
        pump (100);
        screen.releaseButton();
        pump (500);
        screen.movePointerTo ({ 1000, 900 });

        EXPECT_GT (monoBelow->getValue(), 0.0f) << "the host's control still shows ORIGINAL";
        editor->removeFromDesktop();
        editor.reset();
        pump (100);
    }

    plugin->releaseResources();
}
