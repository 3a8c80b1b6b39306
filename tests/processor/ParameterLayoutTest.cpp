/*
 * Pins down the parameter list the processor exposes: order, ids, ranges, defaults, and the
 * conversion between values and text. One test walks a table against a newly built processor; the
 * parameterised tests each take one value or typed text and pass it through the parameter object,
 * so the framework's clamping and stepping are included. The last test calls the text parser on
 * its own to show the position before stepping. A mismatch here means saved sessions or automation
 * may read differently.
 */
#include "processor/CorvalenAudioProcessor.h"
#include "processor/ParameterText.h"

#include <gtest/gtest.h>

namespace
{
// The index must be in range and the parameter must be a ranged one, since the cast result is
// dereferenced unchecked.
juce::RangedAudioParameter& parameterAt (CorvalenAudioProcessor& processor, int index)
{
    return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
}

juce::RangedAudioParameter& parameterNamed (CorvalenAudioProcessor& processor, const juce::String& id)
{
    return *processor.parameters.getParameter (id);
}

// Takes a plain value such as 37.5, normalises it to 0.375, and asks for the text a host would
// show.
juce::String textForValue (juce::RangedAudioParameter& parameter, float value)
{
    return parameter.getText (parameter.convertTo0to1 (value), 0);
}

// What a host ends up with after sending a typed text: parsed, clamped, stepped.
float valueForText (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    return parameter.convertFrom0to1 (parameter.getValueForText (text));
}

// There is no start field because all nine ranges begin at 0, which the layout test checks.
struct ParameterRow
{
    const char* id;
    const char* name;
    float end;
    float step;
    float defaultValue;
    const char* label;
    const char* defaultText;
};

// Row order is host order, as rows are matched to parameters by index. Names and default texts
// must agree with the table in HostParameterRows.h, which the built plug-in is checked against.
constexpr ParameterRow parameterTable[] = {
    { "corvalen", "BRENMOR", 100.0f, 0.01f, 0.0f, "%", "0.0%" },
    { "rainbow", "RAINBOW BLOOM", 1.0f, 1.0f, 0.0f, "", "Off" },
    { "width", "WIDTH", 100.0f, 0.01f, 100.0f, "%", "100.00" },
    { "harmonics", "HARMONICS", 100.0f, 0.01f, 100.0f, "%", "100.00" },
    { "micro_delay", "MICRO DELAY", 100.0f, 0.01f, 100.0f, "%", "100.00" },
    { "depth", "DEPTH", 100.0f, 0.01f, 100.0f, "%", "100.00" },
    { "glue", "GLUE", 100.0f, 0.01f, 100.0f, "%", "100.00" },
    { "rainbow_amount", "RAINBOW AMOUNT", 100.0f, 0.01f, 100.0f, "%", "100.00" },
    { "mono_below", "MONO BELOW", 1000.0f, 1.0f, 0.0f, "", "ORIGINAL" },
};
} // namespace

TEST (ParameterLayout, HasTheNineParametersInHostOrderWithTheirRangesDefaultsAndTexts)
{
    CorvalenAudioProcessor processor;
    ASSERT_EQ (processor.getParameters().size(), (int) std::size (parameterTable));

    for (int index = 0; index < (int) std::size (parameterTable); ++index)
    {
        const auto& row = parameterTable[index];
        auto& parameter = parameterAt (processor, index);
        SCOPED_TRACE (row.id);

        EXPECT_EQ (parameter.getParameterID(), row.id);
        EXPECT_EQ (parameter.getName (100), row.name);
        EXPECT_EQ (parameter.getVersionHint(), 1);
        EXPECT_EQ (parameter.getLabel(), row.label);
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_FALSE (parameter.isMetaParameter());
        EXPECT_EQ (parameter.getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = parameter.getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, row.end);
        EXPECT_FLOAT_EQ (range.interval, row.step);
        // A skew of 1 keeps normalised and plain values proportional. The logarithmic scale of
        // mono_below is therefore in its text conversion and not in the range.
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);

        // getDefaultValue is normalised, so it is converted back first; the raw value below is
        // already plain, for example 100 and not 1 for width.
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getDefaultValue()), row.defaultValue);
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (row.id)->load(), row.defaultValue);
        EXPECT_EQ (parameter.getCurrentValueAsText(), row.defaultText);
    }
}

TEST (ParameterLayout, RainbowIsABooleanSwitch)
{
    CorvalenAudioProcessor processor;
    auto& rainbow = parameterNamed (processor, "rainbow");

    // Being a bool parameter, and not a float with two steps, is part of what is checked.
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (&rainbow), nullptr);
    EXPECT_EQ (textForValue (rainbow, 1.0f), "On");
    EXPECT_EQ (valueForText (rainbow, "on"), 1.0f);
    EXPECT_EQ (valueForText (rainbow, "off"), 0.0f);
}

struct ValueTextCase
{
    const char* id;
    float value;
    const char* text;
};

class ParameterValueText : public testing::TestWithParam<ValueTextCase>
{
};

TEST_P (ParameterValueText, ShowsTheValueAsText)
{
    CorvalenAudioProcessor processor;
    const auto& c = GetParam();
    EXPECT_EQ (textForValue (parameterNamed (processor, c.id), c.value), c.text);
}

// The mono_below values are positions, not frequencies. Position 0 means ORIGINAL, and positions 1
// to 1000 follow 20 * 25^((p - 1) / 999) Hz: position 250 gives 20 * 25^0.2492, about 44.6 Hz, and
// position 1000 gives 500 Hz.
INSTANTIATE_TEST_SUITE_P (
    Texts, ParameterValueText,
    testing::Values (ValueTextCase { "corvalen", 0.0f, "0.0%" }, ValueTextCase { "corvalen", 37.5f, "37.5%" },
                     ValueTextCase { "corvalen", 50.0f, "50.0%" }, ValueTextCase { "corvalen", 100.0f, "100.0%" },
                     ValueTextCase { "width", 100.0f, "100.00" }, ValueTextCase { "glue", 12.34f, "12.34" },
                     ValueTextCase { "mono_below", 0.0f, "ORIGINAL" }, ValueTextCase { "mono_below", 1.0f, "20.0 Hz" },
                     ValueTextCase { "mono_below", 2.0f, "20.1 Hz" }, ValueTextCase { "mono_below", 100.0f, "27.5 Hz" },
                     ValueTextCase { "mono_below", 250.0f, "44.6 Hz" },
                     ValueTextCase { "mono_below", 500.0f, "99.8 Hz" },
                     ValueTextCase { "mono_below", 750.0f, "223.4 Hz" },
                     ValueTextCase { "mono_below", 999.0f, "498.4 Hz" },
                     ValueTextCase { "mono_below", 1000.0f, "500.0 Hz" }));

struct TextValueCase
{
    const char* id;
    const char* text;
    float value;
};

class ParameterTextValue : public testing::TestWithParam<TextValueCase>
{
};

TEST_P (ParameterTextValue, ReadsTypedTextLikeAHostWould)
{
    CorvalenAudioProcessor processor;
    const auto& c = GetParam();
    const auto value = valueForText (parameterNamed (processor, c.id), c.text);

    EXPECT_FALSE (std::isnan (value));
    // The value has been through the 0 to 1 scale, so it carries float rounding; the tolerance is
    // far below the smallest step of 0.01.
    EXPECT_NEAR (value, c.value, 1.0e-4f);
}

// A minus sign is dropped here, so -20 reads as 20, while 250 is clamped to 100. A comma counts as
// a decimal point, and text without a number gives 0.
INSTANTIATE_TEST_SUITE_P (
    Macro, ParameterTextValue,
    testing::Values (TextValueCase { "corvalen", "75%", 75.0f }, TextValueCase { "corvalen", "12.5 %", 12.5f },
                     TextValueCase { "corvalen", "-20", 20.0f }, TextValueCase { "corvalen", "abc", 0.0f },
                     TextValueCase { "corvalen", "250", 100.0f }, TextValueCase { "corvalen", "12,5", 12.5f },
                     TextValueCase { "corvalen", "12,5 %", 12.5f }, TextValueCase { "corvalen", "nan", 0.0f },
                     TextValueCase { "corvalen", "", 0.0f }));

// Zero, negative, non-finite and wordy input all mean ORIGINAL, but a positive frequency under 20
// Hz goes to position 1: 10 does not switch the feature off. A k multiplies by 1000, so 0.2k is
// 200 Hz, which lies at 715.6 and steps to 716. 100 Hz lies at 500.5 and rounds up to 501.
INSTANTIATE_TEST_SUITE_P (
    MonoBelow, ParameterTextValue,
    testing::Values (TextValueCase { "mono_below", "Original", 0.0f }, TextValueCase { "mono_below", "ORIGINAL", 0.0f },
                     TextValueCase { "mono_below", "original bass", 0.0f }, TextValueCase { "mono_below", "off", 0.0f },
                     TextValueCase { "mono_below", "0", 0.0f }, TextValueCase { "mono_below", "-5", 0.0f },
                     TextValueCase { "mono_below", "20 Hz", 1.0f }, TextValueCase { "mono_below", "10", 1.0f },
                     TextValueCase { "mono_below", "500", 1000.0f }, TextValueCase { "mono_below", "2000", 1000.0f },
                     TextValueCase { "mono_below", "44.6 Hz", 250.0f }, TextValueCase { "mono_below", "nan", 0.0f },
                     TextValueCase { "mono_below", "NaN Hz", 0.0f }, TextValueCase { "mono_below", "inf", 0.0f },
                     TextValueCase { "mono_below", "Infinity Hz", 0.0f }, TextValueCase { "mono_below", "-inf", 0.0f },
                     TextValueCase { "mono_below", "0.1 kHz", 501.0f },
                     TextValueCase { "mono_below", "0,1 kHz", 501.0f },
                     TextValueCase { "mono_below", "1 kHz", 1000.0f }, TextValueCase { "mono_below", "0.2k", 716.0f },
                     TextValueCase { "mono_below", "100,0 Hz", 501.0f }, TextValueCase { "mono_below", "44,6", 250.0f },
                     TextValueCase { "mono_below", "1e4294967296 Hz", 1000.0f }));

// Unlike mono_below, inf goes to the top of the range here. The long exponents do not fit in 32
// bits: 4294967296 would wrap to 0 and turn the number into 1, and -2222222222 would wrap to a
// positive exponent and give 100 instead of 0. 33.333 shows the 0.01 step.
INSTANTIATE_TEST_SUITE_P (
    Percent, ParameterTextValue,
    testing::Values (TextValueCase { "width", "50", 50.0f }, TextValueCase { "depth", "33.333", 33.33f },
                     TextValueCase { "glue", "150", 100.0f }, TextValueCase { "width", "12,5", 12.5f },
                     TextValueCase { "depth", "33,333 %", 33.33f }, TextValueCase { "harmonics", "nan", 0.0f },
                     TextValueCase { "micro_delay", "inf", 100.0f }, TextValueCase { "rainbow_amount", "-inf", 0.0f },
                     TextValueCase { "width", "1e4294967296", 100.0f },
                     TextValueCase { "depth", "1e-2222222222", 0.0f }));

TEST (ParameterText, MonoBelowTextLandsOnUnsteppedPositions)
{
    // Before the framework's step of 1: 100 Hz is the exact middle of the
    // logarithmic span, and 44.6 Hz lies just below position 250.
    EXPECT_FLOAT_EQ (ParameterText::monoBelowTextToValue ("100 Hz"), 500.5f);
    // The displayed 44.6 is itself rounded from about 44.61, so typing it lands slightly under 250
    // and relies on the step to get back there.
    EXPECT_NEAR (ParameterText::monoBelowTextToValue ("44.6 Hz"), 249.9f, 0.05f);
}
