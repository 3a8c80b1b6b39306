// Feeds any text to every parameter's getValueForText, as a host does with what a
// user types into its parameter field: the macro and "MONO BELOW" first, whose
// readers are the plug-in's own, then the percentages and the switch.
//
// Invariants, for every parameter and every text:
// - the normalised result is finite and inside 0..1, and its plain value is
//   inside the parameter's range;
// - the value's own text reads back to the same value, within what the text
//   shows (one decimal of the macro, two of a percentage, 0.1 Hz of a corner),
//   and that text is then stable: reading it and showing the result gives it again.

#include "FuzzSupport.h"

#include "processor/CorvalenAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace
{
// How far a value may move when it goes through its own text, in plain units,
// plus room for single precision (0.45 is stored as 0.449999988 and shows as 0.4).
constexpr float floatSlack = 0.001f;
const std::map<juce::String, float> roundTripTolerance {
    { "corvalen", 0.05f + floatSlack },  // one decimal shown, values on a 0.01 step
    { "mono_below", 1.0f + floatSlack }, // 0.1 Hz shown: near 20 Hz a tenth is more than a step of 1
};
constexpr float percentTolerance = floatSlack; // two decimals shown, values on a 0.01 step

// A host hands over text that it decoded itself, so it is always valid Unicode
// without zero characters; other bytes are read one character per byte instead
// of being thrown away. Valid takes both checks: the strict one finds missing
// continuation bytes, the framework's own finds overlong forms, surrogates and
// code points past U+10FFFF.
juce::String textFrom (const uint8_t* data, size_t size)
{
    const auto* chars = reinterpret_cast<const char*> (data);

    if (FuzzSupport::isStrictUtf8 (chars, size) && juce::CharPointer_UTF8::isValidString (chars, (int) size) &&
        std::find (chars, chars + size, 0) == chars + size)
        return juce::String::fromUTF8 (chars, (int) size);

    juce::String text;
    text.preallocateBytes (size * 2);

    for (size_t i = 0; i < size; ++i)
        text += (juce::juce_wchar) data[i];

    return text;
}

juce::String describe (const juce::String& text)
{
    return "\"" + text.replace ("\n", "\\n").replace ("\r", "\\r") + "\"";
}

void requireLegal (juce::RangedAudioParameter& parameter, float normalised, const juce::String& text)
{
    const auto id = parameter.getParameterID();

    if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
        FuzzSupport::fail ("\"" + id + "\" reads " + describe (text) + " as normalised " +
                           juce::String (normalised, 9));

    const auto plain = parameter.convertFrom0to1 (normalised);
    const auto& range = parameter.getNormalisableRange();

    if (! std::isfinite (plain) || plain < range.start || plain > range.end)
        FuzzSupport::fail ("\"" + id + "\" reads " + describe (text) + " as " + juce::String (plain, 9) + ", outside " +
                           juce::String (range.start) + ".." + juce::String (range.end));
}

void requireStableText (juce::RangedAudioParameter& parameter, float normalised, const juce::String& typed)
{
    constexpr int roomForAnyText = 1024;
    const auto id = parameter.getParameterID();
    const auto shown = parameter.getText (normalised, roomForAnyText);
    const auto readBack = parameter.getValueForText (shown);
    requireLegal (parameter, readBack, shown);

    const auto found = roundTripTolerance.find (id);
    const auto tolerance = found != roundTripTolerance.end() ? found->second : percentTolerance;
    const auto plain = parameter.convertFrom0to1 (normalised);
    const auto plainBack = parameter.convertFrom0to1 (readBack);

    if (std::abs (plainBack - plain) > tolerance)
        FuzzSupport::fail ("\"" + id + "\": " + describe (typed) + " gives " + juce::String (plain, 9) + ", shown as " +
                           describe (shown) + ", which reads back as " + juce::String (plainBack, 9));

    const auto shownAgain = parameter.getText (readBack, roomForAnyText);

    if (shownAgain != shown)
        FuzzSupport::fail ("\"" + id + "\": " + describe (shown) + " reads back as " + juce::String (plainBack, 9) +
                           ", shown as " + describe (shownAgain));
}

// The conversions keep no state, so one instance serves every input.
CorvalenAudioProcessor* processorInstance = nullptr;

CorvalenAudioProcessor& processor()
{
    return *processorInstance;
}

juce::Array<juce::RangedAudioParameter*> ownReadersFirst()
{
    auto parameters = FuzzSupport::parametersOf (processor());
    juce::Array<juce::RangedAudioParameter*> ordered;

    for (const auto* id : { ParameterIds::macro, ParameterIds::monoBelow })
        for (auto* parameter : parameters)
            if (parameter->getParameterID() == id)
                ordered.add (parameter);

    for (auto* parameter : parameters)
        ordered.addIfNotAlreadyThere (parameter);

    if (ordered.size() != parameters.size() || ordered.size() < 2)
        FuzzSupport::fail ("the macro or \"mono_below\" is missing from the parameters");

    return ordered;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzSupport::startFramework ([] { processorInstance = new CorvalenAudioProcessor(); });
    FuzzSupport::endBeforeShutdown ([] { delete std::exchange (processorInstance, nullptr); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;

    static const auto parameters = ownReadersFirst();
    const auto typed = textFrom (data, size);

    for (auto* parameter : parameters)
    {
        const auto normalised = parameter->getValueForText (typed);
        requireLegal (*parameter, normalised, typed);
        requireStableText (*parameter, normalised, typed);
    }

    return 0;
}
