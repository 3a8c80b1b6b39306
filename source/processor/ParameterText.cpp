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

// Many keyboards and locales write the decimal point as a comma ("12,5"); the
// framework's reader would stop at it and read 12.
juce::String withDecimalPoints (const juce::String& text)
{
    return text.replaceCharacter (',', '.');
}

// Reads the leading number of the text, which may be a NaN or an infinity, and
// returns what follows it.
double readLeadingNumberAsIs (const juce::String& text, juce::String& rest)
{
    const auto bounded = withBoundedExponents (text);
    auto p = bounded.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (p);
    rest = juce::String (p);
    return value;
}

// JUCE's number reading accepts "nan"; a NaN must never reach a parameter.
double readLeadingNumber (const juce::String& text, juce::String& rest)
{
    const auto value = readLeadingNumberAsIs (text, rest);
    return std::isnan (value) ? 0.0 : value;
}

// True when the text, after spaces and a sign, starts with a digit (or a decimal
// point and a digit): "inf" and "infinity" are words, not numbers.
bool startsWithDigits (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();

    if (*p == '-' || *p == '+')
        ++p;

    if (*p == '.')
        ++p;

    return p.isDigit();
}
} // namespace

double readNumber (const juce::String& text)
{
    juce::String rest;
    return readLeadingNumber (text, rest);
}

std::optional<double> readFiniteNumber (const juce::String& text)
{
    juce::String rest;
    const auto value = readLeadingNumberAsIs (text, rest);

    if (! std::isfinite (value))
        return {};

    return value;
}

juce::String macroValueToText (float value, int /*maximumLength*/)
{
    return juce::String (value, 1) + "%";
}

float macroTextToValue (const juce::String& text)
{
    return (float) withDecimalPoints (text.retainCharacters ("0123456789.,")).getDoubleValue();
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

    const auto typed = withDecimalPoints (text);

    if (! startsWithDigits (typed))
        return 0.0f;

    juce::String unit;
    auto hz = readLeadingNumber (typed, unit);

    // "0.1 kHz", "1k": a k straight after the number means thousands.
    if (unit.trimStart().startsWithIgnoreCase ("k"))
        hz *= 1000.0;

    if (hz <= 0.0)
        return 0.0f;

    const auto clampedHz = juce::jlimit (lowestCornerHz, highestCornerHz, hz);
    return (float) MonoBelowRange::positionForHz (clampedHz);
}

float percentTextToValue (const juce::String& text)
{
    return (float) readNumber (withDecimalPoints (text));
}
} // namespace ParameterText
