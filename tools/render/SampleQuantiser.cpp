#include "SampleQuantiser.h"

#include <cmath>

SampleQuantiser::SampleQuantiser (int bitsPerSample, juce::int64 randomSeed)
    : bits (bitsPerSample)
    , random (randomSeed)
{
    jassert (bits == 16 || bits == 24);
}

const int* const* SampleQuantiser::quantise (const juce::AudioBuffer<float>& buffer, int numFrames)
{
    const auto numChannels = (size_t) buffer.getNumChannels();
    channels.resize (numChannels);
    pointers.resize (numChannels);

    // Steps of the format: full scale is 2^(bits - 1) of them; the result is shifted
    // to the top of an int, where the writers expect it.
    const auto steps = std::ldexp (1.0, bits - 1);
    const auto largest = steps - 1.0, smallest = -steps;
    const auto shift = 32 - bits;

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto& samples = channels[channel];
        samples.resize ((size_t) numFrames);
        const auto* source = buffer.getReadPointer ((int) channel);

        for (int i = 0; i < numFrames; ++i)
        {
            // floor (x + 0.5 + t) rounds x + t, with t = u1 + u2 - 1 triangular in -1..1 steps.
            auto value = std::floor ((double) source[i] * steps + random.nextDouble() + random.nextDouble() - 0.5);

            if (! (value <= largest && value >= smallest)) // NaN counts as a clip too
            {
                ++numClipped;
                value = std::isnan (value) ? 0.0 : juce::jlimit (smallest, largest, value);
            }

            samples[(size_t) i] = (int) ((juce::int64) value * (juce::int64 (1) << shift));
        }

        pointers[channel] = samples.data();
    }

    return pointers.data();
}
