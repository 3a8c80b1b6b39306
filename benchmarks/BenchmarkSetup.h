#pragma once

#include "../tests/support/ParameterSetting.h"
#include "processor/CorvalenAudioProcessor.h"

#include <random>

// The heaviest setting a user can choose: every stage of the engine contributes.
inline void activateEveryStage (CorvalenAudioProcessor& processor)
{
    setParameter (processor, "corvalen", 100.0f);
    setParameter (processor, "rainbow", 1.0f);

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
