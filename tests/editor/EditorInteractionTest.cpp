/*
 * Drives the editor with synthetic mouse input and checks which component receives it and what the
 * parameters become. Points are window coordinates, either fixed or searched for in the rainbow
 * mask, and the fixture's click and drag send them through the window's peer. Tests that open a
 * value box close its editor again before going on, since the box stays in editing state until
 * then.
 */
#include "EditorOnScreen.h"

#include <BinaryData.h>

namespace
{
// A window point over the rainbow mask with the given alpha range.
std::optional<juce::Point<float>> windowPointWithMaskAlpha (int lowest, int highest, juce::Rectangle<int> within)
{
    // The same picture that shapes the button is read here, so the points follow the artwork if it
    // changes.
    const auto mask =
        juce::ImageCache::getFromMemory (BinaryData::BlackControlPanel_png, BinaryData::BlackControlPanel_pngSize);

    for (int y = within.getY(); y < within.getBottom(); ++y)
    {
        for (int x = within.getX(); x < within.getRight(); ++x)
        {
            // The mask is stretched over the upper 750 x 500 of the window, so each axis has its
            // own factor: window x 375 reads the column at half the mask's width, y 250 the row at
            // half its height.
            const auto px = (int) (mask.getWidth() * (float) x / 750.0f);
            const auto py = (int) (mask.getHeight() * (float) y / 500.0f);
            const auto alpha = mask.getPixelAt (px, py).getAlpha();

            // Both bounds are inclusive. The scan runs row by row, so the result is the topmost
            // match and, within that row, the leftmost.
            if (alpha >= lowest && alpha <= highest)
                return juce::Point<float> ((float) x, (float) y);
        }
    }

    return std::nullopt;
}
} // namespace

TEST_F (EditorOnScreen, ClickOnTheRainbowTogglesTheHiddenMode)
{
    const auto onRainbow = windowPointWithMaskAlpha (200, 255, { 317, 37, 433, 297 });
    ASSERT_TRUE (onRainbow.has_value());

    EXPECT_EQ (editor->getComponentAt (onRainbow->toInt()), &rainbowButton());

    // The first click must switch the mode on and the second off again; parameter and button state
    // are both checked after the first, as they could drift apart.
    click (*onRainbow);
    EXPECT_EQ (parameterValue ("rainbow"), 1.0f);
    EXPECT_TRUE (rainbowButton().getToggleState());

    click (*onRainbow);
    EXPECT_EQ (parameterValue ("rainbow"), 0.0f);
}

TEST_F (EditorOnScreen, ClickBesideTheRainbowReachesWhatLiesBeneath)
{
    const auto offRainbow = windowPointWithMaskAlpha (0, 32, { 100, 50, 100, 50 });
    ASSERT_TRUE (offRainbow.has_value());

    click (*offRainbow);
    EXPECT_EQ (parameterValue ("rainbow"), 0.0f);

    // The macro knob lies under the button; where the mask is clear it gets the mouse.
    const juce::Point<float> macroCentre { 231.0f, 392.0f };
    EXPECT_EQ (editor->getComponentAt (macroCentre.toInt()), &sliderNamed ("macro"));
}

TEST_F (EditorOnScreen, TheCloudOverTheRainbowsFootTakesNoClick)
{
    // The cloud bank hides the left end of the rainbow's band here.
    const juce::Point<float> onCloud { 352.0f, 107.0f };
    // Confirms the fixed point really lies on near-white paint; if the artwork moved, the checks
    // below would prove nothing.
    const auto paint = snapshot().getPixelAt ((int) onCloud.x, (int) onCloud.y);
    ASSERT_GT (std::min ({ paint.getRed(), paint.getGreen(), paint.getBlue() }), 200) << "not on the cloud";

    // A move without buttons is enough to make the desktop's mouse source update the component
    // under it.
    mouse (onCloud, {});
    EXPECT_NE (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &rainbowButton())
        << "the pointing hand shows only over the rainbow";

    click (onCloud);
    EXPECT_EQ (parameterValue ("rainbow"), 0.0f);
}

TEST_F (EditorOnScreen, DraggingAKnobFollowsItsSensitivity)
{
    struct Case
    {
        const char* name;
        juce::Point<float> centre;
        // Positive is upwards: the test subtracts it from y, because window y grows downwards.
        float dragPixels;
        const char* parameterId;
        float startValue;
        float expectedChange; // percent for the drag
    };

    // Macro moves 65 of 260 pixels, from 0 to 25 percent. Width is dragged 50 of 250 pixels down,
    // from 100 to 80. Both stay inside the range, so no clamping hides a wrong sensitivity.
    const Case cases[] = {
        { "macro", { 231.0f, 392.0f }, 65.0f, "corvalen", 0.0f, 100.0f * 65.0f / 260.0f },
        { "width", { 90.0f, 583.0f }, -50.0f, "width", 100.0f, -100.0f * 50.0f / 250.0f },
    };

    for (const auto& c : cases)
    {
        setParameter (c.parameterId, c.startValue);
        // Upward drags raise the value; a vertical drag of n pixels moves n / sensitivity of the range.
        drag (c.centre, c.centre.translated (0.0f, -c.dragPixels));
        EXPECT_NEAR (parameterValue (c.parameterId) - c.startValue, c.expectedChange, 1.0f) << c.name;
    }
}

TEST_F (EditorOnScreen, ClicksGoThroughTheCaptionsToTheValueBoxBeneath)
{
    // The tilted "Rainbow Amount" caption lies over the right part of its knob's
    // value box (605..703 x 356..380); a click anywhere on "100.00%" edits it.
    auto* box = valueBoxOf (sliderNamed ("rainbow_amount"));
    ASSERT_NE (box, nullptr);

    for (const auto x : { 615.0f, 654.0f, 690.0f })
    {
        const juce::Point<float> onTheValue { x, 368.0f };
        SCOPED_TRACE ("click at x " + juce::String (x));

        EXPECT_EQ (editor->getComponentAt (onTheValue.toInt()), box);
        click (onTheValue);
        EXPECT_TRUE (box->isBeingEdited());
        // Passing true discards the text, so the value is unchanged and the next click finds the
        // box closed.
        box->hideEditor (true);
    }
}

TEST_F (EditorOnScreen, ADragOnTheTopRingOfEachLowerKnobMovesIt)
{
    // Each lower caption overlaps the top 18 pixels of its knob (539..557).
    constexpr const char* lowerKnobs[] = { "width", "harmonics", "micro_delay", "depth", "glue" };

    for (size_t i = 0; i < std::size (lowerKnobs); ++i)
    {
        const auto* id = lowerKnobs[i];
        SCOPED_TRACE (id);
        // The knobs stand 145 pixels apart and 56 is the offset to a knob's middle: depth, with i
        // = 3, gives x 525. Y 550 lies inside the overlapped strip.
        const juce::Point<float> topRing { 34.0f + 145.0f * (float) i + 56.0f, 550.0f };
        setParameter (id, 100.0f);

        EXPECT_EQ (editor->getComponentAt (topRing.toInt()), &sliderNamed (id));
        drag (topRing, topRing.translated (0.0f, 50.0f));
        EXPECT_NEAR (parameterValue (id), 100.0f - 100.0f * 50.0f / 250.0f, 1.0f);
    }
}

TEST_F (EditorOnScreen, DoubleClickOnAKnobRestoresIt)
{
    setParameter ("depth", 20.0f);
    const juce::Point<float> depthKnob { 34.0f + 145.0f * 3 + 56.0f, 583.0f };

    // The pointer is first placed without buttons; two quick press and release pairs at one spot
    // then count as a double click.
    mouse (depthKnob, {});
    for (int i = 0; i < 2; ++i)
    {
        mouse (depthKnob, juce::ModifierKeys::leftButtonModifier);
        mouse (depthKnob, {});
    }

    EXPECT_EQ (parameterValue ("depth"), 100.0f);
}

TEST_F (EditorOnScreen, ValueBoxEditorsUseTheHandwriting)
{
    for (auto* slider : { &monoBelowSlider(), &sliderNamed ("width"), &sliderNamed ("rainbow_amount") })
    {
        auto* box = valueBoxOf (*slider);
        ASSERT_NE (box, nullptr);
        // The text editor exists only while the box is being edited, so it has to be opened before
        // its font can be read.
        box->showEditor();
        auto* textEditor = box->getCurrentTextEditor();
        ASSERT_NE (textEditor, nullptr);
        EXPECT_EQ (textEditor->getFont().getTypefaceName(), "Vandry Scribble");
        EXPECT_FLOAT_EQ (textEditor->getFont().getHeight(), 22.0f);
        box->hideEditor (true);
    }
}

TEST_F (EditorOnScreen, TypingIntoAValueBoxSetsTheParameter)
{
    struct Case
    {
        juce::Slider* slider;
        const char* typed;
        const char* parameterId;
        float expected;
    };

    const Case cases[] = {
        { &sliderNamed ("depth"), "50", "depth", 50.0f },
        { &sliderNamed ("glue"), "12.5%", "glue", 12.5f },
        { &monoBelowSlider(), "100 Hz", "mono_below", 501.0f },
        { &monoBelowSlider(), "original", "mono_below", 0.0f },
    };

    // The rows run in order: "100 Hz" leaves mono below at position 501, so "original" has a real
    // change to make when it returns it to 0.
    for (const auto& c : cases)
    {
        auto* box = valueBoxOf (*c.slider);
        ASSERT_NE (box, nullptr);
        box->showEditor();
        ASSERT_NE (box->getCurrentTextEditor(), nullptr);
        box->getCurrentTextEditor()->setText (c.typed, false);
        // Passing false keeps the typed text, which commits it to the slider and so to the
        // parameter.
        box->hideEditor (false);

        EXPECT_FLOAT_EQ (parameterValue (c.parameterId), c.expected) << c.typed;
    }
}
