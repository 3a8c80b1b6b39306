/*
 * Holds the drawing basics that the figures share: the font, the page background, panels, headings
 * and text. drawPanel and drawHeading put their words through drawText, which gets its typeface
 * from font, so text looks alike throughout. The functions draw straight into the graphics context
 * and leave its colour or fill changed.
 */
#include "ReportStyle.h"

#include "style/CorvalenLookAndFeel.h"

namespace ReportStyle
{
juce::Font font (float height)
{
    // The font keeps its own reference to the typeface, so the look-and-feel that
    // hands it out need not outlive it.
    const CorvalenLookAndFeel lookAndFeel;
    return lookAndFeel.getScribbleFont (height);
}

void fillPage (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto bounds = area.toFloat();
    // Both ends share the same x, so the shade changes only from top to bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colour (pageColour).brighter (0.12f), bounds.getX(), bounds.getY(),
                                             juce::Colour (pageColour).darker (0.25f), bounds.getX(),
                                             bounds.getBottom(), false));
    g.fillRect (area);
}

juce::Rectangle<float> drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title)
{
    g.setColour (juce::Colour (panelColour).withAlpha (0.92f));
    g.fillRoundedRectangle (area, 10.0f);
    g.setColour (juce::Colour (panelEdgeColour));
    g.drawRoundedRectangle (area.reduced (0.5f), 10.0f, 1.2f);

    // A 400 by 300 panel leaves 368 by 280 inside, and a title takes 30 more off the height.
    // Callers lay out their content in what is returned.
    auto inside = area.reduced (16.0f, 10.0f);

    if (title.isNotEmpty())
        drawText (g, title, inside.removeFromTop (30.0f), 24.0f, juce::Justification::centredLeft);

    return inside;
}

void drawHeading (juce::Graphics& g, const juce::String& title, const juce::String& subtitle)
{
    constexpr float left = 34.0f, titleHeight = 54.0f;
    // The title is measured so that the subtitle can follow it: a width of 200 puts the subtitle
    // at 34 + 200 + 18 = 252.
    const auto titleWidth = juce::GlyphArrangement::getStringWidth (font (titleHeight), title);
    drawText (g, title, { left, 14.0f, titleWidth + 4.0f, 60.0f }, titleHeight, juce::Justification::centredLeft);
    drawText (g, subtitle, { left + titleWidth + 18.0f, 31.0f, 900.0f, 40.0f }, 30.0f, juce::Justification::centredLeft,
              juce::Colour (mutedTextColour));
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               juce::Justification justification, juce::Colour colour)
{
    g.setFont (font (height));
    g.setColour (colour);
    // The last argument shortens text that does not fit with an ellipsis.
    g.drawText (text, area, justification, true);
}
} // namespace ReportStyle
