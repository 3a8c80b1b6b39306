#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A short generated stereo clip that shows what the plug-in does: a mono bass,
// a softly panned chord pad, a plucked figure that moves across the image and a
// centred beat. Deterministic, so renders of it can be compared.
class DemoClip
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double lengthSeconds = 8.0;

    static juce::AudioBuffer<float> generate();
};
