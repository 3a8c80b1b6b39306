#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Running figures of a stereo signal, accumulated block by block in double
// precision so long files do not lose small contributions.
class RenderStatistics
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int numFrames);

    float peak() const noexcept { return largestMagnitude; }
    // Pearson correlation of left and right over the whole signal; 0 for silence.
    double correlation() const noexcept;
    // Side level relative to mid level in dB; -inf when there is no side.
    double sideToMidDb() const noexcept;
    juce::int64 frames() const noexcept { return numFrames; }

private:
    double sumLeftSquared = 0.0, sumRightSquared = 0.0, sumCross = 0.0;
    double sumMidSquared = 0.0, sumSideSquared = 0.0;
    float largestMagnitude = 0.0f;
    juce::int64 numFrames = 0;
};
