#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A short generated stereo mix with the side spectrum of real music: bass, kick and
// snare in the centre; width from a chorused chord pad, a bright plucked figure that
// drifts across the image, hats and a shaker panned apart, and a room that differs
// between the channels. Most of its side lies above 1 kHz and its correlation is
// about 0.8, as in a typical mix. Deterministic, so renders of it can be compared.
class DemoClip
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double lengthSeconds = 8.0;

    static juce::AudioBuffer<float> generate();
};
