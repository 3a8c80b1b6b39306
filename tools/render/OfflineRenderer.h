#pragma once

#include "LoudnessMeter.h"
#include "RenderOptions.h"
#include "RenderStatistics.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <variant>

struct RenderSummary
{
    double sampleRate = 0.0;
    juce::int64 frames = 0;
    // The length the input's header gave, where it disagreed with what the file holds.
    std::optional<juce::int64> declaredFrames;
    juce::String outputFormat; // "24-bit FLAC, TPDF dither"
    juce::int64 clippedSamples = 0;
    bool keptMetadata = false; // the input's Broadcast WAV and other WAV metadata
    RenderStatistics input;
    RenderStatistics output;
    LoudnessFigures inputLoudness;
    LoudnessFigures outputLoudness; // of the file written
    // With --match-loudness: the gain given to the written file, and the loudness the
    // plug-in's own output had before it; no gain when either loudness is unmeasurable.
    bool matchLoudnessAsked = false;
    std::optional<double> matchedGainDb;
    double pluginOutputLufs = -std::numeric_limits<double>::infinity();
    // The true peak of the plug-in's own output (before any --match-loudness gain), and
    // when it is over the true-peak limit, the input gain in dB that keeps it at or under
    // the limit, found by rendering the input again at that gain, with the true peak
    // that render reached.
    double pluginOutputTruePeak = 0.0;
    std::optional<double> headroomGainDb;
    double headroomTruePeak = 0.0;
    juce::StringArray settings;   // "NAME = value text" as the plug-in shows them at the start
    juce::StringArray automation; // "NAME: 0.0% at 0.00 s, 100.0% at 10.00 s"
};

// Runs an audio file through the plug-in's processor the way a host does: prepare
// at the file's rate, host-sized blocks, parameters set through their texts and
// automated through the host's path at block boundaries.
class OfflineRenderer
{
public:
    using ProgressCallback = std::function<void (double proportionDone)>;
    using BlockObserver = std::function<void (const juce::AudioBuffer<float>& input,
                                              const juce::AudioBuffer<float>& output, int numFrames)>;

    OfflineRenderer();
    ~OfflineRenderer();

    // Loads a --state file; an error message when it is missing or not a state of
    // this plug-in (which the plug-in itself would silently ignore).
    juce::String loadState (const juce::File& stateFile);
    // Applies the --set values and checks the --automate ones; an error message or "".
    juce::String applySettings (const RenderOptions& options);
    // Both of the above, in that order.
    juce::String configure (const RenderOptions& options);

    // Writes the processor's current state as the plug-in saves it.
    juce::String saveState (const juce::File& file);

    // Renders options.inputFile into options.outputFile; an error message on failure.
    // Every file the options name is checked before any audio is read.
    std::variant<RenderSummary, juce::String> render (const RenderOptions& options, ProgressCallback progress = {},
                                                      BlockObserver observer = {});

    juce::AudioProcessor& getProcessor() { return *processor; }
    juce::AudioFormatManager& getFormats() { return formats; }

    // The parameter with this ID or host name (any letter case), or nullptr.
    static juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name);
    static juce::String applySetting (juce::AudioProcessor& processor, const juce::String& parameterName,
                                      const juce::String& valueText);

private:
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioFormatManager formats;
};
