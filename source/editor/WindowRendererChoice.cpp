/*
 * Picks the window's rendering engine from an environment variable whenever the editor's peer
 * changes, and under Wine also runs a timer that flushes pending repaints. componentPeerChanged
 * drives both and stops the timer when the peer is gone. Outside Windows that callback does
 * nothing.
 */
#include "WindowRendererChoice.h"

WindowRendererChoice::WindowRendererChoice (juce::Component& editorToWatch, int frameInterval)
    : juce::ComponentMovementWatcher (&editorToWatch)
    , editor (editorToWatch)
    , frameIntervalMs (frameInterval)
{
}

WindowRendererChoice::~WindowRendererChoice()
{
    stopTimer();
}

WindowRendererChoice::Renderer WindowRendererChoice::rendererFor (const juce::String& environmentValue)
{
    // Any other value, including an unset variable, selects software; " Direct2D " still matches.
    return environmentValue.trim().equalsIgnoreCase ("direct2d") ? Renderer::direct2d : Renderer::software;
}

juce::String WindowRendererChoice::engineNameOf (Renderer renderer)
{
    return renderer == Renderer::direct2d ? "Direct2D" : "Software Renderer";
}

bool WindowRendererChoice::isRunningUnderWine()
{
#if JUCE_WINDOWS
    // Wine's ntdll exports this function and Windows' own does not; the static keeps the answer
    // after one lookup.
    static const bool underWine = []
    {
        juce::DynamicLibrary ntdll;
        return ntdll.open ("ntdll.dll") && ntdll.getFunction ("wine_get_version") != nullptr;
    }();
    return underWine;
#else
    return false;
#endif
}

void WindowRendererChoice::componentPeerChanged()
{
#if JUCE_WINDOWS
    auto* peer = editor.getPeer();

    if (peer == nullptr)
    {
        stopTimer();
        return;
    }

    const auto wanted = rendererFor (juce::SystemStats::getEnvironmentVariable ("SKELLVANE_RENDERER", {}));
    const auto engine = peer->getAvailableRenderingEngines().indexOf (engineNameOf (wanted));

    // indexOf gives -1 when the peer lacks the engine, which leaves the current one in place.
    if (engine >= 0 && engine != peer->getCurrentRenderingEngine())
        peer->setCurrentRenderingEngine (engine);

    if (isRunningUnderWine())
        startTimer (frameIntervalMs);
#endif
}

void WindowRendererChoice::timerCallback()
{
    if (auto* peer = editor.getPeer())
        peer->performAnyPendingRepaintsNow();
}
