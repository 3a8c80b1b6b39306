#pragma once

#include "RenderOptions.h"
#include "RenderStatistics.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <variant>

struct RenderSummary
{
    double sampleRate = 0.0;
    juce::int64 frames = 0;
    RenderStatistics input;
    RenderStatistics output;
    juce::StringArray settings; // "NAME = value text" as the plug-in shows them
};

// Runs a WAV file through the plug-in's processor the way a host does: prepare
// at the file's rate, host-sized blocks, parameters set through their texts.
class OfflineRenderer
{
public:
    using ProgressCallback = std::function<void (double proportionDone)>;
    using BlockObserver = std::function<void (const juce::AudioBuffer<float>& input,
                                              const juce::AudioBuffer<float>& output, int numFrames)>;

    OfflineRenderer();
    ~OfflineRenderer();

    // Applies --state and --set values; returns an error message or an empty string.
    juce::String configure (const RenderOptions& options);

    // Renders options.inputFile into options.outputFile; an error message on failure.
    std::variant<RenderSummary, juce::String> render (const RenderOptions& options, ProgressCallback progress = {},
                                                      BlockObserver observer = {});

    juce::AudioProcessor& getProcessor() { return *processor; }

    static juce::String applySetting (juce::AudioProcessor& processor, const juce::String& parameterId,
                                      const juce::String& valueText);

private:
    std::unique_ptr<juce::AudioProcessor> processor;
};
