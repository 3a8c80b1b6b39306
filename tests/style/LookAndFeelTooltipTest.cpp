/*
 * Checks how a look lays out, places and paints tooltip text, without opening a tooltip window.
 * The tests share a table of tips and one editor rectangle: the first inspects the glyph runs of
 * the layout, the second compares that layout with the box chosen for several pointer positions,
 * and the third paints a tip at the size of its box and counts pixels. Box and painting have to
 * agree on the size, because the canvas is exactly as large as the box.
 */
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Tooltips: lettered in the handwriting typeface, whatever fonts the system
// has, and painted to every pixel of their opaque window.

namespace
{
// The painting test picks the second entry by index, so reordering the table changes which tip it
// draws.
const char* const tips[] = {
    "Analog soundstage expansion",
    "100% = original contribution. Double-click to restore.",
    "ORIGINAL preserves Brenmor bass behavior. Otherwise 20-500 Hz, gradual 12 dB/oct Side roll-off. Double-click "
    "for ORIGINAL.",
};

const juce::Rectangle<int> editorArea { 0, 0, 750, 730 };
} // namespace

TEST (LookAndFeelTooltip, TextIsLaidOutInTheScribbleTypeface)
{
    CorvalenLookAndFeel look;
    const auto scribble = look.getScribbleFont (10.0f).getTypefacePtr();
    ASSERT_NE (scribble, nullptr);

    for (const auto* tip : tips)
    {
        SCOPED_TRACE (tip);
        const auto layout = look.layoutTooltipText (tip, juce::Colours::white);
        ASSERT_GT (layout.getNumLines(), 0);
        int glyphs = 0;

        for (const auto& line : layout)
            for (const auto* run : line.runs)
            {
                // Comparing typeface pointers catches a substituted font in a single run, which a
                // check of the layout's size would miss.
                EXPECT_EQ (run->font.getTypefacePtr(), scribble);
                glyphs += run->glyphs.size();
            }

        // Spaces are left out of the expected count, so it does not matter whether the layout
        // emits glyphs for them.
        EXPECT_GE (glyphs, juce::String (tip).removeCharacters (" ").length());
    }
}

TEST (LookAndFeelTooltip, BoxFitsItsTextBesideThePointerInsideTheEditor)
{
    CorvalenLookAndFeel look;

    // Four pointers lie near the editor's edges, where a box may have to move to stay inside;
    // (740, 720) is 10 pixels from both the right and the bottom edge.
    const juce::Point<int> pointers[] = { { 90, 595 }, { 20, 20 }, { 740, 20 }, { 740, 720 }, { 375, 365 } };

    for (const auto* tip : tips)
        for (const auto pointer : pointers)
        {
            SCOPED_TRACE (juce::String (tip) + " at " + pointer.toString());
            const auto layout = look.layoutTooltipText (tip, juce::Colours::white);
            const auto box = look.getTooltipBounds (tip, pointer, editorArea);

            EXPECT_TRUE (editorArea.contains (box));
            EXPECT_GE ((float) box.getWidth(), layout.getWidth());
            EXPECT_GE ((float) box.getHeight(), layout.getHeight());
            EXPECT_LE (box.getWidth(), 420);       // long tips wrap
            EXPECT_FALSE (box.contains (pointer)); // the tip never hides what the pointer is on
        }
}

TEST (LookAndFeelTooltip, PaintsEveryPixelOfItsBoxAndLettersTheTip)
{
    struct Case
    {
        const char* description;
        std::function<std::unique_ptr<CorvalenLookAndFeel>()> makeLook;
    };

    const Case cases[] = {
        { "tooltip-embedded", [] { return std::make_unique<CorvalenLookAndFeel>(); } },
        { "tooltip-fallback-sans-serif", lookWithoutTypeface },
    };

    const auto unpainted = juce::Colour (0xffff00ff);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto look = c.makeLook();
        const auto* tip = tips[1];
        const auto box = look->getTooltipBounds (tip, { 90, 595 }, editorArea);

        juce::Image canvas (juce::Image::ARGB, box.getWidth(), box.getHeight(), false);
        // The image is created without being cleared, so this fill is what gives untouched pixels
        // a known colour.
        canvas.clear (canvas.getBounds(), unpainted);
        {
            // The inner scope ends the drawing context before the pixels are read.
            juce::Graphics g (canvas);
            look->drawTooltip (g, tip, box.getWidth(), box.getHeight());
        }
        writeForInspection (canvas, inspectionFolder, c.description);

        const auto textColour = look->findColour (juce::TooltipWindow::textColourId);
        int left = 0, lettered = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const auto pixel = canvas.getPixelAt (x, y);
                left += pixel == unpainted ? 1 : 0;
                // Antialiased edge pixels further than 0.2 from the text's brightness do not count
                // as ink.
                lettered += std::abs (pixel.getPerceivedBrightness() - textColour.getPerceivedBrightness()) < 0.2f;
            }

        EXPECT_EQ (left, 0);
        EXPECT_GT (lettered, 100); // about a pixel of ink per letter at least
    }
}
