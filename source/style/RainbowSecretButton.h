#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The hidden switch of the rainbow mode, laid over the whole scene. It takes the
// mouse only where the rainbow of its mask picture is, toggles on a click and,
// while on, lays the mask over the scene as a faint white glow.
class RainbowSecretButton : public juce::Button
{
public:
    // Uses the embedded rainbow mask.
    RainbowSecretButton();

    // Uses another mask picture (white pixels whose alpha is the shape); a null
    // image gives a button that takes no clicks and draws nothing.
    explicit RainbowSecretButton (juce::Image mask);

    ~RainbowSecretButton() override;

    bool hitTest (int x, int y) override;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void configureAsHiddenToggle();

    juce::Image maskImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RainbowSecretButton)
};
