#include "editor/WindowRendererChoice.h"

#include <gtest/gtest.h>

// SKELLVANE_RENDERER as a user may type it: only "direct2d", in any case and
// with stray spaces, brings Direct2D back; anything else keeps the software renderer.
TEST (WindowRendererChoice, OnlyDirect2dInAnyCaseSelectsDirect2D)
{
    using Renderer = WindowRendererChoice::Renderer;

    struct Case
    {
        const char* value;
        Renderer expected;
    };

    const Case cases[] = {
        { "", Renderer::software },          { "direct2d", Renderer::direct2d },
        { "Direct2D", Renderer::direct2d },  { " DIRECT2D\n", Renderer::direct2d },
        { "software", Renderer::software },  { "d2d", Renderer::software },
        { "direct2d2", Renderer::software }, { "gdi", Renderer::software },
    };

    for (const auto& c : cases)
        EXPECT_EQ (WindowRendererChoice::rendererFor (c.value), c.expected) << "'" << c.value << "'";
}

TEST (WindowRendererChoice, NamesTheFrameworksWindowsRenderingEngines)
{
    // The names JUCE 8.0.6's Windows window lists in getAvailableRenderingEngines.
    EXPECT_EQ (WindowRendererChoice::engineNameOf (WindowRendererChoice::Renderer::software), "Software Renderer");
    EXPECT_EQ (WindowRendererChoice::engineNameOf (WindowRendererChoice::Renderer::direct2d), "Direct2D");
}

TEST (WindowRendererChoice, LinuxIsNeverTakenForWine)
{
    EXPECT_FALSE (WindowRendererChoice::isRunningUnderWine());
}
