/*
 * Renders the editor into images and compares single pixels with the embedded artwork or with
 * computed colours. A test sets a parameter, an engine value or an input block, runs the frame
 * clock where the display depends on it, and then takes the snapshot. Probes are converted between
 * window and artwork coordinates by one scale, and colours are compared within tolerances. The
 * images are also handed to writeForInspection.
 */
#include "EditorTestSupport.h"

#include <BinaryData.h>

namespace
{
// Window pixels per artwork pixel, 500 / 1024, so an artwork width of 1536 fills the window's 750.
constexpr float artworkScale = 0.48828125f;

struct Rgb
{
    int red, green, blue;
};

Rgb rgbAt (const juce::Image& image, int x, int y)
{
    const auto colour = image.getPixelAt (x, y);
    return { colour.getRed(), colour.getGreen(), colour.getBlue() };
}

// The largest difference in one channel, not a sum: a tolerance of 24 lets all three channels be
// off by 24 each.
int distance (Rgb a, Rgb b)
{
    return std::max ({ std::abs (a.red - b.red), std::abs (a.green - b.green), std::abs (a.blue - b.blue) });
}

// The artwork pixel that lands on a window pixel of the upper area.
Rgb artworkAt (const char* data, int size, int windowX, int windowY)
{
    const auto image = juce::ImageCache::getFromMemory (data, size);
    // The half pixel samples at the window pixel's centre. Window (208, 205) becomes 427.0 and
    // 420.9, which truncate to artwork (427, 420).
    return rgbAt (image, (int) ((windowX + 0.5f) / artworkScale), (int) ((windowY + 0.5f) / artworkScale));
}

juce::Point<int> lampInWindow (int lamp)
{
    const auto centre = LevelLampMeter::lampCentres[(size_t) lamp];
    return { (int) (centre.x * artworkScale), (int) (centre.y * artworkScale) };
}

class EditorSnapshots : public EditorFixture
{
protected:
    void openWithMacro (float macro)
    {
        // The old editor goes before the parameter changes, and the new one is built with the
        // macro already in place. It therefore starts at that opening instead of easing towards it
        // over many frames.
        editor.reset();
        setParameter ("corvalen", macro);
        editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditor()));
    }

    void playLoudBlock()
    {
        juce::AudioBuffer<float> block (2, 512);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            // Samples alternate between +1 and -1, the same on both sides, so the block peaks at
            // full scale, enough for all eight lamps.
            block.setSample (0, i, (i % 2 == 0 ? 1.0f : -1.0f));
            block.setSample (1, i, (i % 2 == 0 ? 1.0f : -1.0f));
        }

        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
    }
};

const juce::Point<int> eyeCentre { 208, 205 };      // artwork (427, 420)
const juce::Point<int> statusDiscRing { 497, 451 }; // inside the status disc, below its highlight
} // namespace

TEST_F (EditorSnapshots, TheEyeOpensWithTheMacro)
{
    const auto flash =
        artworkAt (BinaryData::RainbowFlash_png, BinaryData::RainbowFlash_pngSize, eyeCentre.x, eyeCentre.y);
    const auto lids = artworkAt (BinaryData::EyeKnob_png, BinaryData::EyeKnob_pngSize, eyeCentre.x, eyeCentre.y);
    // If both pictures had nearly the same colour here, a shut eye would pass for an open one.
    ASSERT_GT (distance (flash, lids), 40) << "the two scene pictures must differ inside the eye";

    struct Case
    {
        float macro;
        const char* file;
        Rgb expectedAtCentre;
    };

    // Half open already uncovers the centre, so 50 and 100 expect the same picture.
    const Case cases[] = {
        { 0.0f, "editor-macro-0", lids },
        { 50.0f, "editor-macro-50", flash },
        { 100.0f, "editor-macro-100", flash },
    };

    for (const auto& c : cases)
    {
        openWithMacro (c.macro);
        const auto image = snapshot();
        writeForInspection (image, {}, c.file);

        EXPECT_EQ (image.getWidth(), 750);
        EXPECT_EQ (image.getHeight(), 730);
        EXPECT_LE (distance (rgbAt (image, eyeCentre.x, eyeCentre.y), c.expectedAtCentre), 24) << c.file;
    }
}

TEST_F (EditorSnapshots, LampsShowDarkCoversUntilTheInputIsLoud)
{
    const auto dark = snapshot();
    writeForInspection (dark, {}, "editor-lamps-dark");

    playLoudBlock();
    // The block only changes the processor's level; the frame clock brings it to the lamps, so it
    // must run before the second snapshot.
    editor->advanceFrameClock();
    const auto lit = snapshot();
    writeForInspection (lit, {}, "editor-lamps-lit");

    for (int lamp = 0; lamp < LevelLampMeter::numLamps; ++lamp)
    {
        const auto at = lampInWindow (lamp);
        const auto underneath = artworkAt (BinaryData::RainbowFlash_png, BinaryData::RainbowFlash_pngSize, at.x, at.y);
        const auto covered = rgbAt (dark, at.x, at.y);

        // A dark lamp is the scene under black at alpha 219.
        const Rgb expectedCover { underneath.red * 36 / 255, underneath.green * 36 / 255, underneath.blue * 36 / 255 };
        // Alpha 219 leaves 36 of 255 parts of the scene: a channel of 200 shows as 28.
        EXPECT_LE (distance (covered, expectedCover), 14) << "lamp " << lamp;

        const auto glowing = rgbAt (lit, at.x, at.y);
        // Red and green alone must beat all three covered channels by 60, so a glow that is merely
        // blue does not pass.
        EXPECT_GT (glowing.red + glowing.green, covered.red + covered.green + 60) << "lamp " << lamp;
    }
}

TEST_F (EditorSnapshots, ReadoutDiscTakesTheStatusColour)
{
    struct Case
    {
        float correlation;
        const char* file;
        juce::uint32 statusColour;
    };

    const Case cases[] = {
        { 1.0f, "editor-readout-safe", 0xFF43A15B },
        { 0.1f, "editor-readout-check", 0xFFDEAA36 },
        { -0.6f, "editor-readout-phase-risk", 0xFFC33D33 },
    };

    for (const auto& c : cases)
    {
        // Written straight into the engine. No block is processed afterwards, so nothing replaces
        // it before the frame clock reads it.
        processor.engine.displayCorrelation = c.correlation;
        editor->advanceFrameClock();
        const auto image = snapshot();
        writeForInspection (image, {}, c.file);

        // The disc is painted brighter than the status colour at the probed spot: the green's
        // strongest channel goes from 161 to about 193.
        const auto expected = juce::Colour (c.statusColour).withMultipliedBrightness (1.2f);
        EXPECT_LE (distance (rgbAt (image, statusDiscRing.x, statusDiscRing.y),
                             { expected.getRed(), expected.getGreen(), expected.getBlue() }),
                   6)
            << c.file;
    }
}

TEST_F (EditorSnapshots, RainbowModeLaysTheGlowOverTheRainbow)
{
    const auto off = snapshot();
    setParameter ("rainbow", 1.0f);
    const auto on = snapshot();
    writeForInspection (on, {}, "editor-rainbow-on");

    const auto mask =
        juce::ImageCache::getFromMemory (BinaryData::BlackControlPanel_png, BinaryData::BlackControlPanel_pngSize);
    int brighter = 0, checked = 0;

    for (int y = 40; y < 330; y += 7)
    {
        for (int x = 320; x < 750; x += 7)
        {
            const auto alpha = mask.getPixelAt ((int) (x / artworkScale), (int) (y / artworkScale)).getAlpha();
            const auto before = rgbAt (off, x, y), after = rgbAt (on, x, y);

            // Only strongly opaque mask pixels are counted; at the rainbow's soft edges the faint
            // glow may add too little to measure.
            if (alpha > 200)
            {
                ++checked;
                brighter +=
                    (after.red + after.green + after.blue > before.red + before.green + before.blue + 20) ? 1 : 0;
            }
        }
    }

    // Away from the rainbow (left of its box) nothing changes at all.
    for (int y = 0; y < 500; y += 5)
        for (int x = 0; x < 300; x += 5)
            ASSERT_EQ (distance (rgbAt (off, x, y), rgbAt (on, x, y)), 0) << x << ", " << y;

    // A floor on the sample count, so the share below does not rest on a handful of pixels.
    ASSERT_GT (checked, 50);
    // One pixel in ten may miss the 20-step gain, as white laid over paint that is already near
    // white can hardly brighten it.
    EXPECT_GT (brighter, checked * 9 / 10);
}
