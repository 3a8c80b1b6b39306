#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How the editor's window draws on Windows.
//
// JUCE 8.0.6 gives a Windows window Direct2D by default. The editor switches
// its window to JUCE's software renderer instead, the same drawing code the
// Linux build runs and its tests check pixel for pixel; SKELLVANE_RENDERER=direct2d
// in the host's environment keeps Direct2D. The switch is made whenever the
// editor lands on a new native window, since hosts may re-parent it.
//
// Under Wine the window also needs its repaints handed over: JUCE queues every
// repaint until the monitor's next vertical blank, and Wine's vertical-blank
// wait is a stub that never succeeds, so the queue would never drain and the
// window would stay on its first frame. There a frame timer drains it instead.
//
// On other platforms this does nothing.
class WindowRendererChoice : private juce::ComponentMovementWatcher, private juce::Timer
{
public:
    WindowRendererChoice (juce::Component& editor, int frameIntervalMs);
    ~WindowRendererChoice() override;

    enum class Renderer
    {
        software,
        direct2d
    };

    // The renderer the SKELLVANE_RENDERER value asks for: "direct2d" in any case
    // gives Direct2D, anything else (unset included) the software renderer.
    static Renderer rendererFor (const juce::String& environmentValue);

    // The name JUCE's Windows window gives that renderer in its list of engines.
    static juce::String engineNameOf (Renderer renderer);

    // True only under Wine: its ntdll exports wine_get_version, Windows' own does not.
    static bool isRunningUnderWine();

private:
    void componentPeerChanged() override;
    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void timerCallback() override;

    juce::Component& editor;
    const int frameIntervalMs;

    JUCE_DECLARE_NON_COPYABLE (WindowRendererChoice)
};
