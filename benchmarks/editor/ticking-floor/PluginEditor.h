#pragma once

#include "PluginProcessor.h"

// The floor reference's editor with the frame clock Skellvane's window must run
// and nothing else of it: the same window size, a timer every 33 ms, and on each
// tick a repaint of the lamps' and the read-out's rectangles, painted with a
// flat fill. What it costs beyond the floor is what the clock itself costs,
// however cheaply a window draws.
class AudioPluginAudioProcessorEditor final : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor&);
    ~AudioPluginAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessorEditor)
};
