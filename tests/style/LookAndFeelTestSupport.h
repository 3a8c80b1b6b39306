#pragma once

#include "style/CorvalenLookAndFeel.h"
#include "style/EmbeddedAssets.h"
#include "support/ImageInspection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// What the look-and-feel tests share: looks built from other resource data, the
// knobs' rotary range, and a label painted through a look onto a canvas.

// The pictures the look-and-feel tests write, under the test output folder.
inline constexpr const char* inspectionFolder = "look-and-feel";

inline constexpr float pi = juce::MathConstants<float>::pi;

// The framework's default rotary range, which the six parameter knobs keep.
inline constexpr float knobStartAngle = 1.2f * pi;
inline constexpr float knobEndAngle = 2.8f * pi;

// A look whose knob picture is not a picture: the knobs draw nothing.
std::unique_ptr<CorvalenLookAndFeel> lookWithoutKnobPicture();

// A look whose typeface is not a font: it letters in the default sans-serif.
std::unique_ptr<CorvalenLookAndFeel> lookWithoutTypeface();

// A look whose knob picture is a 512 x 512 opaque red square: its edges show
// exactly where the picture lands.
std::unique_ptr<CorvalenLookAndFeel> lookWithSolidKnobPicture();

// The label painted through the look onto a canvas of its size.
juce::Image paintLabel (CorvalenLookAndFeel& look, juce::Label& label, juce::Colour background);
