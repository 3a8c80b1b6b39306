#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What the Linux build and the Windows build are both asked to do, so their
// results can be compared: the same settings, the same input, the same file
// names in one shared folder.
namespace CrossPlatformCase
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 94; // about a second

struct Setting
{
    const char* name;
    float normalisedValue;
    const char* expectedText;
};

// Every control away from its default, so the whole signal path is in use.
inline const Setting processingSettings[] = {
    { "BRENMOR", 0.7f, "70.0%" },   { "RAINBOW BLOOM", 1.0f, "On" },     { "WIDTH", 0.8f, "80.00" },
    { "HARMONICS", 0.6f, "60.00" }, { "MICRO DELAY", 0.5f, "50.00" },    { "DEPTH", 0.9f, "90.00" },
    { "GLUE", 0.4f, "40.00" },      { "RAINBOW AMOUNT", 0.3f, "30.00" }, { "MONO BELOW", 0.5f, "99.8 Hz" },
};

// The settings each platform saves in its state for the other to load.
inline const Setting linuxStateSettings[] = {
    { "BRENMOR", 0.625f, "62.5%" },
    { "RAINBOW BLOOM", 1.0f, "On" },
    { "GLUE", 0.125f, "12.50" },
    { "MONO BELOW", 0.25f, "44.6 Hz" },
};
inline const Setting windowsStateSettings[] = {
    { "BRENMOR", 0.25f, "25.0%" },
    { "WIDTH", 0.5f, "50.00" },
    { "DEPTH", 0.75f, "75.00" },
    { "MONO BELOW", 1.0f, "500.0 Hz" },
};

inline juce::AudioProcessorParameter* parameterNamed (juce::AudioProcessor& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

template <size_t N> inline bool apply (juce::AudioProcessor& plugin, const Setting (&settings)[N])
{
    for (const auto& setting : settings)
    {
        auto* parameter = parameterNamed (plugin, setting.name);

        if (parameter == nullptr)
            return false;

        parameter->setValueNotifyingHost (setting.normalisedValue);
    }

    return true;
}

// The parameters whose text differs from what the settings promise ("" if none).
template <size_t N> inline juce::String mismatches (juce::AudioProcessor& plugin, const Setting (&settings)[N])
{
    juce::String result;

    for (const auto& setting : settings)
    {
        auto* parameter = parameterNamed (plugin, setting.name);
        const auto text = parameter != nullptr ? parameter->getCurrentValueAsText() : juce::String ("(missing)");

        if (text != setting.expectedText)
            result << setting.name << " reads '" << text << "', expected '" << setting.expectedText << "'; ";
    }

    return result;
}

// Stereo noise from juce::Random, which gives the same numbers on every platform.
inline void fillInput (juce::AudioBuffer<float>& block, juce::Random& random)
{
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
}

// Processes the whole input in blocks and returns the output, interleaved.
inline std::vector<float> render (juce::AudioPluginInstance& plugin)
{
    plugin.enableAllBuses();
    plugin.prepareToPlay (sampleRate, blockSize);

    juce::Random random (20261221);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<float> output;
    output.reserve ((size_t) (2 * blockSize * numBlocks));

    for (int b = 0; b < numBlocks; ++b)
    {
        fillInput (block, random);
        plugin.processBlock (block, midi);

        for (int i = 0; i < blockSize; ++i)
            for (int channel = 0; channel < 2; ++channel)
                output.push_back (block.getSample (channel, i));
    }

    plugin.releaseResources();
    return output;
}

inline bool writeFloats (const juce::File& file, const std::vector<float>& samples)
{
    file.deleteFile();
    return file.replaceWithData (samples.data(), samples.size() * sizeof (float));
}

inline std::vector<float> readFloats (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    std::vector<float> samples (data.getSize() / sizeof (float));
    std::memcpy (samples.data(), data.getData(), samples.size() * sizeof (float));
    return samples;
}

inline std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.size() != 1)
    {
        error = "found " + juce::String (types.size()) + " plug-in types in " + bundle.getFullPathName();
        return nullptr;
    }

    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

// File names in the shared folder.
inline const char* const linuxOutput = "linux-output.f32";
inline const char* const linuxState = "linux-state.bin";
inline const char* const windowsOutput = "windows-output.f32";
inline const char* const windowsState = "windows-state.bin";
} // namespace CrossPlatformCase
