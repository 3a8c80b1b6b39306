#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Pictures for tests that look at what is drawn: a canvas to draw into, probes
// of its pixels, and a copy of it written next to the test output so a failure
// can be looked at.

// A software image of the given size, filled with one colour.
juce::Image makeCanvas (int width, int height, juce::Colour fill = juce::Colours::transparentBlack);

// Writes image as PNG to the test output folder, as folder/name.png (or name.png
// with an empty folder), replacing what an earlier run left there.
void writeForInspection (const juce::Image& image, const juce::String& folder, const juce::String& name);

// True when each of the four channels differs by at most tolerance.
bool sameColour (juce::Colour a, juce::Colour b, int tolerance);

// Pixels whose ARGB values differ between two images of the same size.
int countDifferingPixels (const juce::Image& a, const juce::Image& b);

// Mean of the red, green and blue channels, 0..1.
float luminance (juce::Colour c);

struct Centroid
{
    int pixels = 0;
    juce::Point<float> position;
};

// Centre of the pixels whose weight is above 0, each taken at its pixel centre
// and weighted; no pixels give a centroid of 0 pixels.
Centroid weightedCentroid (const juce::Image& image, const std::function<float (juce::Colour)>& weightOf);
