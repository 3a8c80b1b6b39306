#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// The screen as a user meets it: a pointer that the windowing system moves and
// clicks, and the pixels that reached the display. The Linux build drives X
// (XTest input, the root window's pixels); the Windows build the Windows API
// (SendInput, the screen's device context), which under Wine reaches X too.
// Input goes through the windowing system, never straight to a component.
class DesktopScreen
{
public:
    DesktopScreen();
    ~DesktopScreen();

    // False when there is no display to talk to.
    bool isAvailable() const;

    void movePointerTo (juce::Point<int> screenPosition);
    void pressButton();
    void releaseButton();

    // The pixels in that part of the screen, opaque ARGB.
    juce::Image capture (juce::Rectangle<int> screenArea);

private:
    struct Native;
    std::unique_ptr<Native> native;
};
