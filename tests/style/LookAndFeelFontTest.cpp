/*
 * Checks which typeface CorvalenLookAndFeel hands out and which one ends up in the components it
 * styles. The first test builds looks with and without the embedded typeface and paints a caption
 * with each, the second asks one look to resolve unrelated font requests, and the third opens the
 * text editor of a slider's value box. That last test depends on order: the look is attached
 * before the box is created, and the editor is inspected while it is still open.
 */
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// The handwriting typeface: every font the look is asked for, its fallback, and
// the value boxes' lettering while a value is typed.

TEST (LookAndFeelFonts, ScribbleFontIsTheEmbeddedTypefaceOrTheDefaultSansSerifAtTheSameHeight)
{
    struct Case
    {
        const char* description;
        // Builds a fresh look for the case; std::function lets a lambda and lookWithoutTypeface
        // share the field.
        std::function<std::unique_ptr<CorvalenLookAndFeel>()> makeLook;
        juce::String expectedFamily;
    };

    const Case cases[] = {
        { "font-embedded", [] { return std::make_unique<CorvalenLookAndFeel>(); }, "Vandry Scribble" },
        { "font-fallback-sans-serif", lookWithoutTypeface, juce::Font::getDefaultSansSerifFontName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto look = c.makeLook();

        for (const auto height : { 16.0f, 22.0f, 24.0f })
        {
            const auto font = look->getScribbleFont (height);
            EXPECT_EQ (font.getTypefaceName(), c.expectedFamily);
            EXPECT_EQ (font.getHeight(), height);
        }

        // Lettering with the font must work either way.
        juce::Label caption ({}, "SAFE");
        caption.setFont (look->getScribbleFont (24.0f));
        caption.setBounds (0, 0, 90, 30);
        const auto canvas = paintLabel (*look, caption, juce::Colours::black);
        writeForInspection (canvas, inspectionFolder, c.description);

        const auto text =
            weightedCentroid (canvas, [] (juce::Colour p) { return p.getBrightness() > 0.9f ? 1.0f : 0.0f; });
        // More than 20 near-white pixels on the black canvas show that the caption was really
        // lettered, with either font.
        EXPECT_GT (text.pixels, 20);
    }
}

TEST (LookAndFeelFonts, EveryFontAskedForGetsTheScribbleTypeface)
{
    CorvalenLookAndFeel look;
    const auto scribble = look.getScribbleFont (10.0f).getTypefacePtr();
    ASSERT_NE (scribble, nullptr);
    EXPECT_EQ (scribble->getName(), "Vandry Scribble");

    const juce::FontOptions requests[] = {
        juce::FontOptions (14.0f),
        juce::FontOptions (juce::Font::getDefaultSerifFontName(), 12.0f, juce::Font::bold),
        juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), 30.0f, juce::Font::italic),
        juce::FontOptions ("Some Family Nobody Has", "Condensed Black", 9.0f),
    };

    for (const auto& request : requests)
    {
        SCOPED_TRACE (request.getName() + " " + request.getStyle());
        // Compares pointers, so a request must resolve to the very same typeface object and not
        // just to one with an equal name.
        EXPECT_EQ (look.getTypefaceForFont (juce::Font (request)), scribble);
    }
}

TEST (LookAndFeelTextBox, ValueBoxAndItsTextEditorLetterInScribbleAtHeight22)
{
    struct Case
    {
        const char* description;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition boxPosition;
        int boxWidth;
        int boxHeight;
    };

    const Case cases[] = {
        { "knob value box", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow, 98, 24 },
        { "mono-below value box", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, 108, 26 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Declared before the slider so that it is destroyed after it. A failing ASSERT returns
        // early and skips the setLookAndFeel (nullptr) below, and the look still outlives the
        // slider.
        CorvalenLookAndFeel look;
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&look);
        // Creates the value box now that the look is attached, so its label gets the look's font
        // from the start.
        slider.setTextBoxStyle (c.boxPosition, false, c.boxWidth, c.boxHeight);
        slider.setBounds (0, 0, 300, 120);

        juce::Label* valueBox = nullptr;

        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                valueBox = label;

        ASSERT_NE (valueBox, nullptr);
        EXPECT_EQ (valueBox->getFont().getTypefaceName(), "Vandry Scribble");
        EXPECT_EQ (valueBox->getFont().getHeight(), 22.0f);

        // Another font on the box by the time the user starts typing must not
        // carry over into the editor. (Opening it grabs the keyboard focus, which
        // the framework notes with an assertion message off screen; harmless here.)
        valueBox->setFont (juce::FontOptions (juce::Font::getDefaultSerifFontName(), 9.0f, juce::Font::plain));
        slider.showTextBox();

        // The editor exists only while the box is being edited, so it has to be read before
        // hideTextBox.
        const auto* editor = valueBox->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getFont().getTypefaceName(), "Vandry Scribble");
        EXPECT_EQ (editor->getFont().getHeight(), 22.0f);

        slider.hideTextBox (true);
        slider.setLookAndFeel (nullptr);
    }
}
