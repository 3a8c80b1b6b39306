/*
 * Draws a component off-screen, scans the result for pixels with any alpha and keeps their bounds,
 * which paint tests against the clip before drawing. Measuring is lazy: the invalidate calls and
 * releaseResources only clear a flag, and the next paint measures before its test. Scanning works
 * in physical pixels but the clip is in component coordinates, so measureInk converts between the
 * two.
 */
#include "InkBoundsPaintGuard.h"

#include <cmath>

namespace
{
// Bounds of the pixels with any alpha, in image pixels; empty for a blank image.
juce::Rectangle<int> inkedPixels (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 0)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }

    // right and bottom name the last inked pixel, so + 1 makes the edges exclusive: ink in columns
    // 3 to 7 gives a width of 5.
    return right < 0 ? juce::Rectangle<int>()
                     : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

float fractionOf (float value)
{
    // floor keeps the result non-negative left of the origin too: -0.25 gives 0.75.
    return value - std::floor (value);
}
} // namespace

InkBoundsPaintGuard::InkBoundsPaintGuard (juce::Component& c)
    : owner (c)
{
}

InkBoundsPaintGuard::~InkBoundsPaintGuard() = default;

void InkBoundsPaintGuard::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! measured || ! juce::exactlyEqual (scale, measuredScale))
        measureInk (scale);

    if (g.getClipBounds().intersects (inkBounds))
        owner.paintEntireComponent (g, false);
}

void InkBoundsPaintGuard::measureInk (float scale)
{
    // Drawn where the window would draw it, to the sub-pixel: the component's
    // position on the physical grid decides which edge pixels its glyphs touch.
    const auto origin = owner.getPosition().toFloat() * scale;
    const juce::Point<float> fraction { fractionOf (origin.x), fractionOf (origin.y) };
    // At scale 1.5, x = 3 lands on 4.5, so a width of 101 needs 151.5 + 0.5 = 152 pixels.
    const auto width = (int) std::ceil ((float) owner.getWidth() * scale + fraction.x);
    const auto height = (int) std::ceil ((float) owner.getHeight() * scale + fraction.y);

    juce::Image image (juce::Image::ARGB, std::max (1, width), std::max (1, height), true, juce::SoftwareImageType());
    {
        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::scale (scale).translated (fraction));
        // Passing true ignores the component's alpha, so a faded component still measures its full
        // ink.
        owner.paintEntireComponent (imageGraphics, true);
    }

    const auto ink = inkedPixels (image);
    // Undoes the drawing transform in reverse order, then rounds outwards.
    inkBounds = ink.isEmpty() ? juce::Rectangle<int>()
                              : ((ink.toFloat() - fraction) / scale).getSmallestIntegerContainer().expanded (1);
    measuredScale = scale;
    measured = true;
}

bool InkBoundsPaintGuard::invalidateAll()
{
    measured = false;
    // True lets JUCE carry on with the repaint.
    return true;
}

bool InkBoundsPaintGuard::invalidate (const juce::Rectangle<int>&)
{
    return invalidateAll();
}

void InkBoundsPaintGuard::releaseResources()
{
    measured = false;
}
