/*
 * Lays out the page that charts are drawn on, picks axis ranges and writes the finished image. The
 * two page functions paint the background, heading and panels and return only the plot areas,
 * already reduced by room for axis labels, so they must be called before anything else is drawn.
 */
#include "FigurePage.h"

#include "ReportStyle.h"

#include <iostream>

namespace FigurePage
{
using namespace ReportStyle;

bool writePng (const juce::Image& image, const juce::File& file)
{
    // A JUCE FileOutputStream opens an existing file at its end, so without this the new picture
    // would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    const auto written = stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);

    if (! written)
    {
        std::cerr << "skellvane-figures: cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    std::cout << "wrote " << file.getFileName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return true;
}

juce::Rectangle<float> figurePage (juce::Graphics& g, const juce::String& title, const juce::String& subtitle,
                                   const juce::String& panelTitle)
{
    fillPage (g, { 0, 0, figureWidth, figureHeight });
    drawHeading (g, title, subtitle);
    const auto inside = drawPanel (g, { 24.0f, 90.0f, figureWidth - 48.0f, figureHeight - 114.0f }, panelTitle);
    return inside.withTrimmedLeft (96.0f).withTrimmedBottom (56.0f).withTrimmedRight (12.0f).withTrimmedTop (8.0f);
}

std::pair<juce::Rectangle<float>, juce::Rectangle<float>> twoPanelPage (juce::Graphics& g, const juce::String& title,
                                                                        const juce::String& subtitle,
                                                                        const juce::String& leftTitle,
                                                                        const juce::String& rightTitle)
{
    fillPage (g, { 0, 0, figureWidth, figureHeight });
    drawHeading (g, title, subtitle);
    // Two margins of 24 and a gap of 16 leave 568 pixels per panel: the left one starts at 24, the
    // right one at 608 and ends at 1176.
    const auto halfWidth = (figureWidth - 48.0f - 16.0f) * 0.5f;
    const auto panelFor = [&] (float left, const juce::String& panelTitle)
    {
        const auto inside = drawPanel (g, { left, 90.0f, halfWidth, figureHeight - 114.0f }, panelTitle);
        return inside.withTrimmedLeft (96.0f).withTrimmedBottom (56.0f).withTrimmedRight (10.0f).withTrimmedTop (8.0f);
    };
    return { panelFor (24.0f, leftTitle), panelFor (24.0f + halfWidth + 16.0f, rightTitle) };
}

std::pair<double, double> rangeOf (const std::vector<Curve>& curves, double margin, double step)
{
    // Starting from 0 keeps the zero line in the range when all values lie on one side of it, and
    // gives a usable range for no curves at all.
    auto lowest = 0.0, highest = 0.0;

    for (const auto& curve : curves)
        for (const auto& point : curve)
        {
            lowest = std::min (lowest, point.y);
            highest = std::max (highest, point.y);
        }

    // Values from -0.3 to 4.2 with margin 0.5 and step 1 give -1 to 5. Both ends are multiples of
    // step, so ticks at that spacing meet them; step must be above 0.
    return { std::floor ((lowest - margin) / step) * step, std::ceil ((highest + margin) / step) * step };
}
} // namespace FigurePage
