#include "ParameterText.h"

#include "engine/MonoBelowRange.h"

#include <cmath>

namespace ParameterText
{
namespace
{
constexpr double lowestCornerHz = MonoBelowRange::lowestHz;
constexpr double highestCornerHz = MonoBelowRange::highestHz;

constexpr int maxExponentDigits = 5;

// Copies the text with every exponent longer than maxExponentDigits (leading
// zeros aside) replaced by the largest one of that length.
juce::String withBoundedExponents (const juce::String& text)
{
    if (! text.containsAnyOf ("eE"))
        return text;

    juce::String bounded;
    bounded.preallocateBytes (text.getNumBytesAsUTF8() + 1);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        bounded += c;

        if (c != 'e' && c != 'E')
            continue;

        if (*p == '+' || *p == '-')
            bounded += p.getAndAdvance();

        auto leadingZeros = 0;

        for (; *p == '0'; ++p)
            ++leadingZeros;

        juce::String digits;

        while (p.isDigit())
            digits += p.getAndAdvance();

        if (digits.length() > maxExponentDigits)
            bounded += juce::String::repeatedString ("9", maxExponentDigits);
        else if (digits.isEmpty() && leadingZeros > 0)
            bounded += "0";
        else
            bounded += digits;
    }

    return bounded;
}
} // namespace

double readNumber (const juce::String& text)
{
    // JUCE's number reading accepts "nan"; a NaN must never reach a parameter.
    const auto value = withBoundedExponents (text).getDoubleValue();
    return std::isnan (value) ? 0.0 : value;
}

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
    return MonoBelowRange::hzForPosition (position);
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

    const auto hz = readNumber (text);

    if (hz <= 0.0)
        return 0.0f;

    const auto clampedHz = juce::jlimit (lowestCornerHz, highestCornerHz, hz);
    return (float) MonoBelowRange::positionForHz (clampedHz);
}

float percentTextToValue (const juce::String& text)
{
    return (float) readNumber (text);
}
} // namespace ParameterText
