#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The paper-and-pencil look of the editor: handwritten captions and values with
// a drop shadow, the knob picture turned to each knob's value, a bare pointer
// stroke for the macro knob (the rest of it is painted artwork) and a wobbly
// track with a pebble thumb for the linear slider.
//
// Two components are recognised by name: "macro" (the macro knob) and
// "cloudAmountCaption" (the tilted caption of the rainbow-amount knob).
class CorvalenLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CorvalenLookAndFeel();
    ~CorvalenLookAndFeel() override;

    // The handwriting typeface at the given height (framework height units),
    // or the default sans-serif font at that height if the typeface did not load.
    juce::Font getScribbleFont (float height) const;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    // Tooltips in the handwriting typeface too. The framework's own tooltip asks
    // the system for its default sans-serif font, which a bare Wine prefix lacks:
    // there the tip came up as an empty box.
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    // How a tooltip's text is laid out, for drawing and for sizing its box.
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour) const;

protected:
    // Builds the look from other knob-picture and typeface file data than the
    // embedded resources, so that a picture or font that fails to load can be
    // tried out; the public constructor passes the embedded ones.
    CorvalenLookAndFeel (const void* knobPictureData, int knobPictureBytes, const void* typefaceData,
                         size_t typefaceBytes);

private:
    // Declared in this order so that the typeface is released before the picture.
    juce::Image knobImage;
    juce::Typeface::Ptr scribbleTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalenLookAndFeel)
};
