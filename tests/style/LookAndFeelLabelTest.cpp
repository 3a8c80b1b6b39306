/*
 * Paints labels through CorvalenLookAndFeel onto plain canvases and measures the pixels that come
 * out. On black, the red channel serves as the text's coverage, because the text is white and a
 * dark shadow does not show there; the tests derive shadow, letter height and text direction from
 * it. Two tests call drawLabel directly, so that neither an open editor nor the label's bounds
 * affect the picture, and the others use paintLabel. The component name cloudAmountCaption selects
 * the tilted caption, and another name gives a level one.
 */
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

// Captions and values: white handwriting over a dark shadow whatever the label's
// own colours, at the label's font height, nothing while edited, and the tilted
// rainbow-amount caption in its fixed box.
namespace
{
// Compares neighbouring channels with a tolerance of 2 for rounding: (100, 102, 104) still passes,
// (100, 103, 103) does not.
bool isGrey (juce::Colour c)
{
    return std::abs (c.getRed() - c.getGreen()) <= 2 && std::abs (c.getGreen() - c.getBlue()) <= 2;
}
} // namespace

TEST (LookAndFeelLabel, DarkShadowOnePixelDownRightOfWhiteTextWhateverTheLabelColours)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Label&)> configure;
    };

    const Case cases[] = {
        { "label-default", [] (juce::Label&) {} },
        { "label-coloured",
          [] (juce::Label& label)
          {
              label.setColour (juce::Label::textColourId, juce::Colours::red);
              label.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
              label.setColour (juce::Label::outlineColourId, juce::Colours::green);
          } },
        { "label-disabled", [] (juce::Label& label) { label.setEnabled (false); } },
        { "label-left-with-border",
          [] (juce::Label& label)
          {
              label.setJustificationType (juce::Justification::centredLeft);
              label.setBorderSize ({ 4, 9, 2, 1 });
          } },
    };

    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label ({}, "HARMONICS");
        label.setFont (look.getScribbleFont (24.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setBounds (0, 0, 140, 30);
        // Runs after the common settings so that a case can override them, as the left-justified
        // one does.
        c.configure (label);

        // On black only the white text shows, on white only the shadow.
        const auto onBlack = paintLabel (look, label, juce::Colours::black);
        const auto onWhite = paintLabel (look, label, juce::Colours::white);
        writeForInspection (onBlack, inspectionFolder, juce::String (c.name) + "-on-black");
        writeForInspection (onWhite, inspectionFolder, juce::String (c.name) + "-on-white");

        int brightText = 0, colouredPixels = 0, shadowMismatches = 0;

        for (int y = 0; y < onBlack.getHeight(); ++y)
        {
            for (int x = 0; x < onBlack.getWidth(); ++x)
            {
                const auto text = onBlack.getPixelAt (x, y);
                const auto visibleShadow = onWhite.getPixelAt (x, y);

                if (text.getRed() >= 250)
                    ++brightText;

                if (! isGrey (text) || ! isGrey (visibleShadow))
                    ++colouredPixels;

                // Where no text covers the pixel, the shadow is the text of the
                // pixel up-left of it at 70 % black.
                if (text.getRed() <= 2)
                {
                    // Pixels in the top row and left column have no up-left neighbour, so no
                    // shadow is expected there and the canvas stays white.
                    const auto textUpLeft =
                        (x > 0 && y > 0) ? (float) onBlack.getPixelAt (x - 1, y - 1).getRed() / 255.0f : 0.0f;
                    // Full text up-left (1.0) leaves 255 * 0.3 = 76.5, half-covered text (128 /
                    // 255) about 165, and no text leaves 255.
                    const auto expected = 255.0f * (1.0f - 0.7f * textUpLeft);

                    if (std::abs ((float) visibleShadow.getRed() - expected) > 4.0f)
                        ++shadowMismatches;
                }
            }
        }

        EXPECT_GT (brightText, 30);
        EXPECT_EQ (colouredPixels, 0);
        EXPECT_EQ (shadowMismatches, 0);
    }
}

TEST (LookAndFeelLabel, LettersInScribbleAtTheLabelFontHeightWhateverItsFamily)
{
    struct Case
    {
        float height;
        // Its height has to equal the field above, because the two drawings are compared pixel for
        // pixel and should differ in the requested family and style alone.
        juce::FontOptions otherFamily;
    };

    const Case cases[] = {
        { 16.0f, juce::FontOptions (juce::Font::getDefaultSerifFontName(), 16.0f, juce::Font::bold) },
        { 24.0f, juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), 24.0f, juce::Font::italic) },
        { 32.0f, juce::FontOptions (32.0f) },
    };

    CorvalenLookAndFeel look;
    // Set by the first case and kept across the loop, so the later heights are measured against
    // the ratio found at height 16.
    std::optional<float> capsPerFontHeight;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("height " + juce::String (c.height));

        const auto draw = [&] (const juce::Font& font)
        {
            juce::Label label ({}, "WIDTH");
            label.setFont (font);
            label.setBounds (0, 0, 200, 60);
            return paintLabel (look, label, juce::Colours::black);
        };

        const auto inScribble = draw (look.getScribbleFont (c.height));
        writeForInspection (inScribble, inspectionFolder, "label-height-" + juce::String (juce::roundToInt (c.height)));
        EXPECT_EQ (countDifferingPixels (draw (juce::Font (c.otherFamily)), inScribble), 0);

        // The capitals' height grows with the font height.
        int top = 1000, bottom = -1;

        for (int y = 0; y < inScribble.getHeight(); ++y)
        {
            for (int x = 0; x < inScribble.getWidth(); ++x)
            {
                if (inScribble.getPixelAt (x, y).getRed() > 128)
                {
                    top = std::min (top, y);
                    bottom = std::max (bottom, y);
                }
            }
        }

        // With no bright pixel, top stays 1000 and bottom stays -1, so this stops the test before
        // a meaningless ratio is formed.
        ASSERT_GE (bottom, top);
        // Both end rows count, hence the + 1: rows 20 to 31 are 12 rows, which at font height 24
        // gives 0.5.
        const auto ratio = (float) (bottom - top + 1) / c.height;

        if (! capsPerFontHeight.has_value())
            capsPerFontHeight = ratio;

        // At height 16 the tolerance of 0.06 is about one pixel row, the error that rounding to
        // whole rows can cause.
        EXPECT_NEAR (ratio, *capsPerFontHeight, 0.06f);
    }
}

TEST (LookAndFeelLabel, LabelBeingEditedDrawsNothing)
{
    struct Case
    {
        const char* name;
        juce::String componentName;
    };

    const Case cases[] = { { "caption", "" }, { "tilted caption", "cloudAmountCaption" } };
    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label (c.componentName, "Rainbow Amount");
        label.setFont (look.getScribbleFont (16.0f));
        label.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
        label.setBounds (0, 0, 116, 54);

        // Calls drawLabel itself instead of painting the component, since that would also paint
        // the open editor, which is a child of the label.
        const auto draw = [&]
        {
            auto canvas = makeCanvas (116, 54);
            juce::Graphics g (canvas);
            look.drawLabel (g, label);
            return canvas;
        };

        // Makes sure the label draws something before editing; without this the zero difference
        // below would prove nothing.
        ASSERT_GT (countDifferingPixels (draw(), makeCanvas (116, 54)), 0);

        label.showEditor();
        ASSERT_TRUE (label.isBeingEdited());
        EXPECT_EQ (countDifferingPixels (draw(), makeCanvas (116, 54)), 0);
        label.hideEditor (true);
    }
}

TEST (LookAndFeelLabel, TiltedCaptionLandsInItsFixedBoxWhateverItsBounds)
{
    struct Case
    {
        const char* name;
        juce::String componentName;
        juce::Rectangle<int> bounds;
        // In radians, clockwise when positive as y grows downwards, so -0.31 raises the right end
        // by nearly 18 degrees.
        float expectedAngle;
        // The box before tilting; the measured pixels are turned back level to be compared with
        // it.
        juce::Rectangle<float> expectedBox;
    };

    const Case cases[] = {
        { "caption-tilted", "cloudAmountCaption", { 0, 0, 116, 54 }, -0.31f, { 8.0f, 17.0f, 100.0f, 20.0f } },
        { "caption-tilted-large", "cloudAmountCaption", { 0, 0, 300, 200 }, -0.31f, { 8.0f, 17.0f, 100.0f, 20.0f } },
        { "caption-tilted-small", "cloudAmountCaption", { 0, 0, 60, 20 }, -0.31f, { 8.0f, 17.0f, 100.0f, 20.0f } },
        // Any other name keeps a level caption in the label's own text area.
        { "caption-level", "rainbowCaption", { 0, 0, 116, 54 }, 0.0f, { 5.0f, 1.0f, 106.0f, 52.0f } },
    };

    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label (c.componentName, "Rainbow Amount");
        label.setFont (look.getScribbleFont (16.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setBounds (c.bounds);

        // The canvas has one size for all cases and is larger than the small label's 60 x 20
        // bounds, so text that reaches beyond them, up to the box's right edge at x 108, can still
        // be seen.
        auto canvas = makeCanvas (300, 200, juce::Colours::black);
        {
            juce::Graphics g (canvas);
            look.drawLabel (g, label);
        }
        writeForInspection (canvas, inspectionFolder, c.name);

        // Text direction from the spread of the white pixels.
        double sum = 0.0, sumX = 0.0, sumY = 0.0, sumXX = 0.0, sumYY = 0.0, sumXY = 0.0;
        // Undoes the tilt about (58, 27), so that a plain rectangle test can tell whether a pixel
        // lies in the tilted box.
        const auto levelAgain = juce::AffineTransform::rotation (-c.expectedAngle, 58.0f, 27.0f);
        int outsideBox = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
        {
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const auto weight = (double) canvas.getPixelAt (x, y).getRed() / 255.0;

                if (weight < 0.1)
                    continue;

                const auto px = x + 0.5, py = y + 0.5;
                sum += weight;
                sumX += weight * px;
                sumY += weight * py;
                sumXX += weight * px * px;
                sumYY += weight * py * py;
                sumXY += weight * px * py;

                // Fainter pixels and a margin of 1.5 pixels are let through, because smoothed
                // letter edges may spill slightly over the box.
                if (weight > 0.5 && ! c.expectedBox.expanded (1.5f).contains (
                                        juce::Point<float> ((float) px, (float) py).transformedBy (levelAgain)))
                    ++outsideBox;
            }
        }

        // Enough lettering for a stable direction, and a nonzero divisor for the means below.
        ASSERT_GT (sum, 50.0);
        const auto meanX = sumX / sum, meanY = sumY / sum;
        const auto varianceX = sumXX / sum - meanX * meanX;
        const auto varianceY = sumYY / sum - meanY * meanY;
        const auto covariance = sumXY / sum - meanX * meanY;
        // Angle of the axis along which the pixels spread most. For pixels on a line at -0.31 rad,
        // y falls as x grows, so the covariance is negative and atan2 yields -0.62; halving gives
        // -0.31. Level text has a covariance near 0 and a larger varianceX, so it gives about 0.
        const auto textAngle = 0.5 * std::atan2 (2.0 * covariance, varianceX - varianceY);

        EXPECT_NEAR (textAngle, c.expectedAngle, 0.04);
        EXPECT_EQ (outsideBox, 0);

        // Centred text: its middle is the middle of the box, turned with it.
        const auto boxCentre = c.expectedBox.getCentre().transformedBy (levelAgain.inverted());
        // The box centre is the pivot itself in each case, 8 + 100 / 2 = 58 or 5 + 106 / 2 = 58,
        // so turning does not move it and meanX has to lie between 55 and 61.
        EXPECT_NEAR (meanX, boxCentre.x, 3.0);
    }
}
