/*
 * Keeps one flat-coloured window busy with a timer that marks two fixed rectangles for repainting,
 * from the end of construction until the destructor stops it.
 */
#include "PluginEditor.h"

namespace
{
// Skellvane's window and the two rectangles its clock repaints on every tick.
constexpr int windowWidth = 750;
constexpr int windowHeight = 730;
constexpr int tickIntervalMs = 33;
const juce::Rectangle<int> lampArea { 106, 285, 232, 57 };
const juce::Rectangle<int> readoutArea { 465, 398, 275, 65 };
} // namespace

AudioPluginAudioProcessorEditor::AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& p)
    : AudioProcessorEditor (&p)
{
    // A promise that paint leaves no pixel uncovered, which its full fill has to keep.
    setOpaque (true);
    setSize (windowWidth, windowHeight);
    startTimer (tickIntervalMs);
}

AudioPluginAudioProcessorEditor::~AudioPluginAudioProcessorEditor()
{
    stopTimer();
}

void AudioPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void AudioPluginAudioProcessorEditor::resized()
{
}

void AudioPluginAudioProcessorEditor::timerCallback()
{
    // Only marks the area as dirty; the fill itself comes later, when paint is called.
    repaint (lampArea);
    repaint (readoutArea);
}
