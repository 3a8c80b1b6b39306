#include "ParameterText.h"

#include <cmath>

namespace ParameterText
{
namespace
{
constexpr double lowestCornerHz = 20.0;
constexpr double highestCornerHz = 500.0;
constexpr double cornerRatio = highestCornerHz / lowestCornerHz; // 25: the span of positions 1..1000
constexpr double numPositionSteps = 999.0;

// JUCE's number reading accepts "nan"; a NaN must never reach a parameter.
double readLeadingNumber (const juce::String& text)
{
    const auto value = text.getDoubleValue();
    return std::isnan (value) ? 0.0 : value;
}
} // namespace

juce::String macroValueToText (float value, int /*maximumLength*/)
{
    return juce::String (value, 1) + "%";
}

float macroTextToValue (const juce::String& text)
{
    return (float) text.retainCharacters ("0123456789.").getDoubleValue();
}

double monoBelowPositionToHz (double position)
{
    return lowestCornerHz * std::pow (cornerRatio, (position - 1.0) / numPositionSteps);
}

juce::String monoBelowValueToText (float value, int /*maximumLength*/)
{
    if (value < 0.5f)
        return "ORIGINAL";

    return juce::String (monoBelowPositionToHz (value), 1) + " Hz";
}

float monoBelowTextToValue (const juce::String& text)
{
    if (text.containsIgnoreCase ("original"))
        return 0.0f;

    const auto hz = readLeadingNumber (text);

    if (hz <= 0.0)
        return 0.0f;

    const auto clampedHz = juce::jlimit (lowestCornerHz, highestCornerHz, hz);
    return (float) (1.0 + numPositionSteps * std::log (clampedHz / lowestCornerHz) / std::log (cornerRatio));
}

float percentTextToValue (const juce::String& text)
{
    const auto value = text.getFloatValue();
    return std::isnan (value) ? 0.0f : value;
}
} // namespace ParameterText
