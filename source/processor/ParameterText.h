#pragma once

#include <juce_core/juce_core.h>

// Text conversions of the parameters: what a host shows for a value and how a
// typed text becomes a value. The framework clamps and steps the results.
namespace ParameterText
{
juce::String macroValueToText (float value, int maximumLength);
float macroTextToValue (const juce::String& text);

juce::String monoBelowValueToText (float value, int maximumLength);
float monoBelowTextToValue (const juce::String& text);

// The percentage controls read a typed text as a plain number, as the framework
// does, except that "nan" counts as no number at all.
float percentTextToValue (const juce::String& text);

// Frequency of the side high-pass for a "MONO BELOW" position 1..1000, in Hz.
double monoBelowPositionToHz (double position);
} // namespace ParameterText
