#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Text conversions of the parameters: what a host shows for a value and how a
// typed text becomes a value. The framework clamps and steps the results.
// Typed text may use a comma as its decimal point ("12,5" reads as 12.5).
namespace ParameterText
{
juce::String macroValueToText (float value, int maximumLength);
float macroTextToValue (const juce::String& text);

juce::String monoBelowValueToText (float value, int maximumLength);
// Reads "kHz" or a bare "k" after the number as thousands; a text that does not
// start with digits ("off", "inf") is ORIGINAL.
float monoBelowTextToValue (const juce::String& text);

// The percentage controls read a typed text as a plain number, as the framework
// does, except that "nan" counts as no number at all.
float percentTextToValue (const juce::String& text);

// Frequency of the side high-pass for a "MONO BELOW" position 1..1000, in Hz.
double monoBelowPositionToHz (double position);

// The leading number of a text, read as the framework reads it, with NaN read as 0.
// The framework sums the digits of an exponent in an int without a bound, so
// "1e2222222222" overflows it (undefined behaviour) and "1e4294967296" wraps
// round to 1; an exponent longer than five digits, which no double can reach
// anyway, is therefore saturated before the framework sees it.
double readNumber (const juce::String& text);

// The leading number of a text as readNumber reads it, or nothing when that is a
// NaN or an infinity ("nan", "inf", or "1e400", too large for a double).
std::optional<double> readFiniteNumber (const juce::String& text);
} // namespace ParameterText
