/*
 * Checks a toggle button whose clickable shape and white glow both come from the alpha of one mask
 * image. Small masks built from alpha tables pin down the mapping from button to mask pixels, the
 * threshold and the blending, while the embedded mask is used to test click routing and the extent
 * of the glow. Hit tests are asked directly or through a parent's component lookup, and painting
 * goes to a canvas of the button's size. No test needs a window on the desktop.
 */
#include "style/RainbowSecretButton.h"
#include "style/EmbeddedAssets.h"
#include "support/ImageInspection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// Opacity of the glow where the mask is fully opaque; lower mask alphas scale it down in
// proportion.
constexpr float glowOpacity = 0.341f;

// The image is invalid if the data cannot be decoded, so callers assert validity before using its
// size.
juce::Image embeddedMask()
{
    return juce::ImageCache::getFromMemory (BinaryData::BlackControlPanel_png, BinaryData::BlackControlPanel_pngSize);
}

// A white mask whose alpha is given row by row.
juce::Image maskFromAlphas (std::initializer_list<std::initializer_list<int>> rows)
{
    const auto height = (int) rows.size();
    // The width comes from the first row, so there must be at least one row and all rows should be
    // equally long. { { 32, 33 } } gives a mask 2 wide and 1 high.
    const auto width = (int) rows.begin()->size();
    juce::Image mask (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    int y = 0;

    for (const auto& row : rows)
    {
        int x = 0;

        for (const auto alpha : row)
            mask.setPixelAt (x++, y, juce::Colours::white.withAlpha ((juce::uint8) alpha));

        ++y;
    }

    return mask;
}

// Searches row by row from the top left for exactly this alpha, and returns nothing if the mask
// has no such pixel.
std::optional<juce::Point<int>> firstPixelWithAlpha (const juce::Image& mask, int alpha)
{
    // Opened once for the whole scan, because getPixelAt would set up its own pixel access on
    // every call.
    const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < mask.getHeight(); ++y)
        for (int x = 0; x < mask.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() == alpha)
                return juce::Point<int> { x, y };

    return std::nullopt;
}

// The button needs its size beforehand, since the canvas is made to match it.
juce::Image paintButton (RainbowSecretButton& button, juce::Colour background)
{
    auto canvas = makeCanvas (button.getWidth(), button.getHeight(), background);
    juce::Graphics g (canvas);
    button.paintEntireComponent (g, false);
    return canvas;
}

// The pictures these tests write, under the test output folder.
constexpr const char* inspectionFolder = "rainbow-button";

// The colour of the background with the white glow of a mask alpha over it.
juce::Colour expectedGlow (juce::Colour background, int maskAlpha)
{
    // The mask alpha scales the opacity: for 128 it is 0.341 x 128 / 255, about 0.17.
    return background.overlaidWith (juce::Colours::white.withAlpha (glowOpacity * (float) maskAlpha / 255.0f));
}

// What the window does with a press and release on a component it found.
void clickOn (juce::Component& target, juce::Point<int> where)
{
    // The handlers are called directly, so no hit test happens here. The caller has to find the
    // target first, and the position is taken as relative to that target.
    const auto position = where.toFloat();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), position,
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &target, &target, now, position, now, 1, false);
    target.mouseDown (press);
    target.mouseUp (press);
}

// Whatever lies under the button, e.g. the macro knob.
struct Underneath : public juce::Component
{
    // Counted on release, so one clickOn adds exactly one.
    int clicks = 0;
    void mouseUp (const juce::MouseEvent&) override { ++clicks; }
};
} // namespace

//==============================================================================
TEST (RainbowButton, IsANamedToggleThatNeverTakesFocusAndShowsAPointingHand)
{
    RainbowSecretButton button;
    button.setBounds (0, 0, 750, 500);
    button.setVisible (true);

    EXPECT_EQ (button.getName(), "Rainbow Bloom");
    EXPECT_EQ (button.getButtonText(), "Rainbow Bloom");
    EXPECT_FALSE (button.getWantsKeyboardFocus());
    EXPECT_TRUE (button.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // The button starts switched off, so three clicks show it going on, off and on again.
    const bool expectedAfterEachClick[] = { true, false, true };

    for (const auto expected : expectedAfterEachClick)
    {
        clickOn (button, { 500, 200 });
        EXPECT_EQ (button.getToggleState(), expected);
    }
}

TEST (RainbowButton, ClickGoesToTheButtonOnlyWhereTheEmbeddedMaskAlphaIsAbove32)
{
    const auto mask = embeddedMask();
    ASSERT_TRUE (mask.isValid());

    struct Case
    {
        int maskAlpha;
        bool reachesButton;
    };

    // The two middle cases sit on either side of the threshold, and the outer ones are the
    // extremes of alpha. The embedded mask has to contain all four values, or the lookup below
    // ends the test.
    const Case cases[] = { { 0, false }, { 32, false }, { 33, true }, { 255, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mask alpha " + juce::String (c.maskAlpha));
        const auto pixel = firstPixelWithAlpha (mask, c.maskAlpha);
        ASSERT_TRUE (pixel.has_value());

        // At the mask's own size every button pixel is the mask pixel under it.
        juce::Component window;
        // Both children are declared after the window, so they are destroyed first and leave their
        // parent while it still exists.
        Underneath underneath;
        RainbowSecretButton button;
        window.setBounds (0, 0, mask.getWidth(), mask.getHeight());
        underneath.setBounds (window.getLocalBounds());
        button.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (underneath);
        // Added last, the button lies in front. Where its hit test refuses a point, the lookup
        // goes on to the component behind it.
        window.addAndMakeVisible (button);
        // The lookup ignores invisible components, the window itself included.
        window.setVisible (true);

        auto* target = window.getComponentAt (*pixel);
        // Also rules out null before the target is dereferenced.
        ASSERT_TRUE (target == &button || target == &underneath);
        clickOn (*target, *pixel);

        EXPECT_EQ (button.getToggleState(), c.reachesButton);
        // The click lands on one of the two and never on both: where the button refuses it, the
        // component beneath gets it.
        EXPECT_EQ (underneath.clicks, c.reachesButton ? 0 : 1);
    }
}

TEST (RainbowButtonHitTest, MapsButtonPixelsToMaskPixelsByTruncation)
{
    // Only the middle column of three is part of the button; 10 pixels wide,
    // button column x maps to mask column trunc (3 x / 10).
    const auto mask = maskFromAlphas ({ { 0, 255, 0 } });

    struct Case
    {
        int x;
        bool hit;
    };

    // The cases lie on both sides of each column change: x 3 gives 9 / 10, column 0; x 4 gives 12
    // / 10, column 1; x 6 gives 18 / 10, still 1; x 7 gives 21 / 10, column 2. Rounding to nearest
    // would already hit at x 2.
    const Case cases[] = {
        { 0, false }, { 2, false }, { 3, false }, { 4, true }, { 5, true }, { 6, true }, { 7, false }, { 9, false },
    };

    RainbowSecretButton button (mask);
    button.setSize (10, 5);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("x " + juce::String (c.x));
        EXPECT_EQ (button.hitTest (c.x, 2), c.hit);
    }
}

TEST (RainbowButtonHitTest, LastRowAndColumnMapInsideTheMaskAndNothingOutsideTheButtonHits)
{
    // Opaque only on the last column and the last row.
    const auto mask = maskFromAlphas ({ { 0, 0, 0, 255 }, { 0, 0, 0, 255 }, { 255, 255, 255, 255 } });

    struct Case
    {
        const char* description;
        int width;
        int height;
    };

    const Case sizes[] = { { "mask size", 4, 3 }, { "odd size", 7, 5 }, { "large", 1001, 999 } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.description);
        RainbowSecretButton button (mask);
        button.setSize (size.width, size.height);
        // The last pixel has to map to the last mask cell and not past it. At 7 x 5, column 6
        // gives 4 x 6 / 7 = 3 and row 4 gives 3 x 4 / 5 = 2, the final column and row of the 4 x 3
        // mask.
        const auto right = size.width - 1;
        const auto bottom = size.height - 1;

        EXPECT_TRUE (button.hitTest (right, bottom));
        EXPECT_TRUE (button.hitTest (right, 0));
        EXPECT_TRUE (button.hitTest (0, bottom));
        EXPECT_FALSE (button.hitTest (0, 0));

        // Just outside, the clamped mapping would land on opaque pixels.
        EXPECT_FALSE (button.hitTest (size.width, bottom));
        EXPECT_FALSE (button.hitTest (right, size.height));
        // Truncation towards zero makes negative positions deceptive: at width 7, x -1 gives -4 /
        // 7, which becomes column 0, and that is opaque in the bottom row. The bounds therefore
        // have to be checked before mapping.
        EXPECT_FALSE (button.hitTest (-1, bottom));
        EXPECT_FALSE (button.hitTest (right, -1));
    }
}

TEST (RainbowButtonHitTest, ThresholdLiesBetweenAlpha32And33AndNullMaskTakesNothing)
{
    struct Case
    {
        const char* description;
        juce::Image mask;
        bool hitAt32;
        bool hitAt33;
    };

    const Case cases[] = {
        { "alphas 32 and 33", maskFromAlphas ({ { 32, 33 } }), false, true },
        { "no mask", juce::Image(), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        RainbowSecretButton button (c.mask);
        button.setSize (20, 10);
        // With two mask columns over 20 pixels, x 4 gives 8 / 20, column 0 with alpha 32, and x 15
        // gives 30 / 20, column 1 with alpha 33.
        EXPECT_EQ (button.hitTest (4, 5), c.hitAt32);
        EXPECT_EQ (button.hitTest (15, 5), c.hitAt33);
    }

    // A new button is 0 x 0, so even (0, 0) is outside it although the mask is opaque, and there
    // is no size to divide by.
    RainbowSecretButton zeroSized (maskFromAlphas ({ { 255 } }));
    EXPECT_FALSE (zeroSized.hitTest (0, 0));
}

TEST (RainbowButtonHitTest, ResizeRescalesHitTestAndGlowAlike)
{
    // A 4 x 2 checkerboard; the glow and the hit test must show it at every size.
    const auto mask = maskFromAlphas ({ { 255, 0, 255, 0 }, { 0, 255, 0, 255 } });

    struct Case
    {
        const char* name;
        int width;
        int height;
    };

    const Case sizes[] = { { "glow-200x100", 200, 100 }, { "glow-400x100", 400, 100 }, { "glow-80x160", 80, 160 } };

    // One button goes through all the sizes, so anything it keeps from an earlier size would show
    // up as a mismatch.
    RainbowSecretButton button (mask);
    button.setToggleState (true, juce::dontSendNotification);

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.name);
        button.setSize (size.width, size.height);
        const auto canvas = paintButton (button, juce::Colours::black);
        writeForInspection (canvas, inspectionFolder, size.name);

        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                // The centre of the block, away from the smoothed borders. At width 200, column 1
                // covers 50 to 100 and its centre is 3 x 200 / 8 = 75.
                const auto x = (2 * column + 1) * size.width / 8;
                const auto y = (2 * row + 1) * size.height / 4;
                const auto opaque = (row + column) % 2 == 0;
                // On black, the full glow gives a red of about 0.341 x 255 = 87 and no glow gives
                // 0, so 40 separates the two clearly.
                const auto glowing = canvas.getPixelAt (x, y).getRed() > 40;

                EXPECT_EQ (button.hitTest (x, y), opaque) << "block " << column << ", " << row;
                EXPECT_EQ (glowing, opaque) << "block " << column << ", " << row;
            }
        }
    }
}

//==============================================================================
TEST (RainbowButtonPaint, NothingWhenOffOrWithoutMaskAndTheStretchedGlowWhenOn)
{
    // Blocks of alpha 0, 33, 128 and 255, stretched to 50 x 50 pixels each.
    const auto mask = maskFromAlphas ({ { 0, 33, 128, 255 }, { 255, 128, 33, 0 } });
    // Repeats the mask's alphas for the comparison below, so the two tables must be changed
    // together.
    const int blockAlphas[2][4] = { { 0, 33, 128, 255 }, { 255, 128, 33, 0 } };
    const auto background = juce::Colour (0xFF305070);

    struct Case
    {
        const char* name;
        juce::Image mask;
        bool on;
        bool glows;
    };

    const Case cases[] = {
        { "paint-off", mask, false, false },
        { "paint-on-without-mask", juce::Image(), true, false },
        { "paint-on", mask, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RainbowSecretButton button (c.mask);
        button.setSize (200, 100);
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto canvas = paintButton (button, background);
        writeForInspection (canvas, inspectionFolder, c.name);

        // Without a glow the whole canvas must equal the background exactly, with no tolerance,
        // and the block comparison is skipped.
        if (! c.glows)
        {
            int touched = 0;

            for (int y = 0; y < canvas.getHeight(); ++y)
                for (int x = 0; x < canvas.getWidth(); ++x)
                    if (canvas.getPixelAt (x, y) != background)
                        ++touched;

            EXPECT_EQ (touched, 0);
            continue;
        }

        // The stretched mask is smoothed between block centres, so compare there,
        // allowing for the renderer's 8-bit blending.
        for (int row = 0; row < 2; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                const auto pixel = canvas.getPixelAt (50 * column + 25, 50 * row + 25);
                const auto expected = expectedGlow (background, blockAlphas[row][column]);
                // The colour channels may be off by 3, but the alpha must match exactly.
                EXPECT_TRUE (sameColour (pixel, expected, 3) && pixel.getAlpha() == expected.getAlpha())
                    << "block " << column << ", " << row << ": " << pixel.toDisplayString (true) << " instead of "
                    << expected.toDisplayString (true);
            }
        }
    }
}

TEST (RainbowButtonPaint, EmbeddedMaskGlowsOnlyOverTheRainbow)
{
    const auto mask = embeddedMask();
    ASSERT_TRUE (mask.isValid());

    // Where the mask has any alpha at all, in the button's 750 x 500 space.
    juce::Rectangle<int> maskShape;
    // The scan grows a bounding box around every pixel with some alpha, starting from the first
    // one found.
    const juce::Image::BitmapData maskPixels (mask, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < mask.getHeight(); ++y)
        for (int x = 0; x < mask.getWidth(); ++x)
            if (maskPixels.getPixelColour (x, y).getAlpha() > 0)
                maskShape =
                    maskShape.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : maskShape.getUnion ({ x, y, 1, 1 });

    // Taken from the width alone, so it fits the height only if the mask has the button's 3 : 2
    // proportions. The 2 added pixels leave room for smoothing at the edges.
    const auto scale = 750.0f / (float) mask.getWidth();
    const auto glowArea = (maskShape.toFloat() * scale).expanded (2.0f);
    const auto background = juce::Colour (0xFF1E5C55);

    // Built without a mask argument, so the button supplies its own, which the test expects to
    // match the embedded one.
    RainbowSecretButton button;
    button.setSize (750, 500);
    button.setToggleState (true, juce::dontSendNotification);
    const auto canvas = paintButton (button, background);
    writeForInspection (canvas, inspectionFolder, "paint-embedded-mask");

    int glowOutsideRainbow = 0, brightestRed = 0;

    for (int y = 0; y < canvas.getHeight(); ++y)
    {
        for (int x = 0; x < canvas.getWidth(); ++x)
        {
            const auto pixel = canvas.getPixelAt (x, y);
            // White over this background only raises the red, so the largest red marks the
            // strongest glow.
            brightestRed = std::max (brightestRed, (int) pixel.getRed());

            if (pixel != background && ! glowArea.contains (juce::Point<float> (x + 0.5f, y + 0.5f)))
                ++glowOutsideRainbow;
        }
    }

    EXPECT_EQ (glowOutsideRainbow, 0);
    // The strongest glow must be that of full mask alpha: red 30 rises by 0.341 x 225 to about
    // 107. A lower value would mean that the mask is weakened, a higher one that the glow is too
    // strong.
    EXPECT_NEAR (brightestRed, expectedGlow (background, 255).getRed(), 2);
}
