/*
 * Checks the editor window from outside: its size and layout, captions, fonts and tooltips, the
 * link between controls and parameters, and the state it shows on opening and after one frame.
 * Each test gets its own processor and editor from the fixture. The last tests write the
 * processor's state directly, then either reopen the editor or call advanceFrameClock by hand, so
 * they need no running timer.
 */
#include "EditorTestSupport.h"

#include <cmath>
#include <limits>

namespace
{
// Each entry is both a slider's name and its parameter's id. The order matters: the layout test
// takes the first five as the bottom row from left to right, so rainbow_amount has to stay last.
constexpr const char* knobIds[] = { "width", "harmonics", "micro_delay", "depth", "glue", "rainbow_amount" };
} // namespace

TEST_F (EditorFixture, WindowIsFixedAt750By730)
{
    EXPECT_EQ (editor->getWidth(), 750);
    EXPECT_EQ (editor->getHeight(), 730);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_EQ (editor->resizableCorner, nullptr);
}

TEST_F (EditorFixture, ControlsAreBoundToTheirParametersBothWays)
{
    // Each case uses two different values, so a control that missed the second change would still
    // show the first and fail.
    struct Case
    {
        juce::Slider* slider;
        const char* parameterId;
        double sliderValue;
        float parameterValueToSet;
    };

    std::vector<Case> cases { { &sliderNamed ("macro"), "corvalen", 40.0, 75.5f },
                              { &monoBelowSlider(), "mono_below", 250.0, 999.0f } };

    for (const auto* id : knobIds)
        cases.push_back ({ &sliderNamed (id), id, 37.5, 12.25f });

    for (const auto& c : cases)
    {
        // The synchronous notification runs the listeners inside the call, so the parameter can be
        // read on the next line.
        c.slider->setValue (c.sliderValue, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (parameterValue (c.parameterId), (float) c.sliderValue) << c.parameterId;

        // No message loop runs before the slider is read, so the change has to reach it within
        // this call.
        setParameter (c.parameterId, c.parameterValueToSet);
        EXPECT_FLOAT_EQ ((float) c.slider->getValue(), c.parameterValueToSet) << c.parameterId;
    }

    setParameter ("rainbow", 1.0f);
    EXPECT_TRUE (rainbowButton().getToggleState());
    rainbowButton().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (parameterValue ("rainbow"), 0.0f);
}

TEST_F (EditorFixture, DoubleClickRestoresEachControlsDefault)
{
    struct Case
    {
        juce::Slider* slider;
        double expected;
    };

    std::vector<Case> cases { { &sliderNamed ("macro"), 0.0 }, { &monoBelowSlider(), 0.0 } };

    for (const auto* id : knobIds)
        cases.push_back ({ &sliderNamed (id), 100.0 });

    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.slider->isDoubleClickReturnEnabled()) << c.slider->getName();
        EXPECT_EQ (c.slider->getDoubleClickReturnValue(), c.expected) << c.slider->getName();
    }

    // The lowest setting is shown as a word, not as a frequency of 0.
    EXPECT_EQ (monoBelowSlider().getTextFromValue (0.0), "ORIGINAL");
}

TEST_F (EditorFixture, CaptionsTextsAndFonts)
{
    for (const auto* text : { "WIDTH", "HARMONICS", "MICRO DELAY", "DEPTH", "GLUE", "MONO BELOW" })
    {
        auto* caption = labelWithText (text);
        ASSERT_NE (caption, nullptr) << text;
        EXPECT_FLOAT_EQ (caption->getFont().getHeight(), 24.0f) << text;
        EXPECT_EQ (caption->getFont().getTypefaceName(), "Vandry Scribble") << text;
    }

    // The lookup compares exact text, so this mixed-case caption is distinct from the parameter's
    // upper-case name checked below.
    auto* rainbowAmount = labelWithText ("Rainbow Amount");
    ASSERT_NE (rainbowAmount, nullptr);
    EXPECT_EQ (rainbowAmount->getName(), "cloudAmountCaption");
    EXPECT_FLOAT_EQ (rainbowAmount->getFont().getHeight(), 16.0f);
    EXPECT_EQ (rainbowAmount->getBounds(), juce::Rectangle<int> (636, 347, 116, 54));
    EXPECT_EQ (processor.parameters.getParameter ("rainbow_amount")->getName (100), "RAINBOW AMOUNT");
}

TEST_F (EditorFixture, LayoutPlacesEveryControl)
{
    EXPECT_EQ (sliderNamed ("macro").getBounds(), juce::Rectangle<int> (194, 355, 74, 74));
    // This area spans the top 500 rows and so encloses the macro slider, whose bottom edge is at
    // 355 + 74 = 429, and the rainbow_amount slider, which ends at 380.
    EXPECT_EQ (rainbowButton().getBounds(), juce::Rectangle<int> (0, 0, 750, 500));
    EXPECT_EQ (sliderNamed ("rainbow_amount").getBounds(), juce::Rectangle<int> (602, 276, 104, 104));
    EXPECT_EQ (monoBelowSlider().getBounds(), juce::Rectangle<int> (171, 658, 539, 34));
    EXPECT_EQ (labelWithText ("MONO BELOW")->getBounds(), juce::Rectangle<int> (36, 660, 130, 30));

    for (int i = 0; i < 5; ++i)
    {
        // Gives 34, 179, 324, 469 and 614; the last knob ends at 614 + 112 = 726, within the 750
        // wide window.
        const auto x = 34 + 145 * i;
        EXPECT_EQ (sliderNamed (knobIds[i]).getBounds(), juce::Rectangle<int> (x, 539, 112, 112)) << knobIds[i];
    }
}

TEST_F (EditorFixture, EveryValueBoxIsLetteredByTheLookAndFeel)
{
    // The macro slider is left out because it has no value box, as checked after the loop.
    std::vector<juce::Slider*> sliders { &monoBelowSlider() };

    for (const auto* id : knobIds)
        sliders.push_back (&sliderNamed (id));

    for (auto* slider : sliders)
    {
        SCOPED_TRACE (slider->getName().toStdString());
        auto* box = valueBoxOf (*slider);
        ASSERT_NE (box, nullptr);

        EXPECT_FLOAT_EQ (box->getFont().getHeight(), 22.0f);
        EXPECT_EQ (box->getFont().getTypefaceName(), "Vandry Scribble");
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (box->getTooltip(), slider->getTooltip());
        EXPECT_TRUE (box->getTooltip().isNotEmpty());
    }

    EXPECT_EQ (valueBoxOf (sliderNamed ("macro")), nullptr);
    EXPECT_EQ (valueBoxOf (sliderNamed ("width"))->getText(), "100.00%");
    EXPECT_EQ (valueBoxOf (monoBelowSlider())->getText(), "ORIGINAL");
}

TEST_F (EditorFixture, TooltipsExplainTheControls)
{
    EXPECT_EQ (sliderNamed ("macro").getTooltip(), "Analog soundstage expansion");
    EXPECT_EQ (sliderNamed ("width").getTooltip(), "100% = original contribution. Double-click to restore.");
    EXPECT_TRUE (monoBelowSlider().getTooltip().startsWith ("ORIGINAL preserves Brenmor bass behavior."));
    // The sensitivity is the drag distance in pixels that covers the slider's whole range.
    EXPECT_EQ (sliderNamed ("macro").getMouseDragSensitivity(), 260);
    EXPECT_EQ (sliderNamed ("width").getMouseDragSensitivity(), 250);
}

TEST_F (EditorFixture, OpensWithTheEyeAtTheMacroAndDarkLamps)
{
    // The old editor has to go first: the argument of the later reset is evaluated before the old
    // object is deleted, so two editors would otherwise exist at once, and the peak below would
    // not be set without an editor.
    editor.reset();
    setParameter ("corvalen", 100.0f);
    processor.inputPeak = 0.9f;
    editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditor()));

    // No frame has been advanced yet, so the eye must already stand at the macro's 100 instead of
    // opening towards it.
    EXPECT_EQ (editor->getEyeOpenness(), 1.0f);
    EXPECT_EQ (processor.inputPeak.load(), 0.0f) << "the peak gathered without an editor is discarded";
    EXPECT_EQ (editor->getShownCorrelation(), 1.0f);

    for (auto brightness : editor->getLevelLamps().lampBrightness)
        EXPECT_EQ (brightness, 0.0f);
}

TEST_F (EditorFixture, OpenedAtANaNMacroTheEyeStartsShutAndOpensOnceTheMacroIsSet)
{
    // A host can send a NaN; the window opened then must not keep it for good.
    editor.reset();
    // Writes the atomic itself, so the NaN is in place without passing through the parameter's own
    // setter.
    processor.parameters.getRawParameterValue ("corvalen")->store (std::numeric_limits<float>::quiet_NaN());
    editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditor()));
    EXPECT_EQ (editor->getEyeOpenness(), 0.0f);

    setParameter ("corvalen", 50.0f);
    // Lets one tick of real time pass, so that a frame measuring elapsed time has some to work
    // with.
    juce::Thread::sleep (CorvalenAudioProcessorEditor::tickIntervalMs);
    editor->advanceFrameClock();

    const auto openness = editor->getEyeOpenness();
    EXPECT_TRUE (std::isfinite (openness));
    // One frame need not complete the movement: the eye must have left 0 but may not pass 0.5, the
    // openness for a macro of 50.
    EXPECT_GT (openness, 0.001f) << "the eye opens";
    EXPECT_LE (openness, 0.5f);
}

TEST_F (EditorFixture, FrameClockConsumesThePeakAndCopiesTheCorrelation)
{
    processor.inputPeak = 1.0f;
    processor.engine.displayCorrelation = -0.4f;
    editor->advanceFrameClock();

    EXPECT_EQ (processor.inputPeak.load(), 0.0f);
    // An exact match after a single frame shows that the value is copied, not smoothed towards.
    EXPECT_EQ (editor->getShownCorrelation(), -0.4f);
    // A full-scale peak of 1.0 brings this lamp to full brightness within the same frame.
    EXPECT_EQ (editor->getLevelLamps().lampBrightness[7], 1.0f);
}
