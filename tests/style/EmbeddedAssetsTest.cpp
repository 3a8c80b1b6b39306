/*
 * Checks the pictures and the typeface compiled into the program as BinaryData. The picture tests
 * go through decode, first comparing size and alpha with the pictures table, then scanning two of
 * the images pixel by pixel to measure where their opaque or bright parts lie. The typeface tests
 * load the font through loadTypeface, look up glyphs by character, and shape short strings to
 * compare the outlines that come out. The measured positions are tied to the artwork, so replacing
 * a picture means measuring again.
 */
#include "style/EmbeddedAssets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// size is the byte count of the encoded file, while width and height are pixels of the decoded
// image.
struct PictureCase
{
    const char* name;
    const char* data;
    int size;
    int width;
    int height;
    bool hasAlpha;
};

const PictureCase pictures[] = {
    { "CorvalenBackground.png", BinaryData::CorvalenBackground_png, BinaryData::CorvalenBackground_pngSize, 2048, 682,
      true },
    { "RainbowFlash.png", BinaryData::RainbowFlash_png, BinaryData::RainbowFlash_pngSize, 1536, 1024, true },
    { "SkellvaneEyeTextPlate.png", BinaryData::SkellvaneEyeTextPlate_png, BinaryData::SkellvaneEyeTextPlate_pngSize,
      752, 231, true },
    { "EyeKnob.png", BinaryData::EyeKnob_png, BinaryData::EyeKnob_pngSize, 1536, 1024, false },
    { "BlackControlPanel.png", BinaryData::BlackControlPanel_png, BinaryData::BlackControlPanel_pngSize, 1536, 1024,
      true },
    { "TurquoiseBacking.png", BinaryData::TurquoiseBacking_png, BinaryData::TurquoiseBacking_pngSize, 512, 512, true },
};

// JUCE's cache keys an image in memory by the address of its data, so a later call with the same
// pointer can return the same image. Data that cannot be decoded gives an invalid image.
juce::Image decode (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// A font that cannot be loaded comes back null, so the tests assert on the pointer before using
// it.
juce::Typeface::Ptr loadTypeface()
{
    return juce::Typeface::createSystemTypefaceFor (BinaryData::VandryScribble_ttf,
                                                    (size_t) BinaryData::VandryScribble_ttfSize);
}

// Every text the window letters, so each of their characters needs a glyph.
const char* const windowTexts[] = {
    "WIDTH",
    "HARMONICS",
    "MICRO DELAY",
    "DEPTH",
    "GLUE",
    "Rainbow Amount",
    "MONO BELOW",
    "ORIGINAL",
    "MONO COMPATIBILITY",
    "SAFE",
    "CHECK",
    "PHASE RISK",
    "0123456789.%",
    " Hz",
    "-",
    "Analog soundstage expansion",
    "100% = original contribution. Double-click to restore.",
    "ORIGINAL preserves Brenmor bass behavior. Otherwise 20-500 Hz, gradual 12 dB/oct Side roll-off. Double-click for ORIGINAL.",
};
} // namespace

TEST (EmbeddedAssets, ResourceListIsInTableOrder)
{
    const char* expected[] = { "CorvalenBackground_png",    "RainbowFlash_png",
                               "SkellvaneEyeTextPlate_png", "EyeKnob_png",
                               "BlackControlPanel_png",     "TurquoiseBacking_png",
                               "VandryScribble_ttf" };

    // A different count stops the test here; otherwise the loop below could index past the seven
    // expected names.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) std::size (expected));

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        EXPECT_STREQ (BinaryData::namedResourceList[i], expected[i]);
}

TEST (EmbeddedAssets, EveryPictureDecodesWithItsSizeAndAlpha)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);
        const auto image = decode (picture.data, picture.size);

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.width);
        EXPECT_EQ (image.getHeight(), picture.height);
        EXPECT_EQ (image.hasAlphaChannel(), picture.hasAlpha);
    }
}

TEST (EmbeddedAssets, PicturesComeFromTheImageCacheOnASecondLoad)
{
    const auto first = decode (BinaryData::EyeKnob_png, BinaryData::EyeKnob_pngSize);
    const auto second = decode (BinaryData::EyeKnob_png, BinaryData::EyeKnob_pngSize);

    // Equal addresses mean that both images share one pixel buffer; comparing pixel contents would
    // also pass after a second decode.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
}

TEST (EmbeddedAssets, RainbowMaskIsWhiteAndOpaqueOnlyInsideTheRainbowBox)
{
    const auto mask = decode (BinaryData::BlackControlPanel_png, BinaryData::BlackControlPanel_pngSize);
    ASSERT_TRUE (mask.isValid());

    // Right and bottom edges are exclusive: the box covers columns 650 to 1535 and rows 76 to 685,
    // which is 886 x 610 pixels.
    const juce::Rectangle<int> rainbowBox { 650, 76, 1536 - 650, 686 - 76 };
    const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readOnly);
    int opaqueInside = 0, opaqueOutside = 0, notWhite = 0;

    for (int y = 0; y < mask.getHeight(); ++y)
    {
        for (int x = 0; x < mask.getWidth(); ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);

            // The conditional picks which of the two counters is incremented. Alpha of 32 or less
            // goes into neither, so a faint haze outside the box is tolerated.
            if (colour.getAlpha() > 32)
                (rainbowBox.contains (x, y) ? opaqueInside : opaqueOutside) += 1;

            // Premultiplied storage loses colour precision at low alpha.
            if (colour.getAlpha() >= 64 && (colour.getRed() < 250 || colour.getGreen() < 250 || colour.getBlue() < 250))
                ++notWhite;
        }
    }

    EXPECT_EQ (opaqueOutside, 0);
    // 20000 is under 4 % of the box's 540460 pixels, enough to show that the mask is not empty.
    EXPECT_GT (opaqueInside, 20000);
    EXPECT_EQ (notWhite, 0);
}

TEST (EmbeddedAssets, KnobFaceIsCentredWithItsPointerMarkAt43Degrees)
{
    const auto knob = decode (BinaryData::TurquoiseBacking_png, BinaryData::TurquoiseBacking_pngSize);
    ASSERT_TRUE (knob.isValid());

    // Corners are transparent surround.
    for (const auto& corner : { juce::Point<int> (0, 0), { 511, 0 }, { 0, 511 }, { 511, 511 } })
        EXPECT_EQ (knob.getPixelAt (corner.x, corner.y).getAlpha(), 0);

    EXPECT_EQ (knob.getPixelAt (256, 256).getAlpha(), 255);

    // The pointer mark is the brightest spot: its centroid gives the direction.
    double sumX = 0.0, sumY = 0.0, weight = 0.0;

    for (int y = 0; y < 512; ++y)
    {
        for (int x = 0; x < 512; ++x)
        {
            const auto colour = knob.getPixelAt (x, y);

            if (colour.getAlpha() > 200 && colour.getPerceivedBrightness() > 0.9f)
            {
                sumX += x;
                sumY += y;
                weight += 1.0;
            }
        }
    }

    // Also guards the divisions below, which would give NaN if no bright pixel were found.
    ASSERT_GT (weight, 20.0);
    // Pixel indices run from 0 to 511, so their middle is 255.5.
    const auto dx = sumX / weight - 255.5;
    const auto dy = sumY / weight - 255.5;
    // Swapping the arguments and negating dy measures clockwise from straight up, as y grows
    // downwards: dx 0, dy -1 gives 0, and dx 1, dy 0 gives a quarter turn.
    const auto clockwiseFromUp = std::atan2 (dx, -dy);

    // atan2 (35, 37) is about 0.758 rad, or 43.4 degrees; the tolerance of 0.05 rad is nearly 3
    // degrees.
    EXPECT_NEAR (clockwiseFromUp, std::atan2 (35.0, 37.0), 0.05);
    EXPECT_GT (std::hypot (dx, dy), 100.0);
}

TEST (EmbeddedTypeface, LoadsWithItsNameAndCoversTheWindowsTexts)
{
    const auto typeface = loadTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Vandry Scribble");
    EXPECT_EQ (typeface->getStyle(), "Regular");

    for (const auto* text : windowTexts)
    {
        for (auto character : juce::String (text))
        {
            // Glyph 0 is a font's placeholder for a missing character, so having a value is not
            // enough here.
            const auto glyph = typeface->getNominalGlyphForCodepoint (character);
            EXPECT_TRUE (glyph.has_value() && *glyph != 0) << "no glyph for '" << (char) character << "' in " << text;
        }
    }

    for (juce::juce_wchar character = 0x21; character <= 0x7e; ++character)
        EXPECT_TRUE (typeface->getNominalGlyphForCodepoint (character).has_value()) << (int) character;
}

TEST (EmbeddedTypeface, NoBreakSpaceIsTheSpaceGlyph)
{
    const auto typeface = loadTypeface();
    ASSERT_NE (typeface, nullptr);

    const auto space = typeface->getNominalGlyphForCodepoint (' ');
    ASSERT_TRUE (space.has_value());
    // space holds a value by now, so a missing no-break space fails this comparison as well.
    EXPECT_EQ (typeface->getNominalGlyphForCodepoint (0x00a0), space);
}

// The outline a shaped glyph draws, moved to its own origin, so that two glyphs
// compare equal exactly when the shaper chose the same glyph.
juce::String outlineOf (const juce::PositionedGlyph& glyph)
{
    juce::Path path;
    glyph.createPath (path);
    path.applyTransform (juce::AffineTransform::translation (-glyph.getLeft(), -glyph.getBaselineY()));
    return path.toString();
}

std::vector<juce::String> shapedOutlines (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (font, text, 0.0f, 0.0f);

    std::vector<juce::String> outlines;
    for (const auto& glyph : arrangement)
        outlines.push_back (outlineOf (glyph));

    return outlines;
}

TEST (EmbeddedTypeface, DoubledLettersTakeTheirAlternateInDefaultShaping)
{
    const auto typeface = loadTypeface();
    ASSERT_NE (typeface, nullptr);
    // No font features are requested, so any alternates that appear come from the typeface's
    // default shaping.
    const juce::Font font (juce::FontOptions (typeface).withHeight (24.0f));

    for (const auto* letter : { "a", "d", "e", "g", "i", "l", "n", "o", "r", "s", "u" })
    {
        const auto single = shapedOutlines (font, letter);
        const auto doubled = shapedOutlines (font, juce::String (letter) + letter);

        // Two glyphs must come out before doubled[1] is read; a ligature merging the pair would
        // stop the test here.
        ASSERT_EQ (doubled.size(), 2u) << letter;
        EXPECT_EQ (doubled[0], single[0]) << letter;
        EXPECT_NE (doubled[1], single[0]) << letter;
    }

    // A letter without an alternate, and different neighbours, keep their shapes.
    EXPECT_EQ (shapedOutlines (font, "bb")[1], shapedOutlines (font, "b")[0]);
    EXPECT_EQ (shapedOutlines (font, "ob")[0], shapedOutlines (font, "o")[0]);
}
