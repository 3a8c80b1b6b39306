/*
 * Loads the built VST3 bundle from outside, as a host would, and checks its layout, identity,
 * parameters, state and audio. Most tests go through JUCE's VST3 hosting: the bundle is scanned
 * for a description, and an instance is created from it. The factory test instead opens the shared
 * library directly and calls its exported functions, to read fields as the module itself reports
 * them. Each test loads what it needs afresh, so no parameter change carries over to another.
 */
#include "BundleUnderTest.h"
#include "HostParameterRows.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Asks the JUCE header for the Steinberg interfaces without the SDK source files it can also
// include. It is undefined straight afterwards so that nothing later sees it.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include <gtest/gtest.h>

namespace
{
// Set during static initialisation, so the environment variable has to be in place before the
// process starts.
const juce::File bundle = bundleUnderTest();

// Anything but exactly one plug-in type gives an empty description, so a bundle with none or two
// fails the name check and cannot be instantiated.
juce::PluginDescription describePlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.size() != 1)
        return {};

    return *types[0];
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describePlugin(), sampleRate, blockSize, error);
    // An ASSERT cannot be used in a function that returns a value, so this records the failure and
    // the callers assert again before they dereference the result.
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// Matches the full displayed name, case included, and returns null if there is none. The state
// test dereferences the result directly, so its names must exist.
juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

// The module's own factory, read the way Steinberg's tools read it.
class ModuleFactory
{
public:
    // A module has to be entered before its factory is fetched. If the library does not open, the
    // factory stays null and the entry flag false, so the destructor does nothing with either and
    // the test's own assertion reports the failure.
    ModuleFactory()
    {
        const auto binary = bundle.getChildFile ("Contents/x86_64-linux/Skellvane.so");

        if (! library.open (binary.getFullPathName()))
            return;

        using EntryFunction = bool (*) (void*);
        using FactoryFunction = Steinberg::IPluginFactory* (*) ();

        if (auto entry = (EntryFunction) library.getFunction ("ModuleEntry"))
            entered = entry (library.getNativeHandle());

        if (auto getFactory = (FactoryFunction) library.getFunction ("GetPluginFactory"))
            factory = getFactory();
    }

    ~ModuleFactory()
    {
        // The factory goes before ModuleExit, since its code and data belong to the module. The
        // library member is destroyed after this body, so the code is still mapped for both calls.
        if (factory != nullptr)
            factory->release();

        using ExitFunction = bool (*)();

        // ModuleExit balances a ModuleEntry that returned true; a failed entry gets no exit.
        if (entered)
            if (auto exit = (ExitFunction) library.getFunction ("ModuleExit"))
                exit();
    }

    juce::DynamicLibrary library;
    bool entered = false;
    Steinberg::IPluginFactory* factory = nullptr;
};
} // namespace

TEST (Vst3Host, BundleHasTheLinuxLayout)
{
    ASSERT_TRUE (bundle.isDirectory()) << bundle.getFullPathName();
    // A bundle chosen through the environment variable must keep this name too.
    EXPECT_EQ (bundle.getFileName(), "Skellvane.vst3");
    EXPECT_TRUE (bundle.getChildFile ("Contents/x86_64-linux/Skellvane.so").existsAsFile());
}

TEST (Vst3Host, FactoryCarriesThePluginIdentity)
{
    ModuleFactory module;
    ASSERT_NE (module.factory, nullptr);

    Steinberg::PFactoryInfo info {};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Vandry Plugins");
    EXPECT_STREQ (info.url, "");
    EXPECT_STREQ (info.email, "");
    // Compares the whole flag word, so an additional flag fails as well as a missing one.
    EXPECT_EQ (info.flags, Steinberg::PFactoryInfo::kUnicode);

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // A successful queryInterface adds a reference, which the release after the loop gives back.
    ASSERT_EQ (module.factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2),
               Steinberg::kResultOk);

    ASSERT_EQ (factory2->countClasses(), 3);
    std::map<juce::String, juce::String> subCategoriesByClass;

    for (int i = 0; i < factory2->countClasses(); ++i)
    {
        Steinberg::PClassInfo2 classInfo {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &classInfo), Steinberg::kResultOk);
        SCOPED_TRACE (classInfo.category);

        EXPECT_STREQ (classInfo.name, "Skellvane");
        EXPECT_STREQ (classInfo.vendor, "Vandry Plugins");
        EXPECT_STREQ (classInfo.version, "1.0.5");
        EXPECT_STREQ (classInfo.sdkVersion, "VST 3.7.12");
        EXPECT_EQ (classInfo.cardinality, Steinberg::PClassInfo::kManyInstances);
        EXPECT_EQ (classInfo.classFlags, 0u);
        // The classes share name, vendor and version, so the category is what tells them apart.
        subCategoriesByClass[classInfo.category] = classInfo.subCategories;
    }

    factory2->release();

    // Indexing a missing category yields an empty string, which fails the comparison. The
    // compatibility class is checked with count instead, because its presence matters here and not
    // its subcategories.
    EXPECT_EQ (subCategoriesByClass["Audio Module Class"], "Fx|Stereo");
    EXPECT_EQ (subCategoriesByClass["Component Controller Class"], "Fx|Stereo");
    EXPECT_EQ (subCategoriesByClass.count ("Plugin Compatibility Class"), 1u);
}

TEST (Vst3Host, DescriptionIsAStereoEffect)
{
    const auto description = describePlugin();

    EXPECT_EQ (description.name, "Skellvane");
    EXPECT_EQ (description.manufacturerName, "Vandry Plugins");
    EXPECT_EQ (description.version, "1.0.5");
    EXPECT_EQ (description.category, "Fx|Stereo");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);

    // The description above came from scanning the file; the values below come from a live
    // instance.
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getPluginDescription().numInputChannels, 2);
    EXPECT_EQ (plugin->getPluginDescription().numOutputChannels, 2);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST (Vst3Host, ShowsNineParametersFollowedByTheWrappersBypass)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto& rows = HostParameterRows::rows;

    const auto& parameters = plugin->getParameters();
    // Nine table rows and the bypass make ten.
    ASSERT_EQ (parameters.size(), (int) std::size (rows) + 1);

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), rows[i].name);
        // The instance is fresh, so its current values are still the defaults.
        EXPECT_EQ (parameters[i]->getCurrentValueAsText(), rows[i].defaultText) << rows[i].name;
        EXPECT_TRUE (parameters[i]->isAutomatable()) << rows[i].name;
    }

    EXPECT_EQ (parameters.getLast()->getName (100), "Bypass");
    EXPECT_EQ (parameters.getLast()->getValue(), 0.0f);

    EXPECT_EQ (parameters[0]->getLabel(), "%");
    EXPECT_EQ (parameters[0]->getText (0.5f, 1024), "50.0%");
    EXPECT_EQ (parameters[8]->getText (1.0f, 1024), "500.0 Hz");
    // The middle of the normalised range is position 500 of 1000, which reads 99.8 Hz and not 250
    // Hz because the frequency scale is logarithmic.
    EXPECT_EQ (parameters[8]->getText (0.5f, 1024), "99.8 Hz");
}

TEST (Vst3Host, RestoresItsStateThroughTheHostInterface)
{
    auto source = loadPlugin();
    ASSERT_NE (source, nullptr);

    // These values are exact in binary, so the round trip adds no rounding of its own: 0.625
    // returns as 62.5%, and 0.25 is position 250, shown as 44.6 Hz.
    parameterNamed (*source, "BRENMOR")->setValueNotifyingHost (0.625f);
    parameterNamed (*source, "RAINBOW BLOOM")->setValueNotifyingHost (1.0f);
    parameterNamed (*source, "MONO BELOW")->setValueNotifyingHost (0.25f);
    parameterNamed (*source, "GLUE")->setValueNotifyingHost (0.125f);

    juce::MemoryBlock state;
    source->getStateInformation (state);

    // A second, untouched instance, so the changed values can come from nowhere but the state
    // block. WIDTH was left alone and must still read its default.
    auto target = loadPlugin();
    ASSERT_NE (target, nullptr);
    target->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (parameterNamed (*target, "BRENMOR")->getCurrentValueAsText(), "62.5%");
    EXPECT_EQ (parameterNamed (*target, "RAINBOW BLOOM")->getCurrentValueAsText(), "On");
    EXPECT_EQ (parameterNamed (*target, "MONO BELOW")->getCurrentValueAsText(), "44.6 Hz");
    EXPECT_EQ (parameterNamed (*target, "GLUE")->getCurrentValueAsText(), "12.50");
    EXPECT_EQ (parameterNamed (*target, "WIDTH")->getCurrentValueAsText(), "100.00");
}

TEST (Vst3Host, PassesAudioThroughAtTheDefaultSettings)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->enableAllBuses();
    plugin->prepareToPlay (48000.0, 256);

    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        // processBlock overwrites its buffer, so the input is copied first for the comparison.
        juce::AudioBuffer<float> input (buffer);
        plugin->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_NEAR (buffer.getSample (channel, i), input.getSample (channel, i), 1.0e-5f);
    }

    plugin->releaseResources();
}
