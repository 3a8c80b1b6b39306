#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <utility>
#include <vector>

// One plot frame of the report and the figures: maps data values to pixels and draws
// the grid, the tick labels and the axis names around its area, the curves inside it
// and the key to them.
class Chart
{
public:
    struct Axis
    {
        double start = 0.0;
        double end = 1.0;
        bool logarithmic = false;
        juce::String name;
        std::vector<double> ticks;
        std::function<juce::String (double)> format;

        static Axis linear (double start, double end, const juce::String& name, std::vector<double> ticks = {},
                            std::function<juce::String (double)> format = {});
        static Axis logarithmicFrom (double start, double end, const juce::String& name, std::vector<double> ticks,
                                     std::function<juce::String (double)> format = {});
    };

    Chart (juce::Rectangle<float> plotArea, Axis horizontal, Axis vertical);

    // Every multiple of step from start to end.
    static std::vector<double> ticksEvery (double start, double end, double step);
    // Up to about maxTicks round time ticks in seconds from 0 to end, from tenths of a
    // second to hours.
    static std::vector<double> timeTicks (double end, int maxTicks);

    float xFor (double value) const noexcept;
    float yFor (double value) const noexcept;
    juce::Point<float> pointFor (double x, double y) const noexcept { return { xFor (x), yFor (y) }; }

    void drawFrame (juce::Graphics& g) const;
    void drawCurve (juce::Graphics& g, const std::vector<juce::Point<double>>& points, juce::Colour colour,
                    float thickness, bool dashed = false) const;
    // A curve with a dot at each measured point that lies inside the plot.
    void drawCurveWithDots (juce::Graphics& g, const std::vector<juce::Point<double>>& points, juce::Colour colour,
                            bool dashed = false) const;
    // A trace as a line where it has room, and as the band between its lowest and its
    // highest value in each pixel column, with a line through the columns' means, where
    // it has more points than the plot has columns.
    void drawTrace (juce::Graphics& g, const std::vector<juce::Point<double>>& trace, juce::Colour colour,
                    float thickness, bool dashed) const;
    // Fills the band between two vertical values across the whole plot.
    void fillVerticalBand (juce::Graphics& g, double from, double to, juce::Colour colour) const;

    // A key of coloured strokes and names, one row each, in the plot's top left or right.
    void drawLegend (juce::Graphics& g, const std::vector<std::pair<juce::String, juce::Colour>>& entries,
                     bool onTheRight = false, bool bottom = false) const;
    // The same key in one line, right-aligned in an area outside the plot, where it
    // can hide nothing the plot draws.
    static void drawKeyLine (juce::Graphics& g, const std::vector<std::pair<juce::String, juce::Colour>>& entries,
                             juce::Rectangle<float> area);

    // The lowest and the highest value of a trace in each pixel column of a plot
    // from start to end, for columns that hold at least one point.
    struct ColumnRange
    {
        double x; // the column's centre, in the trace's units
        double lowest, highest, mean;
    };
    static std::vector<ColumnRange> columnEnvelope (const std::vector<juce::Point<double>>& trace, double start,
                                                    double end, int columns);

    juce::Rectangle<float> area;
    Axis x, y;

private:
    static double position (const Axis& axis, double value) noexcept;
};
