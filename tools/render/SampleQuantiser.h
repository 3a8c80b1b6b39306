#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Turns float samples into the left-justified 32-bit integers JUCE's writers take,
// at 16 or 24 bits with TPDF dither: the sum of two uniform values of one step
// each, so the quantisation error is independent of the signal. Counts the
// samples that clip at the format's full scale.
class SampleQuantiser
{
public:
    explicit SampleQuantiser (int bitsPerSample, juce::int64 randomSeed = 0x5ce11a);

    // Quantises numFrames of each channel; the result stays valid until the next call.
    const int* const* quantise (const juce::AudioBuffer<float>& buffer, int numFrames);

    juce::int64 clippedSamples() const noexcept { return numClipped; }

private:
    int bits;
    juce::Random random;
    std::vector<std::vector<int>> channels;
    std::vector<const int*> pointers;
    juce::int64 numClipped = 0;
};
