#pragma once

#include "processor/CorvalenAudioProcessor.h"

// Sets a parameter to a value in its own units (percent, the switch's 0 or 1,
// MONO BELOW's step), through the normalised value as a host's automation does.
// The tests, the fuzzers and the benchmarks share it.
inline void setParameter (CorvalenAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
