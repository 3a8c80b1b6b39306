/*
 * Draws rotary knobs through the look's drawRotarySlider onto plain canvases and checks the
 * pixels. Two tests work out where the value should point and compare that with the pointer stroke
 * or with the centroid of the picture's mark. The other two replace the knob picture with a red
 * square or with unreadable bytes, to find where it lands and which knobs depend on it. drawKnob
 * serves them all and gives the slider nothing but a name.
 */
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// The rotary knobs: the knob picture turned to the value and inset in its
// bounds, and the macro knob's bare pointer stroke.
namespace
{
constexpr juce::uint32 macroPointerCream = 0xF5E7DDC3;

// Projects p onto the line and clamps to the segment, so points past an end are measured to that
// end. along receives the clamped fraction, 0 at a and 1 at b. The ends must differ, because the
// squared length is the divisor.
float distanceToSegment (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b, float& along)
{
    const auto ab = b - a;
    along = juce::jlimit (0.0f, 1.0f, (p - a).getDotProduct (ab) / ab.getDotProduct (ab));
    return p.getDistanceFrom (a + ab * along);
}

// Whole turns vanish, which matters because atan2 stays within -pi to pi while the knob angles run
// from 1.2 pi to 2.8 pi. At the start, -0.8 pi against 1.2 pi differs by -2 pi, which becomes 0.
float angleDifference (float a, float b)
{
    return std::remainder (a - b, 2.0f * pi);
}

// An image is a shared handle to its pixels, so drawing on the by-value canvas and returning it
// works without a copy. The position goes straight to the look, not through the slider's value.
juce::Image drawKnob (CorvalenLookAndFeel& look, const juce::String& name, juce::Rectangle<int> bounds, float position,
                      float startAngle, float endAngle, juce::Image canvas)
{
    juce::Slider slider;
    slider.setName (name);
    juce::Graphics g (canvas);
    look.drawRotarySlider (g, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), position, startAngle,
                           endAngle, slider);
    return canvas;
}

// A rotary knob drawn into the given bounds at a position of 0..1.
struct KnobPositionCase
{
    const char* name;
    juce::Rectangle<int> bounds;
    float position;
};
} // namespace

TEST (LookAndFeelRotary, MacroKnobDrawsOnlyItsPointerStroke)
{
    const KnobPositionCase cases[] = {
        { "macro-start", { 33, 23, 74, 74 }, 0.0f },
        { "macro-middle", { 33, 23, 74, 74 }, 0.5f },
        { "macro-end", { 33, 23, 74, 74 }, 1.0f },
        { "macro-wide-bounds", { 10, 15, 120, 60 }, 0.3f },
    };

    const auto background = juce::Colour (0xFF204060);
    // The cream has alpha 0xF5, so the pixels to expect are its blend over the background.
    const auto cream = background.overlaidWith (juce::Colour (macroPointerCream));
    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawKnob (look, "macro", c.bounds, c.position, knobStartAngle, knobEndAngle,
                                      makeCanvas (140, 120, background));
        writeForInspection (canvas, inspectionFolder, c.name);

        const auto angle = knobStartAngle + c.position * (knobEndAngle - knobStartAngle);
        const auto centre = c.bounds.toFloat().getCentre();
        // Angle 0 points up and grows clockwise while y grows downwards. At position 0.5 the angle
        // is 2 pi and the direction (0, -1), so around the centre (70, 60) the stroke runs from
        // (70, 57) to (70, 41).
        const juce::Point<float> direction { std::sin (angle), -std::cos (angle) };
        const auto inner = centre + direction * 3.0f;
        const auto outer = centre + direction * 19.0f;

        int strokeCore = 0, touchedOutside = 0, wrongCore = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
        {
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const auto pixel = canvas.getPixelAt (x, y);
                float along = 0.0f;
                const auto distance = distanceToSegment ({ x + 0.5f, y + 0.5f }, inner, outer, along);

                // Half the 2.6 stroke plus a pixel of anti-aliasing.
                if (distance > 2.3f && pixel != background)
                    ++touchedOutside;

                // Core pixels are covered completely: a centre within 0.5 of the line has its
                // corners within 0.5 + 0.71 = 1.21, less than the half width of 1.3. The fifths at
                // both ends are left out to avoid the tips.
                if (distance <= 0.5f && along > 0.2f && along < 0.8f)
                {
                    ++strokeCore;

                    if (! sameColour (pixel, cream, 6))
                        ++wrongCore;
                }
            }
        }

        EXPECT_EQ (touchedOutside, 0);
        // If the geometry selected no core pixels, the next check would pass whatever was drawn.
        EXPECT_GT (strokeCore, 6);
        EXPECT_EQ (wrongCore, 0);
    }
}

TEST (LookAndFeelRotary, KnobPictureMarkPointsAtTheValue)
{
    const KnobPositionCase cases[] = {
        { "knob-start", { 2, 2, 200, 200 }, 0.0f },
        { "knob-middle", { 2, 2, 200, 200 }, 0.5f },
        { "knob-end", { 2, 2, 200, 200 }, 1.0f },
        { "knob-wide-bounds", { 10, 40, 190, 120 }, 0.25f },
    };

    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas =
            drawKnob (look, "width", c.bounds, c.position, knobStartAngle, knobEndAngle, makeCanvas (204, 204));
        writeForInspection (canvas, inspectionFolder, c.name);

        // The mark is the one bright cream spot of the picture.
        const auto mark = weightedCentroid (
            canvas,
            [] (juce::Colour p) {
                return p.getAlpha() > 200 && p.getRed() > 230 && p.getGreen() > 220 && p.getBlue() > 190 ? 1.0f : 0.0f;
            });
        ASSERT_GT (mark.pixels, 10);

        const auto fromCentre = mark.position - c.bounds.toFloat().getCentre();
        // The swapped arguments and negated y measure clockwise from the top, as the slider's
        // angles do.
        const auto shownAngle = std::atan2 (fromCentre.x, -fromCentre.y);
        const auto valueAngle = knobStartAngle + c.position * (knobEndAngle - knobStartAngle);
        EXPECT_NEAR (angleDifference (shownAngle, valueAngle), 0.0f, 0.05f);
    }
}

TEST (LookAndFeelRotary, KnobPictureFillsTheSquareInsetTwoPixelsOnTheShorterSide)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
        // The side is the shorter edge less 4, centred in the bounds: 100 x 60 at (10, 20) gives
        // side 56, left 10 + (100 - 56) / 2 = 32 and top 22.
        juce::Rectangle<float> expectedSquare;
    };

    const Case cases[] = {
        { "inset-square", { 0, 0, 74, 74 }, { 2.0f, 2.0f, 70.0f, 70.0f } },
        { "inset-wide", { 10, 20, 100, 60 }, { 32.0f, 22.0f, 56.0f, 56.0f } },
        { "inset-tall-odd", { 5, 5, 41, 80 }, { 7.0f, 26.5f, 37.0f, 37.0f } },
    };

    // With the value at the picture's own mark direction the picture is not turned.
    const auto markAngle = std::atan2 (35.0f, 37.0f);
    const auto look = lookWithSolidKnobPicture();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Start and end are the same angle, so the position has no influence on the turn.
        const auto canvas = drawKnob (*look, "depth", c.bounds, 0.5f, markAngle, markAngle, makeCanvas (120, 100));
        writeForInspection (canvas, inspectionFolder, c.name);

        // A band of one pixel on either side of the edge stays unchecked, since an edge at 26.5
        // leaves partly covered pixels.
        const auto inside = c.expectedSquare.reduced (1.0f);
        const auto outside = c.expectedSquare.expanded (1.0f);
        int wrongInside = 0, touchedOutside = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
        {
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const juce::Point<float> centre { x + 0.5f, y + 0.5f };
                const auto pixel = canvas.getPixelAt (x, y);

                if (inside.contains (centre) && ! sameColour (pixel, juce::Colours::red, 3))
                    ++wrongInside;

                if (! outside.contains (centre) && pixel.getAlpha() != 0)
                    ++touchedOutside;
            }
        }

        EXPECT_EQ (wrongInside, 0);
        EXPECT_EQ (touchedOutside, 0);
    }
}

TEST (LookAndFeelRotary, MissingKnobPictureHidesTheKnobsButNotTheMacroPointer)
{
    struct Case
    {
        const char* sliderName;
        bool drawsAnything;
    };

    const Case cases[] = { { "width", false }, { "rainbow_amount", false }, { "macro", true } };
    const auto look = lookWithoutKnobPicture();
    const auto empty = makeCanvas (120, 120);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sliderName);
        const auto canvas = drawKnob (*look, c.sliderName, { 10, 10, 100, 100 }, 0.4f, knobStartAngle, knobEndAngle,
                                      makeCanvas (120, 120));
        EXPECT_EQ (countDifferingPixels (canvas, empty) > 0, c.drawsAnything);
    }
}
