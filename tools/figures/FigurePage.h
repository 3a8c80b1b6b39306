#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

// The page every figure of the manual is drawn on, and how it is written.
namespace FigurePage
{
using Curve = std::vector<juce::Point<double>>;

inline constexpr int figureWidth = 1200;
inline constexpr int figureHeight = 680;

// Full colour; scripts/docs turns the window pictures into palette PNGs afterwards.
bool writePng (const juce::Image& image, const juce::File& file);

// A figure page: heading, one panel, and the plot area inside it for a chart.
juce::Rectangle<float> figurePage (juce::Graphics& g, const juce::String& title, const juce::String& subtitle,
                                   const juce::String& panelTitle);

// Two side-by-side chart panels under one heading.
std::pair<juce::Rectangle<float>, juce::Rectangle<float>> twoPanelPage (juce::Graphics& g, const juce::String& title,
                                                                        const juce::String& subtitle,
                                                                        const juce::String& leftTitle,
                                                                        const juce::String& rightTitle);

// The range of the curves' values, with 0 and a margin, rounded out to whole steps.
std::pair<double, double> rangeOf (const std::vector<Curve>& curves, double margin, double step);
} // namespace FigurePage
