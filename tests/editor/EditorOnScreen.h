#pragma once

#include "EditorTestSupport.h"

// The editor on the desktop with real mouse input through the window's peer:
// hit testing, buttons, slider drags and the accessibility tree all run as
// they do for a user. Skips without an X display (run under xvfb-run).
class EditorOnScreen : public EditorFixture
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";

        EditorFixture::SetUp();
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_NE (editor->getPeer(), nullptr);
    }

    void mouse (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        editor->getPeer()->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, position, buttons, juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    void click (juce::Point<float> position)
    {
        mouse (position, {});
        mouse (position, juce::ModifierKeys::leftButtonModifier);
        mouse (position, {});
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        mouse (from, {});
        mouse (from, juce::ModifierKeys::leftButtonModifier);

        for (int step = 1; step <= 10; ++step)
            mouse (from + (to - from) * (step / 10.0f), juce::ModifierKeys::leftButtonModifier);

        mouse (to, {});
    }
};
