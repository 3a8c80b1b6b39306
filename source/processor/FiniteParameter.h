#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <utility>

// A framework parameter (AudioParameterFloat or AudioParameterBool) that never
// holds a non-finite value. A host can send a NaN as a normalised value through
// its automation; the framework's parameters store it as it is, and it would
// then be saved as "nan" and read back as another value than the one that
// played. Here a NaN is dropped: the parameter stays at its last finite value
// (its default, until it has had another). An infinity is clamped to the range,
// as AudioParameterFloat already does and AudioParameterBool does not.
template <typename FrameworkParameter> class FiniteParameter final : public FrameworkParameter
{
public:
    using FrameworkParameter::FrameworkParameter;

protected:
    // Every setValue of the framework's parameter stores the value, then calls this.
    void valueChanged (decltype (std::declval<const FrameworkParameter&>().get())) override
    {
        auto& parameter = static_cast<juce::AudioProcessorParameter&> (*this);
        const auto normalised = parameter.getValue();

        if (std::isnan (normalised))
            parameter.setValue (lastFiniteValue.load (std::memory_order_relaxed));
        else if (std::isinf (normalised))
            parameter.setValue (normalised > 0.0f ? 1.0f : 0.0f);
        else
            lastFiniteValue.store (normalised, std::memory_order_relaxed);
    }

private:
    std::atomic<float> lastFiniteValue { static_cast<juce::AudioProcessorParameter&> (*this).getDefaultValue() };
};
