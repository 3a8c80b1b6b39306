/*
 * Turns data values into pixels inside a fixed plot area and draws the frame, curves and keys of a
 * chart there. The drawing methods that plot data go through xFor and yFor, which rest on
 * position, so linear and logarithmic axes share one path. drawTrace passes short traces straight
 * to drawCurve and reduces long ones with columnEnvelope first. The chart keeps no drawing state
 * of its own, so callers set the layering by the order of their calls, such as bands before
 * curves.
 */
#include "Chart.h"

#include "ReportStyle.h"

#include <algorithm>
#include <cmath>

using namespace ReportStyle;

Chart::Axis Chart::Axis::linear (double start, double end, const juce::String& name, std::vector<double> ticks,
                                 std::function<juce::String (double)> format)
{
    // The braces fill Axis in the order of its fields; the third value is the logarithmic flag
    // that position branches on.
    return { start, end, false, name, std::move (ticks), std::move (format) };
}

Chart::Axis Chart::Axis::logarithmicFrom (double start, double end, const juce::String& name, std::vector<double> ticks,
                                          std::function<juce::String (double)> format)
{
    return { start, end, true, name, std::move (ticks), std::move (format) };
}

Chart::Chart (juce::Rectangle<float> plotArea, Axis horizontal, Axis vertical)
    : area (plotArea)
    , x (std::move (horizontal))
    , y (std::move (vertical))
{
}

// Gives the share of the axis that lies before value: 0 at start, 1 at end, and beyond that range
// for values outside, as nothing is clamped. Start and end must differ, or the division has no
// meaning.
double Chart::position (const Axis& axis, double value) noexcept
{
    // The logarithm's base cancels out. On an axis from 20 to 20000, the value 200 gives log 10 /
    // log 1000, a third of the way. Start, end and value have to be above zero.
    if (axis.logarithmic)
        return std::log (value / axis.start) / std::log (axis.end / axis.start);

    return (value - axis.start) / (axis.end - axis.start);
}

float Chart::xFor (double value) const noexcept
{
    return area.getX() + (float) position (x, value) * area.getWidth();
}

float Chart::yFor (double value) const noexcept
{
    // Pixel rows grow downwards, so the share is taken off the bottom edge and larger values sit
    // higher.
    return area.getBottom() - (float) position (y, value) * area.getHeight();
}

std::vector<double> Chart::ticksEvery (double start, double end, double step)
{
    std::vector<double> ticks;

    // Starts at the first multiple of step that is not below start: from -50 to 0 in steps of 20
    // the ticks are -40, -20 and 0. The small tolerance keeps a last tick that repeated adding has
    // pushed just past end. Step must be positive, since the loop stops only once tick has passed
    // end.
    for (auto tick = std::ceil (start / step) * step; tick <= end + 1.0e-9; tick += step)
        ticks.push_back (tick);

    return ticks;
}

std::vector<double> Chart::timeTicks (double end, int maxTicks)
{
    const double steps[] = { 0.1,  0.2,  0.5,   1.0,   2.0,   5.0,    10.0,   15.0,
                             30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 1800.0, 3600.0 };
    // The longest step stands when no candidate fits, so a very long time can give more than
    // maxTicks ticks.
    auto step = steps[std::size (steps) - 1];

    // The steps rise, so the first fit is the finest one allowed. For end 60 and maxTicks 8, a
    // step of 5 would give 12 intervals, and 10 gives 6, so 10 is taken. The ticks then run from 0
    // to 60, one more than the intervals.
    for (auto candidate : steps)
        if (end / candidate <= maxTicks)
        {
            step = candidate;
            break;
        }

    std::vector<double> ticks;

    // Multiplying instead of adding up keeps rounding errors from growing along the axis.
    for (int i = 0; i * step <= end + 1.0e-9; ++i)
        ticks.push_back (i * step);

    return ticks;
}

void Chart::drawFrame (juce::Graphics& g) const
{
    g.setColour (juce::Colour (gridColour));

    // Ticks are drawn wherever they map to, without a check against the axis range, so the
    // caller's lists should stay between start and end.
    for (auto tick : x.ticks)
        g.drawVerticalLine (juce::roundToInt (xFor (tick)), area.getY(), area.getBottom());

    for (auto tick : y.ticks)
        g.drawHorizontalLine (juce::roundToInt (yFor (tick)), area.getX(), area.getRight());

    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.drawRect (area, 1.2f);

    constexpr float tickTextHeight = 17.0f;
    const auto muted = juce::Colour (mutedTextColour);

    for (auto tick : x.ticks)
    {
        // An axis without a format function falls back to JUCE's plain number text.
        const auto label = x.format ? x.format (tick) : juce::String (tick);
        drawText (g, label, { xFor (tick) - 50.0f, area.getBottom() + 4.0f, 100.0f, 20.0f }, tickTextHeight,
                  juce::Justification::centredTop, muted);
    }

    for (auto tick : y.ticks)
    {
        const auto label = y.format ? y.format (tick) : juce::String (tick);
        drawText (g, label, { area.getX() - 78.0f, yFor (tick) - 10.0f, 70.0f, 20.0f }, tickTextHeight,
                  juce::Justification::centredRight, muted);
    }

    drawText (g, x.name, { area.getX(), area.getBottom() + 24.0f, area.getWidth(), 24.0f }, 20.0f,
              juce::Justification::centredTop);

    // The vertical axis name reads upwards along the left edge.
    const juce::Graphics::ScopedSaveState state (g);
    const auto centre = juce::Point<float> (area.getX() - 88.0f, area.getCentreY());
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y));
    // The box is laid out level, as wide as the plot is high and centred on the pivot, so the
    // quarter turn brings it upright beside the plot. The saved state undoes the transform on
    // return.
    drawText (g, y.name, { centre.x - area.getHeight() * 0.5f, centre.y - 12.0f, area.getHeight(), 24.0f }, 20.0f,
              juce::Justification::centred);
}

void Chart::drawCurve (juce::Graphics& g, const std::vector<juce::Point<double>>& points, juce::Colour colour,
                       float thickness, bool dashed) const
{
    // A single point makes no line; drawCurveWithDots still draws its dot.
    if (points.size() < 2)
        return;

    juce::Path path;
    path.startNewSubPath (pointFor (points.front().x, points.front().y));

    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (pointFor (points[i].x, points[i].y));

    const juce::Graphics::ScopedSaveState state (g);
    // Points outside the axes are mapped like the others and cut off here. The clip is wider than
    // the plot by the line's thickness, so a curve that runs along an edge keeps its full width.
    g.reduceClipRegion (area.expanded (thickness).toNearestInt());
    g.setColour (colour);
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    if (dashed)
    {
        const float pattern[] = { 7.0f, 5.0f };
        juce::Path dashedPath;
        // Seven pixels on, five off. The result is already the outline of the dashes, so it is
        // filled, not stroked.
        stroke.createDashedStroke (dashedPath, path, pattern, 2);
        g.fillPath (dashedPath);
    }
    else
    {
        g.strokePath (path, stroke);
    }
}

void Chart::drawCurveWithDots (juce::Graphics& g, const std::vector<juce::Point<double>>& points, juce::Colour colour,
                               bool dashed) const
{
    drawCurve (g, points, colour, 2.6f, dashed);
    g.setColour (colour);

    // The dots are drawn after drawCurve has restored its clip, so points above or below the
    // vertical range must be left out by hand.
    for (const auto& point : points)
        if (point.y >= y.start && point.y <= y.end)
            g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (pointFor (point.x, point.y)));
}

void Chart::drawTrace (juce::Graphics& g, const std::vector<juce::Point<double>>& trace, juce::Colour colour,
                       float thickness, bool dashed) const
{
    const auto columns = (int) area.getWidth();

    // With at most one point per pixel column on average, a plain line still shows the whole
    // trace.
    if (trace.size() <= (size_t) columns)
    {
        drawCurve (g, trace, colour, thickness, dashed);
        return;
    }

    const auto envelope = columnEnvelope (trace, x.start, x.end, columns);

    // Nothing comes back when the plot is less than a pixel wide or the horizontal range is not
    // positive; front() below needs at least one column.
    if (envelope.empty())
        return;

    juce::Path band;
    std::vector<juce::Point<double>> means;
    band.startNewSubPath (pointFor (envelope.front().x, envelope.front().highest));

    for (const auto& column : envelope)
    {
        band.lineTo (pointFor (column.x, column.highest));
        means.push_back ({ column.x, column.mean });
    }

    // The outline ran left to right along the highest values; it returns right to left along the
    // lowest, so closing it encloses the band.
    for (auto column = envelope.rbegin(); column != envelope.rend(); ++column)
        band.lineTo (pointFor (column->x, column->lowest));

    band.closeSubPath();
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.toNearestInt());
        g.setColour (colour.withMultipliedAlpha (0.32f));
        g.fillPath (band);
    }
    // The clip for the band ended with the block above, so drawCurve sets its own, slightly wider
    // one. The line is thinner than asked for so that the band stays visible around it.
    drawCurve (g, means, colour, thickness * 0.6f, dashed);
}

void Chart::fillVerticalBand (juce::Graphics& g, double from, double to, juce::Colour colour) const
{
    // The larger value has the smaller pixel row, so from and to may come in either order.
    const auto top = yFor (std::max (from, to)), bottom = yFor (std::min (from, to));
    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> (area.getX(), top, area.getWidth(), bottom - top));
}

void Chart::drawLegend (juce::Graphics& g, const std::vector<std::pair<juce::String, juce::Colour>>& entries,
                        bool onTheRight, bool bottom) const
{
    constexpr float rowHeight = 24.0f, strokeWidth = 28.0f, textHeight = 18.0f;
    auto widest = 0.0f;
    const auto legendFont = font (textHeight);

    for (const auto& entry : entries)
        widest = std::max (widest, juce::GlyphArrangement::getStringWidth (legendFont, entry.first));

    // The 30 pixels are 20 for the side insets, 8 between stroke and name, and 2 to spare. The 10
    // added to the height matches the insets above and below the rows.
    const auto boxWidth = widest + strokeWidth + 30.0f;
    const auto boxHeight = rowHeight * (float) entries.size() + 10.0f;
    const auto left = onTheRight ? area.getRight() - boxWidth - 10.0f : area.getX() + 10.0f;
    const auto top = bottom ? area.getBottom() - boxHeight - 10.0f : area.getY() + 10.0f;
    const juce::Rectangle<float> box (left, top, boxWidth, boxHeight);

    g.setColour (juce::Colour (panelColour).withAlpha (0.85f));
    g.fillRoundedRectangle (box, 6.0f);

    auto row = box.reduced (10.0f, 5.0f);

    for (const auto& [name, colour] : entries)
    {
        auto line = row.removeFromTop (rowHeight);
        const auto stroke = line.removeFromLeft (strokeWidth);
        g.setColour (colour);
        g.fillRoundedRectangle (stroke.withSizeKeepingCentre (strokeWidth, 4.0f), 2.0f);
        drawText (g, name, line.withTrimmedLeft (8.0f), textHeight, juce::Justification::centredLeft);
    }
}

void Chart::drawKeyLine (juce::Graphics& g, const std::vector<std::pair<juce::String, juce::Colour>>& entries,
                         juce::Rectangle<float> area)
{
    constexpr float strokeWidth = 24.0f, textHeight = 18.0f, gap = 18.0f;
    const auto keyFont = font (textHeight);

    // Pieces are cut from the right end of the area, so the entries are walked backwards to read
    // left to right in their given order. If the area is too narrow, the first entries suffer.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        // The spare pixels keep a name from being shortened with an ellipsis when its box is
        // barely as wide as its text.
        const auto textWidth = juce::GlyphArrangement::getStringWidth (keyFont, entry->first) + 4.0f;
        drawText (g, entry->first, area.removeFromRight (textWidth), textHeight, juce::Justification::centredLeft);
        const auto stroke = area.removeFromRight (strokeWidth + 6.0f).withTrimmedRight (6.0f);
        g.setColour (entry->second);
        g.fillRoundedRectangle (stroke.withSizeKeepingCentre (strokeWidth, 4.0f), 2.0f);
        area.removeFromRight (gap);
    }
}

// Walks the trace once and opens a new range whenever the column changes. The points must be in
// order of x: one that goes back to an earlier column would open a second range for it.
std::vector<Chart::ColumnRange> Chart::columnEnvelope (const std::vector<juce::Point<double>>& trace, double start,
                                                       double end, int columns)
{
    std::vector<ColumnRange> envelope;

    if (columns <= 0 || ! (end > start))
        return envelope;

    const auto columnWidth = (end - start) / columns;
    int current = -1;
    double sum = 0.0;
    int count = 0;

    for (const auto& point : trace)
    {
        // With 100 columns from 0 to 10, x = 3.27 falls in column 32, whose centre is 3.25. The
        // limit puts x = 10 in column 99 instead of 100, and counts points outside the range in
        // the edge columns.
        const auto column = juce::jlimit (0, columns - 1, (int) std::floor ((point.x - start) / columnWidth));

        if (column != current)
        {
            // A column's mean is known only once its last point has been seen, so it is written
            // when the next column opens, and after the loop for the final one.
            if (count > 0)
                envelope.back().mean = sum / count;

            envelope.push_back ({ start + (column + 0.5) * columnWidth, point.y, point.y, point.y });
            current = column;
            sum = 0.0;
            count = 0;
        }

        auto& range = envelope.back();
        range.lowest = std::min (range.lowest, point.y);
        range.highest = std::max (range.highest, point.y);
        sum += point.y;
        ++count;
    }

    if (count > 0)
        envelope.back().mean = sum / count;

    return envelope;
}
