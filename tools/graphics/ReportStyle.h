#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The lettering, colours and panels of the renderer's report and of the manual's
// figures: the product's handwriting typeface, white on dark teal panels.
namespace ReportStyle
{
inline constexpr juce::uint32 baseColour = 0xFF379F8C;
inline constexpr juce::uint32 pageColour = 0xFF173B35;
inline constexpr juce::uint32 panelColour = 0xFF0E2522;
inline constexpr juce::uint32 panelEdgeColour = 0xFF2C6A60;
inline constexpr juce::uint32 gridColour = 0x2EFFFFFF;
inline constexpr juce::uint32 mutedTextColour = 0xB3FFFFFF;
inline constexpr juce::uint32 paleColour = 0xFFE9F4EF;

// Line colours for up to six curves, chosen to stay apart on the dark panels.
inline constexpr std::array<juce::uint32, 6> seriesColours { 0xFF6FE0C8, 0xFFF2C14E, 0xFFEF7F5F,
                                                             0xFFB59BF2, 0xFF8EC9F5, 0xFFF5F1E6 };

// The product's handwriting typeface at a height in framework units.
juce::Font font (float height);

void fillPage (juce::Graphics& g, juce::Rectangle<int> area);
// A rounded dark panel with its title in the top left corner; returns the area left
// below the title.
juce::Rectangle<float> drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title);
// The page heading in the top left corner: a large title and a smaller subtitle after it.
void drawHeading (juce::Graphics& g, const juce::String& title, const juce::String& subtitle);
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               juce::Justification justification, juce::Colour colour = juce::Colours::white);
} // namespace ReportStyle
