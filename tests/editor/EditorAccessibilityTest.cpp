/*
 * Checks what a screen reader is told about the open editor: roles, titles, help and value texts.
 * The tests take accessibility handlers from live components, change parameters through the
 * fixture and read the handlers again. The slider and caption tests belong together: each slider
 * carries its own name, so the caption painted beside it must add no second entry to the tree.
 */
#include "EditorOnScreen.h"

namespace
{
juce::AccessibilityHandler* handlerOf (juce::Component& component)
{
    return component.getAccessibilityHandler();
}

juce::String valueTextOf (juce::AccessibilityHandler& handler)
{
    // A handler may have no value interface. That case reads as an empty string, which then fails
    // against the expected text instead of dereferencing null.
    auto* value = handler.getValueInterface();
    return value != nullptr ? value->getCurrentValueAsString() : juce::String();
}
} // namespace

// Screen readers need the window on the desktop: the framework builds no
// accessibility handler for a component without a native window.
TEST_F (EditorOnScreen, EverySliderIsAnnouncedByItsParameterNameWithItsValue)
{
    struct Case
    {
        juce::Slider* slider;
        const char* title;
        // Null means no fixed text: the expectation then comes from the slider's own
        // getTextFromValue for its current value.
        const char* valueText;
    };

    const Case cases[] = {
        { &sliderNamed ("macro"), "BRENMOR", nullptr },
        { &sliderNamed ("width"), "WIDTH", "100.00%" },
        { &sliderNamed ("harmonics"), "HARMONICS", "100.00%" },
        { &sliderNamed ("micro_delay"), "MICRO DELAY", "100.00%" },
        { &sliderNamed ("depth"), "DEPTH", "100.00%" },
        { &sliderNamed ("glue"), "GLUE", "100.00%" },
        { &sliderNamed ("rainbow_amount"), "RAINBOW AMOUNT", "100.00%" },
        { &monoBelowSlider(), "MONO BELOW", "ORIGINAL" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto* handler = handlerOf (*c.slider);
        ASSERT_NE (handler, nullptr);

        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::slider);
        EXPECT_EQ (handler->getTitle(), c.title);
        EXPECT_EQ (handler->getHelp(), c.slider->getTooltip());
        EXPECT_EQ (c.slider->getHelpText(), c.slider->getTooltip());
        // The comparisons above would also hold if tooltip and help were both empty, so the text
        // itself is required too.
        EXPECT_TRUE (handler->getHelp().isNotEmpty());

        // The value is read out in the parameter's own words.
        EXPECT_EQ (valueTextOf (*handler), c.valueText != nullptr ? juce::String (c.valueText)
                                                                  : c.slider->getTextFromValue (c.slider->getValue()));
    }

    // After the defaults, two sliders are moved and read again, so the announced text has to
    // follow the parameter. Mono below holds a position, not hertz: 1000 reads as 500.0 Hz.
    setParameter ("glue", 37.5f);
    setParameter ("mono_below", 1000.0f);
    EXPECT_EQ (valueTextOf (*handlerOf (sliderNamed ("glue"))), "37.50%");
    EXPECT_EQ (valueTextOf (*handlerOf (monoBelowSlider())), "500.0 Hz");
}

TEST_F (EditorOnScreen, CaptionsStayOutOfTheAccessibilityTree)
{
    for (const auto* text : { "WIDTH", "HARMONICS", "MICRO DELAY", "DEPTH", "GLUE", "Rainbow Amount", "MONO BELOW" })
    {
        SCOPED_TRACE (text);
        auto* caption = labelWithText (text);
        // A caption that was not found would otherwise be dereferenced on the next line.
        ASSERT_NE (caption, nullptr);
        EXPECT_EQ (handlerOf (*caption), nullptr);
    }

    // Among the window's children a screen reader finds the eight sliders and
    // no text of their captions.
    auto* window = handlerOf (*editor);
    ASSERT_NE (window, nullptr);
    int sliders = 0;

    for (auto* child : window->getChildren())
    {
        sliders += child->getRole() == juce::AccessibilityRole::slider ? 1 : 0;
        EXPECT_NE (child->getRole(), juce::AccessibilityRole::staticText) << child->getTitle();
    }

    EXPECT_EQ (sliders, 8);
}

TEST_F (EditorOnScreen, RainbowButtonIsAnnouncedAsAToggleWithItsState)
{
    auto* handler = handlerOf (rainbowButton());
    ASSERT_NE (handler, nullptr);

    EXPECT_EQ (handler->getTitle(), "Rainbow Bloom");
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button);
    EXPECT_TRUE (handler->getCurrentState().isCheckable());

    // The same handler is read through off, on and off again, so its state must be live in both
    // directions.
    const struct
    {
        float parameter;
        bool checked;
        const char* valueText;
    } states[] = { { 0.0f, false, "Off" }, { 1.0f, true, "On" }, { 0.0f, false, "Off" } };

    for (const auto& state : states)
    {
        setParameter ("rainbow", state.parameter);
        EXPECT_EQ (handler->getCurrentState().isChecked(), state.checked);
        EXPECT_EQ (valueTextOf (*handler), state.valueText);
    }
}
