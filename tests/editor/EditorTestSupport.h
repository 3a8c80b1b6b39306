/*
 * Gives each test a fresh processor with its editor open, plus helpers that find controls, set
 * parameters and draw the window. Controls are found among the editor's direct children by name,
 * type, style or text, and the first match wins. A failed lookup of a slider or button is recorded
 * as a test failure.
 */
#pragma once

#include "editor/CorvalenAudioProcessorEditor.h"
#include "processor/CorvalenAudioProcessor.h"
#include "support/ImageInspection.h"
#include "support/ParameterSetting.h"

#include <gtest/gtest.h>

// The label a slider shows its value in, or null for a slider without a value box.
inline juce::Label* valueBoxOf (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

// A processor with its editor, the way a host opens the window.
class EditorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        processor.prepareToPlay (48000.0, 512);
        editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    void TearDown() override
    {
        // A failed assertion in SetUp skips the test body but not TearDown, so the editor can be
        // null here.
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();

        editor.reset();
    }

    juce::Slider& sliderNamed (const juce::String& name)
    {
        for (auto* child : editor->getChildren())
            if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->getName() == name)
                return *slider;

        ADD_FAILURE() << "no slider named " << name;
        // ADD_FAILURE lets the test run on, so the caller still needs a live slider to refer to.
        static juce::Slider none;
        return none;
    }

    juce::Slider& monoBelowSlider()
    {
        // Matches on style, so a second horizontal linear slider placed earlier among the children
        // would be returned instead.
        for (auto* child : editor->getChildren())
            if (auto* slider = dynamic_cast<juce::Slider*> (child);
                slider != nullptr && slider->getSliderStyle() == juce::Slider::LinearHorizontal)
                return *slider;

        ADD_FAILURE() << "no linear slider";
        static juce::Slider none;
        return none;
    }

    juce::Label* labelWithText (const juce::String& text)
    {
        for (auto* child : editor->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
                return label;

        return nullptr;
    }

    juce::Button& rainbowButton()
    {
        for (auto* child : editor->getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child))
                return *button;

        ADD_FAILURE() << "no button";
        static juce::TextButton none;
        return none;
    }

    float parameterValue (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // The leading :: picks the free function; without it the name finds this two-argument member
    // and the call does not compile.
    void setParameter (const juce::String& id, float value) { ::setParameter (processor, id, value); }

    juce::Image snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    CorvalenAudioProcessor processor;
    // Declared after the processor, so it is destroyed before it.
    std::unique_ptr<CorvalenAudioProcessorEditor> editor;
};
