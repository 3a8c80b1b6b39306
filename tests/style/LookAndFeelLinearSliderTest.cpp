/*
 * Draws the linear slider straight through drawLinearSlider, without a visible component, and
 * reads thumb and track back from the pixels. Thumb positions come from the centroid of the cream
 * body, corrected by an offset measured once on a thumb at a known place. The other tests count
 * coloured pixels around the thumb, look for the bright filled line column by column, or compare
 * whole canvases. The expected values rest on trackArea, so changing that rectangle invalidates
 * the positions in the case tables.
 */
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

// The linear slider: the wobbly pencil track, its filled part and the pebble
// thumb standing on the track at the slider position.
namespace
{
constexpr juce::uint32 thumbCream = 0xFFF2E8D2;

// The linear slider, drawn over the track area x 10, y 20, 140 x 34: its eight
// corners lie at x = 10, 30, 50, ..., 150 and its centre line at y = 37.
const juce::Rectangle<int> trackArea { 10, 20, 140, 34 };
// Top plus half the height of trackArea: 20 + 34 / 2.
constexpr float trackCentreY = 37.0f;

// Without minAndMaxPos the area's left and right edges are passed as the slider's minimum and
// maximum positions. The Slider object has no text box and is never laid out, as the geometry
// comes from the arguments.
juce::Image drawLinear (CorvalenLookAndFeel& look, juce::Rectangle<int> area, float sliderPos,
                        juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal,
                        juce::Colour background = juce::Colours::transparentBlack,
                        std::optional<juce::Point<float>> minAndMaxPos = {})
{
    auto canvas = makeCanvas (180, 80, background);
    juce::Slider slider (style, juce::Slider::NoTextBox);
    const auto range = minAndMaxPos.value_or (juce::Point<float> { (float) area.getX(), (float) area.getRight() });
    juce::Graphics g (canvas);
    look.drawLinearSlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), sliderPos, range.x, range.y,
                           style, slider);
    return canvas;
}

// The pebble's cream body is the only opaque cream on the canvas; its centre
// sits a fixed distance from the thumb centre, whatever the shape details.
juce::Point<float> thumbBodyCentre (const juce::Image& canvas)
{
    const auto body = weightedCentroid (
        canvas, [] (juce::Colour c)
        { return c.getAlpha() == 255 && sameColour (c, juce::Colour (thumbCream), 10) ? 1.0f : 0.0f; });
    // With no cream pixel there is no centroid, so a point far off the canvas stands for a thumb
    // that was not found.
    return body.pixels > 0 ? body.position : juce::Point<float> { -1000.0f, -1000.0f };
}

// Measured once on a thumb standing on a track corner (x 70, offset 2.0).
juce::Point<float> thumbBodyOffset (CorvalenLookAndFeel& look)
{
    const auto canvas = drawLinear (look, trackArea, 70.0f);
    // Body centroid minus the known thumb centre (70, 39). Subtracting this offset from a later
    // centroid turns it back into a thumb centre.
    return thumbBodyCentre (canvas) - juce::Point<float> { 70.0f, trackCentreY + 2.0f };
}
} // namespace

TEST (LookAndFeelLinear, ThumbSitsOnTheTrackPolylineAtTheSliderPosition)
{
    struct Case
    {
        const char* name;
        float sliderPos;
        // Between corners the height is interpolated. x 55 is a quarter of the way from corner 2
        // at x 50 to corner 3 at x 70, so 0.75 * -2.5 + 0.25 * 2.0 = -1.375 from the centre line.
        // Corners count from 0, and positions outside 10 to 150 stop at the nearer end.
        juce::Point<float> expectedCentre;
    };

    // Expected centres worked out by hand from the track corners.
    const Case cases[] = {
        { "thumb-left-of-track", -25.0f, { 10.0f, trackCentreY - 1.5f } },
        { "thumb-at-track-start", 10.0f, { 10.0f, trackCentreY - 1.5f } },
        { "thumb-halfway-corner-1-2", 40.0f, { 40.0f, trackCentreY - 0.35f } },
        { "thumb-quarter-corner-2-3", 55.0f, { 55.0f, trackCentreY - 1.375f } },
        { "thumb-on-corner-4", 90.0f, { 90.0f, trackCentreY + 3.5f } },
        { "thumb-halfway-corner-4-5", 100.0f, { 100.0f, trackCentreY + 1.0f } },
        { "thumb-at-track-end", 150.0f, { 150.0f, trackCentreY - 0.5f } },
        { "thumb-right-of-track", 400.0f, { 150.0f, trackCentreY - 0.5f } },
    };

    CorvalenLookAndFeel look;
    const auto bodyOffset = thumbBodyOffset (look);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, trackArea, c.sliderPos);
        writeForInspection (canvas, inspectionFolder, c.name);

        const auto centre = thumbBodyCentre (canvas) - bodyOffset;
        EXPECT_NEAR (centre.x, c.expectedCentre.x, 0.3f);
        EXPECT_NEAR (centre.y, c.expectedCentre.y, 0.3f);
    }
}

TEST (LookAndFeelLinear, ThumbIsACreamPebbleWithWhiteOutlineDarkMarkAndShadowDownRight)
{
    struct Case
    {
        const char* name;
        float sliderPos;
        juce::Point<float> centre;
    };

    const Case cases[] = {
        { "pebble-start", 10.0f, { 10.0f, trackCentreY - 1.5f } },
        { "pebble-corner-3", 70.0f, { 70.0f, trackCentreY + 2.0f } },
        { "pebble-end", 150.0f, { 150.0f, trackCentreY - 0.5f } },
    };

    CorvalenLookAndFeel look;
    const auto background = juce::Colour (0xFF808080);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, trackArea, c.sliderPos, juce::Slider::LinearHorizontal, background);
        writeForInspection (canvas, inspectionFolder, c.name);

        const auto pixelsIn = [&] (juce::Rectangle<float> area, const std::function<bool (juce::Colour)>& matches)
        {
            int count = 0;

            for (int y = 0; y < canvas.getHeight(); ++y)
                for (int x = 0; x < canvas.getWidth(); ++x)
                    if (area.contains (x + 0.5f, y + 0.5f) && matches (canvas.getPixelAt (x, y)))
                        ++count;

            return count;
        };

        // Takes offsets from the thumb centre, negative being left or up, and shifts them to
        // canvas coordinates.
        const auto around = [&] (float left, float top, float right, float bottom)
        { return juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom) + c.centre; };

        const auto isCream = [] (juce::Colour p) { return sameColour (p, juce::Colour (thumbCream), 10); };
        const auto isWhite = [] (juce::Colour p)
        { return p.getRed() > 245 && p.getGreen() > 245 && p.getBlue() > 245; };
        // The lower limit keeps near-black pixels out of the shadow count; isMark below has no
        // such limit.
        const auto isShadow = [] (juce::Colour p) { return luminance (p) > 0.1f && luminance (p) < 0.35f; };
        const auto isMark = [] (juce::Colour p) { return luminance (p) < 0.35f; };

        EXPECT_GT (pixelsIn (around (-10, -12, 10, 11), isCream), 200);
        EXPECT_GT (pixelsIn (around (-11, -13, 11, 12), isWhite), 30);
        // The area is just 3 x 3 pixels around the thumb centre, so two dark pixels are enough for
        // the mark.
        EXPECT_GE (pixelsIn (around (-1.5f, -1.5f, 1.5f, 1.5f), isMark), 2);

        // Below the track line the shadow shows under the pebble's lower right
        // edge, and nothing darkens its upper left.
        EXPECT_GT (pixelsIn (around (-12, 6, 14, 15), isShadow), 15);
        EXPECT_EQ (pixelsIn (around (-14, -15, 12, -8), isShadow), 0);
    }
}

TEST (LookAndFeelLinear, FilledStrokeCoversTheTrackUpToTheSliderPosition)
{
    struct Case
    {
        const char* name;
        float sliderPos;
        // Columns from here on must be unfilled. 0 and 10 both mean that no part of the track is
        // filled, and 1000 lies beyond the canvas, so the whole track is.
        int firstUnfilledColumn;
    };

    const Case cases[] = {
        { "fill-none-left-of-track", -25.0f, 0 },
        { "fill-at-track-start", 10.0f, 10 },
        { "fill-part", 75.0f, 75 },
        { "fill-all-right-of-track", 400.0f, 1000 },
    };

    CorvalenLookAndFeel look;
    const auto background = juce::Colour (0xFF808080);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, trackArea, c.sliderPos, juce::Slider::LinearHorizontal, background);
        writeForInspection (canvas, inspectionFolder, c.name);

        // The thumb stops at the track's ends, so -25 gives 10 and 400 gives 150; the skipped
        // columns have to follow the drawn thumb.
        const auto thumbX = juce::jlimit ((float) trackArea.getX(), (float) trackArea.getRight(), c.sliderPos);

        // From four pixels left of the track to its last column, away from the
        // thumb and its shadow, a column is filled if its pencil line is near white.
        for (int column = trackArea.getX() - 4; column < trackArea.getRight() - 1; ++column)
        {
            // For a thumb at 75 this leaves out columns 60 to 89.
            if (std::abs ((float) column + 0.5f - thumbX) < 15.0f)
                continue;

            float brightest = 0.0f;

            // Eleven rows, 32 to 42, because the track wobbles around its centre line, by up to
            // 3.5 pixels at the corner at x 90.
            for (int row = (int) trackCentreY - 5; row <= (int) trackCentreY + 5; ++row)
                brightest = std::max (brightest, luminance (canvas.getPixelAt (column, row)));

            const auto filled = brightest > 0.8f;
            // At slider position 75, columns 10 to 59 have to be filled and 90 to 148 not. Columns
            // 6 to 9 lie left of the track and must stay unfilled in each case.
            const auto expectFilled = column >= trackArea.getX() && column < c.firstUnfilledColumn;

            // Does not stop the test, so one run lists the wrong columns together.
            if (filled != expectFilled)
                ADD_FAILURE() << "column " << column << (filled ? " is filled" : " is not filled");
        }
    }
}

TEST (LookAndFeelLinear, EveryStyleAndPositionRangeDrawsTheSameHorizontalTrack)
{
    struct Case
    {
        const char* name;
        juce::Slider::SliderStyle style;
        // Chosen to differ from the track's ends 10 and 150 that the reference uses, so a drawing
        // that depended on them would show up.
        juce::Point<float> minAndMaxPos;
    };

    const Case cases[] = {
        { "style-vertical", juce::Slider::LinearVertical, { 54.0f, 20.0f } },
        { "style-bar", juce::Slider::LinearBar, { 0.0f, 0.0f } },
        { "style-bar-vertical", juce::Slider::LinearBarVertical, { 30.0f, 31.0f } },
        { "style-two-value", juce::Slider::TwoValueHorizontal, { 40.0f, 120.0f } },
        { "style-three-value-vertical", juce::Slider::ThreeValueVertical, { -50.0f, 500.0f } },
    };

    CorvalenLookAndFeel look;
    // Shares area, slider position and transparent background with the cases below, which leaves
    // style and range as the differences.
    const auto reference = drawLinear (look, trackArea, 75.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas =
            drawLinear (look, trackArea, 75.0f, c.style, juce::Colours::transparentBlack, c.minAndMaxPos);
        writeForInspection (canvas, inspectionFolder, c.name);
        EXPECT_EQ (countDifferingPixels (canvas, reference), 0);
    }
}

TEST (LookAndFeelLinear, ZeroWidthSliderStillDrawsItsThumbOnTheFirstCorner)
{
    const juce::Rectangle<int> zeroWidthArea { 60, 20, 0, 34 };

    struct Case
    {
        const char* name;
        float sliderPos;
    };

    // The area starts and ends at x 60, so positions left of it, on it and right of it should all
    // put the thumb at 60.
    const Case cases[] = { { "zero-width-left", -5.0f }, { "zero-width-at-x", 60.0f }, { "zero-width-right", 200.0f } };

    CorvalenLookAndFeel look;
    // Measured on the normal track, yet valid here: both areas have top 20 and height 34, and so
    // the same centre line.
    const auto bodyOffset = thumbBodyOffset (look);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, zeroWidthArea, c.sliderPos);
        writeForInspection (canvas, inspectionFolder, c.name);

        // All eight corners coincide at x 60; the thumb sits on the first one.
        const auto centre = thumbBodyCentre (canvas) - bodyOffset;
        EXPECT_NEAR (centre.x, 60.0f, 0.3f);
        EXPECT_NEAR (centre.y, trackCentreY - 1.5f, 0.3f);
    }
}
