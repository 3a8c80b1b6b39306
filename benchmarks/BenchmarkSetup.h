#pragma once

#include "processor/CorvalenAudioProcessor.h"

#include <random>

// The heaviest setting a user can choose: every stage of the engine contributes.
inline void activateEveryStage (CorvalenAudioProcessor& processor)
{
    const auto set = [&] (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    set ("corvalen", 100.0f);
    set ("rainbow", 1.0f);

    // Through the parameter's own text, as a user types it.
    auto* monoBelow = processor.parameters.getParameter ("mono_below");
    monoBelow->setValueNotifyingHost (monoBelow->getValueForText ("120 Hz"));
}

inline void fillWithNoise (juce::AudioBuffer<float>& buffer, unsigned seed)
{
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, noise (random) + (channel == 0 ? 0.1f : -0.1f) * noise (random));
}

inline constexpr double benchmarkSampleRate = 48000.0;
inline constexpr int benchmarkBlockSize = 512;
