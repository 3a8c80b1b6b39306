#include "RenderReport.h"

#include "editor/CorvalenAudioProcessorEditor.h"
#include "style/CorvalenLookAndFeel.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

//==============================================================================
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

    auto inside = area.reduced (16.0f, 10.0f);

    if (title.isNotEmpty())
        drawText (g, title, inside.removeFromTop (30.0f), 24.0f, juce::Justification::centredLeft);

    return inside;
}

void drawHeading (juce::Graphics& g, const juce::String& title, const juce::String& subtitle)
{
    constexpr float left = 34.0f, titleHeight = 54.0f;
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
    g.drawText (text, area, justification, true);
}

//==============================================================================
Chart::Axis Chart::Axis::linear (double start, double end, const juce::String& name, std::vector<double> ticks,
                                 std::function<juce::String (double)> format)
{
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

double Chart::position (const Axis& axis, double value) noexcept
{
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
    return area.getBottom() - (float) position (y, value) * area.getHeight();
}

void Chart::drawFrame (juce::Graphics& g) const
{
    g.setColour (juce::Colour (gridColour));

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
    drawText (g, y.name, { centre.x - area.getHeight() * 0.5f, centre.y - 12.0f, area.getHeight(), 24.0f }, 20.0f,
              juce::Justification::centred);
}

void Chart::drawCurve (juce::Graphics& g, const std::vector<juce::Point<double>>& points, juce::Colour colour,
                       float thickness, bool dashed) const
{
    if (points.size() < 2)
        return;

    juce::Path path;
    path.startNewSubPath (pointFor (points.front().x, points.front().y));

    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (pointFor (points[i].x, points[i].y));

    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area.expanded (thickness).toNearestInt());
    g.setColour (colour);
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    if (dashed)
    {
        const float pattern[] = { 7.0f, 5.0f };
        juce::Path dashedPath;
        stroke.createDashedStroke (dashedPath, path, pattern, 2);
        g.fillPath (dashedPath);
    }
    else
    {
        g.strokePath (path, stroke);
    }
}

void Chart::fillVerticalBand (juce::Graphics& g, double from, double to, juce::Colour colour) const
{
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

    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        const auto textWidth = juce::GlyphArrangement::getStringWidth (keyFont, entry->first) + 4.0f;
        drawText (g, entry->first, area.removeFromRight (textWidth), textHeight, juce::Justification::centredLeft);
        const auto stroke = area.removeFromRight (strokeWidth + 6.0f).withTrimmedRight (6.0f);
        g.setColour (entry->second);
        g.fillRoundedRectangle (stroke.withSizeKeepingCentre (strokeWidth, 4.0f), 2.0f);
        area.removeFromRight (gap);
    }
}
} // namespace ReportStyle

//==============================================================================
namespace
{
using namespace ReportStyle;

constexpr double silentPower = 1.0e-12; // -120 dBFS: a band this quiet is drawn at the floor

juce::String decibelText (double db, int decimals = 1)
{
    if (! std::isfinite (db))
        return db > 0.0 ? "+inf dB" : "-inf dB";

    return (db > 0.0 ? "+" : "") + juce::String (db, decimals) + " dB";
}

double powerToDb (double power)
{
    return 10.0 * std::log10 (std::max (power, silentPower));
}

using MonoClass = CorvalenAudioProcessorEditor::MonoStatus;

// The read-out's classes and colours, as the window shows them.
MonoClass monoClassFor (double correlation)
{
    return CorvalenAudioProcessorEditor::monoStatusFor ((float) correlation);
}

// Up to about maxTicks round tick values (1, 2 or 5 times a power of ten) from 0 to end.
std::vector<double> timeTicks (double end, int maxTicks)
{
    const double steps[] = { 0.1,  0.2,  0.5,   1.0,   2.0,   5.0,    10.0,   15.0,
                             30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 1800.0, 3600.0 };
    auto step = steps[std::size (steps) - 1];

    for (auto candidate : steps)
        if (end / candidate <= maxTicks)
        {
            step = candidate;
            break;
        }

    std::vector<double> ticks;

    for (int i = 0; i * step <= end + 1.0e-9; ++i)
        ticks.push_back (i * step);

    return ticks;
}

juce::String correlationText (double value)
{
    return juce::exactlyEqual (value, 0.0) ? juce::String ("0")
                                           : juce::String (value, juce::exactlyEqual (value, 0.25) ? 2 : 1);
}

// Goniometer co-ordinates: mono straight up, the left channel alone up and to the
// left, opposite phase along the horizontal.
juce::Point<float> goniometerPoint (const RenderReport::ScopePoint& p)
{
    constexpr float halfRootTwo = 0.70710678f;
    return { (p.right - p.left) * halfRootTwo, (p.left + p.right) * halfRootTwo };
}

// The excursion that all but the rarest 0.2 % of the points stay within: the scope's
// full scale, so a few peaks of a kick drum do not shrink the picture to a dot.
float typicalExcursion (const std::vector<RenderReport::ScopePoint>& points)
{
    if (points.empty())
        return 0.0f;

    std::vector<float> excursions;
    excursions.reserve (points.size());

    for (const auto& point : points)
    {
        const auto p = goniometerPoint (point);
        excursions.push_back (std::max (std::abs (p.x), std::abs (p.y)));
    }

    const auto rank = excursions.begin() + (std::ptrdiff_t) ((excursions.size() - 1) * 998 / 1000);
    std::nth_element (excursions.begin(), rank, excursions.end());
    return *rank;
}

// The points as a glow whose brightness grows with the logarithm of how many fall on
// each pixel, so both the dense centre and the rare excursions show.
juce::Image goniometerImage (const std::vector<RenderReport::ScopePoint>& points, int size, float fullScale)
{
    std::vector<float> density ((size_t) (size * size), 0.0f);
    const auto half = (float) size * 0.5f;
    const auto pixelsPerUnit = half * 0.94f / std::max (fullScale, 1.0e-6f);

    for (const auto& point : points)
    {
        const auto p = goniometerPoint (point);
        const auto px = half + p.x * pixelsPerUnit - 0.5f, py = half - p.y * pixelsPerUnit - 0.5f;
        const auto ix = (int) std::floor (px), iy = (int) std::floor (py);
        const auto fx = px - (float) ix, fy = py - (float) iy;

        // Bilinear splat: a point between pixels lights its four neighbours.
        const std::pair<int, float> columns[] = { { ix, 1.0f - fx }, { ix + 1, fx } };
        const std::pair<int, float> rows[] = { { iy, 1.0f - fy }, { iy + 1, fy } };

        for (const auto& [column, wx] : columns)
            for (const auto& [row, wy] : rows)
                if (column >= 0 && column < size && row >= 0 && row < size)
                    density[(size_t) (row * size + column)] += wx * wy;
    }

    // A light blur over three pixels turns the dots into a cloud that reads as density.
    const auto blurred = [&]
    {
        std::vector<float> result (density.size(), 0.0f);
        const float weights[] = { 0.25f, 0.5f, 0.25f };

        for (int pass = 0; pass < 2; ++pass)
        {
            const auto& source = pass == 0 ? density : result;
            std::vector<float> target (density.size(), 0.0f);

            for (int row = 0; row < size; ++row)
                for (int column = 0; column < size; ++column)
                    for (int k = -1; k <= 1; ++k)
                    {
                        const auto c = pass == 0 ? juce::jlimit (0, size - 1, column + k) : column;
                        const auto r = pass == 0 ? row : juce::jlimit (0, size - 1, row + k);
                        target[(size_t) (row * size + column)] += weights[k + 1] * source[(size_t) (r * size + c)];
                    }

            result = std::move (target);
        }

        return result;
    }();
    density = blurred;

    const auto densest = std::max (1.0f, *std::max_element (density.begin(), density.end()));
    const auto logDensest = std::log1p (densest);
    const auto dim = juce::Colour (seriesColours[0]).withMultipliedBrightness (0.8f);
    const auto bright = juce::Colour (paleColour);
    juce::Image image (juce::Image::ARGB, size, size, true);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const auto d = density[(size_t) (row * size + column)];

            if (d <= 0.02f)
                continue;

            const auto level = std::log1p (d) / logDensest;
            const auto lift = std::sqrt (level);
            const auto alpha = std::min (1.0f, 0.35f + 1.2f * lift);
            pixels.setPixelColour (column, row, dim.interpolatedWith (bright, lift).withAlpha (alpha));
        }

    return image;
}

void drawGoniometer (juce::Graphics& g, juce::Rectangle<float> area,
                     const std::vector<RenderReport::ScopePoint>& points, float fullScale)
{
    const auto size = std::min (area.getWidth(), area.getHeight());
    const auto square = area.withSizeKeepingCentre (size, size);
    const auto centre = square.getCentre();
    const auto radius = size * 0.5f * 0.94f;

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (square);

    g.setColour (juce::Colour (gridColour));
    g.drawEllipse (square.withSizeKeepingCentre (radius * 2.0f, radius * 2.0f), 1.0f);
    g.drawEllipse (square.withSizeKeepingCentre (radius, radius), 1.0f);
    g.drawLine (centre.x - radius, centre.y, centre.x + radius, centre.y, 1.0f);
    g.drawLine (centre.x, centre.y - radius, centre.x, centre.y + radius, 1.0f);

    const auto diagonal = radius * 0.70710678f;
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawLine (centre.x - diagonal, centre.y - diagonal, centre.x + diagonal, centre.y + diagonal, 1.0f);
    g.drawLine (centre.x + diagonal, centre.y - diagonal, centre.x - diagonal, centre.y + diagonal, 1.0f);

    // Images are drawn at the opacity of the current colour.
    g.setOpacity (1.0f);
    g.drawImageAt (goniometerImage (points, (int) size, fullScale), (int) square.getX(), (int) square.getY());

    const auto muted = juce::Colour (mutedTextColour);
    // Each axis letter on a small dark disc, so it stays legible over a dense cloud.
    const auto label = [&] (const char* text, float dx, float dy)
    {
        const auto at = juce::Point<float> (centre.x + dx, centre.y + dy);
        g.setColour (juce::Colour (panelColour).withAlpha (0.8f));
        g.fillEllipse (juce::Rectangle<float> (24.0f, 24.0f).withCentre (at));
        drawText (g, text, juce::Rectangle<float> (24.0f, 24.0f).withCentre (at), 19.0f, juce::Justification::centred,
                  muted);
    };

    label ("M", 0.0f, -radius);
    label ("L", -diagonal, -diagonal);
    label ("R", diagonal, -diagonal);
    label ("S", -radius, 0.0f);
    label ("S", radius, 0.0f);
}

// The summary's "NAME = value" settings as two columns.
void drawSettings (juce::Graphics& g, juce::Rectangle<float> area, const juce::StringArray& settings)
{
    constexpr float rowHeight = 27.0f;

    for (const auto& line : settings)
    {
        auto row = area.removeFromTop (rowHeight);
        drawText (g, line.upToFirstOccurrenceOf (" = ", false, false), row, 20.0f, juce::Justification::centredLeft,
                  juce::Colour (mutedTextColour));
        drawText (g, line.fromFirstOccurrenceOf (" = ", false, false), row, 20.0f, juce::Justification::centredRight);
    }
}

std::vector<juce::Point<double>> correlationTrace (const std::vector<RenderReport::CorrelationWindow>& windows)
{
    std::vector<juce::Point<double>> points;
    points.reserve (windows.size());

    for (const auto& window : windows)
        points.push_back ({ window.startSeconds + 0.5 * window.seconds, window.correlation() });

    return points;
}

// A trace as a line where it has room, and as the band between its lowest and its
// highest value in each pixel column, with a line through the columns' means, where
// it has more points than the plot has columns.
void drawTrace (juce::Graphics& g, const Chart& chart, const std::vector<juce::Point<double>>& trace,
                juce::Colour colour, float thickness, bool dashed)
{
    const auto columns = (int) chart.area.getWidth();

    if (trace.size() <= (size_t) columns)
    {
        chart.drawCurve (g, trace, colour, thickness, dashed);
        return;
    }

    const auto envelope = RenderReport::columnEnvelope (trace, chart.x.start, chart.x.end, columns);

    if (envelope.empty())
        return;

    juce::Path band;
    std::vector<juce::Point<double>> means;
    band.startNewSubPath (chart.pointFor (envelope.front().x, envelope.front().highest));

    for (const auto& column : envelope)
    {
        band.lineTo (chart.pointFor (column.x, column.highest));
        means.push_back ({ column.x, column.mean });
    }

    for (auto column = envelope.rbegin(); column != envelope.rend(); ++column)
        band.lineTo (chart.pointFor (column->x, column->lowest));

    band.closeSubPath();
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (chart.area.toNearestInt());
        g.setColour (colour.withMultipliedAlpha (0.32f));
        g.fillPath (band);
    }
    chart.drawCurve (g, means, colour, thickness * 0.6f, dashed);
}

void drawCorrelationChart (juce::Graphics& g, juce::Rectangle<float> area, const RenderReport& report,
                           double durationSeconds)
{
    const auto end = std::max (durationSeconds, 0.1);
    const auto time = Chart::Axis::linear (0.0, end, "time (m:ss)", timeTicks (end, 12), RenderReport::timeText);

    const auto correlation = Chart::Axis::linear (-1.0, 1.0, "correlation of left and right",
                                                  { -1.0, -0.5, 0.0, 0.25, 0.5, 1.0 }, correlationText);
    const Chart chart (area.withTrimmedLeft (96.0f).withTrimmedBottom (52.0f).withTrimmedRight (126.0f), time,
                       correlation);

    struct Band
    {
        double from, to;
        MonoClass monoClass;
    };

    const Band bands[] = { { 0.25, 1.0, monoClassFor (1.0) },
                           { 0.0, 0.25, monoClassFor (0.1) },
                           { -1.0, 0.0, monoClassFor (-1.0) } };

    // Share of the render's time in each class of the read-out.
    double secondsIn[3] = {}, totalSeconds = 0.0;

    for (const auto& window : report.outputCorrelationWindows())
    {
        const auto* word = monoClassFor (window.correlation()).word;

        for (size_t i = 0; i < std::size (bands); ++i)
            if (std::strcmp (word, bands[i].monoClass.word) == 0)
                secondsIn[i] += window.seconds;

        totalSeconds += window.seconds;
    }

    for (size_t i = 0; i < std::size (bands); ++i)
    {
        const auto& band = bands[i];
        chart.fillVerticalBand (g, band.from, band.to, juce::Colour (band.monoClass.colour).withAlpha (0.2f));

        const auto colour = juce::Colour (band.monoClass.colour).withMultipliedBrightness (1.25f);
        const auto top = chart.yFor (band.to), bottom = chart.yFor (band.from);
        const juce::Rectangle<float> key (chart.area.getRight() + 10.0f, top, 118.0f, bottom - top);
        const auto share = totalSeconds > 0.0 ? 100.0 * secondsIn[i] / totalSeconds : 0.0;
        const auto lines = key.withSizeKeepingCentre (key.getWidth(), 44.0f);
        drawText (g, band.monoClass.word, lines.withHeight (22.0f), 19.0f, juce::Justification::centredLeft, colour);
        drawText (g, juce::String (share, 1) + "% of the time", lines.withTrimmedTop (22.0f), 16.0f,
                  juce::Justification::centredLeft, juce::Colour (mutedTextColour));
    }

    chart.drawFrame (g);

    const auto overall = report.overallOutputCorrelation();
    const auto inputColour = juce::Colour (seriesColours[4]);
    const auto overallColour = juce::Colour (seriesColours[3]);
    drawTrace (g, chart, correlationTrace (report.inputCorrelationWindows()), inputColour.withAlpha (0.7f), 1.6f, true);
    chart.drawCurve (g, { { 0.0, overall }, { time.end, overall } }, overallColour, 1.4f);
    drawTrace (g, chart, correlationTrace (report.outputCorrelationWindows()), juce::Colour (seriesColours[0]), 2.4f,
               false);

    chart.drawLegend (g,
                      { { "output, " + juce::String (RenderReport::windowSeconds * 1000.0, 0) + " ms windows",
                          juce::Colour (seriesColours[0]) },
                        { "input", inputColour },
                        { "output, whole render: " + juce::String (overall, 3), overallColour } },
                      false, true);
}

void drawBandChart (juce::Graphics& g, juce::Rectangle<float> area, juce::Rectangle<float> keyArea,
                    const RenderReport& report)
{
    const auto before = report.sideBandPowerBefore(), after = report.sideBandPowerAfter();
    auto loudest = -120.0, quietest = 0.0;

    for (int band = 0; band < RenderReport::numBands; ++band)
    {
        loudest = std::max ({ loudest, powerToDb (before[(size_t) band]), powerToDb (after[(size_t) band]) });
        quietest = std::min ({ quietest, powerToDb (before[(size_t) band]), powerToDb (after[(size_t) band]) });
    }

    const auto top = std::ceil ((loudest + 6.0) / 10.0) * 10.0;
    const auto floor = std::max (std::min (std::floor ((quietest - 6.0) / 10.0) * 10.0, top - 30.0), -120.0);
    std::vector<double> ticks;

    for (auto tick = floor; tick <= top + 1.0e-9; tick += (top - floor > 60.0 ? 20.0 : 10.0))
        ticks.push_back (tick);

    const auto bandAxis = Chart::Axis::linear (0.0, (double) RenderReport::numBands, "side signal, by band");
    const auto level = Chart::Axis::linear (floor, top, "side level (dBFS RMS)", ticks,
                                            [] (double v) { return juce::String (juce::roundToInt (v)); });
    const Chart chart (area.withTrimmedLeft (96.0f).withTrimmedBottom (52.0f).withTrimmedTop (4.0f), bandAxis, level);
    chart.drawFrame (g);

    const auto slot = chart.area.getWidth() / (float) RenderReport::numBands;
    const auto barWidth = slot * 0.3f;

    for (int band = 0; band < RenderReport::numBands; ++band)
    {
        const auto left = chart.area.getX() + slot * (float) band;
        const auto dbBefore = powerToDb (before[(size_t) band]), dbAfter = powerToDb (after[(size_t) band]);
        const auto barFor = [&] (double db, float x)
        {
            const auto y = chart.yFor (std::max (db, floor));
            return juce::Rectangle<float> (x, y, barWidth, chart.area.getBottom() - y);
        };

        const auto beforeBar = barFor (dbBefore, left + slot * 0.5f - barWidth - 3.0f);
        const auto afterBar = barFor (dbAfter, left + slot * 0.5f + 3.0f);

        g.setColour (juce::Colours::white.withAlpha (0.28f));
        g.fillRect (beforeBar);
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.drawRect (beforeBar, 1.2f);

        g.setColour (juce::Colour (baseColour).brighter (0.25f));
        g.fillRect (afterBar);
        g.setColour (juce::Colour (seriesColours[0]));
        g.drawRect (afterBar, 1.2f);

        const auto changeTop = std::min (beforeBar.getY(), afterBar.getY()) - 26.0f;
        const auto falls = dbAfter < dbBefore && before[(size_t) band] > silentPower;
        drawText (g, RenderReport::bandChangeText (before[(size_t) band], after[(size_t) band]),
                  { left, changeTop, slot, 22.0f }, 19.0f, juce::Justification::centred,
                  falls ? juce::Colour (seriesColours[1]) : juce::Colour (seriesColours[0]));

        drawText (g, RenderReport::bandName (band), { left, chart.area.getBottom() + 4.0f, slot, 20.0f }, 17.0f,
                  juce::Justification::centredTop, juce::Colour (mutedTextColour));
    }

    Chart::drawKeyLine (g,
                        { { "before", juce::Colours::white.withAlpha (0.6f) },
                          { "after", juce::Colour (baseColour).brighter (0.25f) } },
                        keyArea);
}

// "-14.2 LUFS, LRA 5.1 LU, true peak -1.3 dBTP"
juce::String loudnessText (const LoudnessFigures& figures)
{
    const auto loudness =
        figures.hasLoudness() ? juce::String (figures.integratedLufs, 1) + " LUFS" : juce::String ("loudness -");
    const auto truePeak = decibelsOf (figures.truePeak);
    return loudness + ", LRA " + juce::String (figures.rangeLu, 1) + " LU, true peak " +
           (std::isfinite (truePeak) ? juce::String (truePeak, 1) : juce::String ("-inf")) + " dBTP";
}

// What goes over, or "": samples over 0 dBFS first, then a true peak over the limit.
juce::String overText (const LoudnessFigures& figures)
{
    if (figures.isOverFullScale())
        return juce::String (figures.samplesOverFullScale) + " samples over 0 dBFS, first at " +
               RenderReport::timeText (*figures.firstOverFullScaleSeconds);

    if (figures.isOverTruePeakLimit())
        return "true peak over " + juce::String (LoudnessFigures::truePeakLimitDbtp, 0) + " dBTP from " +
               RenderReport::timeText (*figures.firstTruePeakOverLimitSeconds);

    return {};
}

juce::String peakText (float peak)
{
    return peak > 0.0f ? juce::String (juce::Decibels::gainToDecibels ((double) peak), 1) + " dBFS"
                       : juce::String ("-inf dBFS");
}
} // namespace

//==============================================================================
double RenderReport::CorrelationWindow::correlation() const noexcept
{
    constexpr double silentMeanSquare = 1.0e-12;
    const auto energy = std::sqrt (sumLeftSquared * sumRightSquared);
    return energy > silentMeanSquare * (double) frames ? sumCross / energy : 0.0;
}

namespace
{
constexpr double squaredWindowSum = 1.5; // sin^4 averages 3/8, four windows overlap
constexpr juce::int64 ringMask = RenderReport::spectrumSize - 1;
static_assert ((RenderReport::spectrumSize & ringMask) == 0, "the ring and the transform need a power of two");
static_assert (RenderReport::spectrumSize % RenderReport::spectrumHop == 0);
} // namespace

void RenderReport::BandSpectrum::prepare (double sampleRate)
{
    constexpr auto size = (size_t) spectrumSize;
    history.assign (size, {});
    window.resize (size);
    bandOfBin.resize (size);
    twiddles.resize (size / 2);
    bitReversed.resize (size);
    scratch.resize (size);

    for (size_t n = 0; n < size; ++n)
    {
        const auto s = std::sin (juce::MathConstants<double>::pi * (double) n / (double) size);
        window[n] = s * s;

        const auto hz = (double) std::min (n, size - n) * sampleRate / (double) size;
        const auto edge = std::upper_bound (bandEdgesHz.begin(), bandEdgesHz.end(), hz);
        bandOfBin[n] = (int) (edge - bandEdgesHz.begin());

        size_t reversed = 0;

        for (size_t bit = 1, mirrored = size >> 1; bit < size; bit <<= 1, mirrored >>= 1)
            if ((n & bit) != 0)
                reversed |= mirrored;

        bitReversed[n] = (int) reversed;
    }

    for (size_t k = 0; k < size / 2; ++k)
        twiddles[k] = std::polar (1.0, -juce::MathConstants<double>::twoPi * (double) k / (double) size);

    sums = {};
    written = 0;
}

void RenderReport::BandSpectrum::add (float before, float after) noexcept
{
    history[(size_t) (written & ringMask)] = { before, after };
    ++written;

    if ((written % spectrumHop) == 0)
        addFrame (sums, written, scratch);
}

// In-place radix-2 transform of spectrumSize points, from the tables prepare made.
void RenderReport::BandSpectrum::transform (std::vector<std::complex<double>>& data) const
{
    const auto size = data.size();

    for (size_t i = 0; i < size; ++i)
        if (const auto j = (size_t) bitReversed[i]; i < j)
            std::swap (data[i], data[j]);

    for (size_t length = 2; length <= size; length <<= 1)
    {
        const auto half = length / 2, stride = size / length;

        for (size_t start = 0; start < size; start += length)
            for (size_t k = 0; k < half; ++k)
            {
                // Spelled out: std::complex's operator* checks for infinities and
                // NaNs on every product, which made it most of the report's time.
                auto& even = data[start + k];
                auto& odd = data[start + k + half];
                const auto& twiddle = twiddles[k * stride];
                const auto re = odd.real() * twiddle.real() - odd.imag() * twiddle.imag();
                const auto im = odd.real() * twiddle.imag() + odd.imag() * twiddle.real();
                odd = { even.real() - re, even.imag() - im };
                even = { even.real() + re, even.imag() + im };
            }
    }
}

// The frame of spectrumSize samples that ends just before endFrame; samples before the
// start and from the end of what was written count as zeros.
void RenderReport::BandSpectrum::addFrame (Sums& bandSums, juce::int64 endFrame,
                                           std::vector<std::complex<double>>& data) const
{
    constexpr auto size = (size_t) spectrumSize;

    for (size_t n = 0; n < size; ++n)
    {
        const auto frame = endFrame - spectrumSize + (juce::int64) n;
        const auto inside = frame >= 0 && frame < written && frame >= written - spectrumSize;
        const auto pair = inside ? history[(size_t) (frame & ringMask)] : std::complex<float>();
        data[n] = std::complex<double> (pair.real(), pair.imag()) * window[n];
    }

    transform (data);

    // The transform of real a + i b: A(k) = (Z(k) + conj Z(-k)) / 2 and
    // B(k) = (Z(k) - conj Z(-k)) / 2i, so |A|^2 + |B|^2 and |A|^2 - |B|^2 come from
    // Z(k) and Z(-k) alone.
    for (size_t k = 0; k < size; ++k)
    {
        const auto z = data[k], mirror = std::conj (data[(size - k) & (size - 1)]);
        const auto band = (size_t) bandOfBin[k];
        bandSums.first[band] += std::norm (z + mirror) * 0.25 / (double) size;
        bandSums.second[band] += std::norm (z - mirror) * 0.25 / (double) size;
    }
}

RenderReport::BandSpectrum::Sums RenderReport::BandSpectrum::meanSquares() const
{
    if (written == 0)
        return {};

    // The frames still open at the end, each padded with zeros.
    auto total = sums;
    std::vector<std::complex<double>> data ((size_t) spectrumSize);

    for (auto end = (written / spectrumHop + 1) * spectrumHop; end - spectrumSize < written; end += spectrumHop)
        addFrame (total, end, data);

    for (auto* side : { &total.first, &total.second })
        for (auto& value : *side)
            value /= squaredWindowSum * (double) written;

    return total;
}

juce::String RenderReport::bandChangeText (double powerBefore, double powerAfter)
{
    const auto wasSilent = powerBefore <= silentPower, isSilent = powerAfter <= silentPower;

    if (wasSilent)
        return isSilent ? "silent" : "new";

    // Rounded first, so a change too small to show reads 0.0 dB, not -0.0 or +0.0.
    const auto tenths = std::round (10.0 * (powerToDb (powerAfter) - powerToDb (powerBefore)));
    return decibelText (juce::exactlyEqual (tenths, 0.0) ? 0.0 : tenths / 10.0);
}

juce::String RenderReport::timeText (double seconds)
{
    const auto tenths = juce::roundToInt (seconds * 10.0);
    const auto wholeSeconds = tenths / 10;
    auto text = juce::String (wholeSeconds / 60) + ":" + juce::String (wholeSeconds % 60).paddedLeft ('0', 2);

    if (tenths % 10 != 0)
        text << "." << (tenths % 10);

    return text;
}

std::vector<RenderReport::ColumnRange> RenderReport::columnEnvelope (const std::vector<juce::Point<double>>& trace,
                                                                     double start, double end, int columns)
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
        const auto column = juce::jlimit (0, columns - 1, (int) std::floor ((point.x - start) / columnWidth));

        if (column != current)
        {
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

juce::String RenderReport::bandName (int band)
{
    const char* names[numBands] = { "below 120 Hz", "120-350 Hz", "350 Hz-2 kHz", "2-8 kHz", "above 8 kHz" };
    return names[juce::jlimit (0, numBands - 1, band)];
}

void RenderReport::addFrameToWindow (std::vector<CorrelationWindow>& windows, float left, float right)
{
    if (framesInWindow == 0)
    {
        CorrelationWindow window;
        window.startSeconds = (double) framesSeen / rate;
        windows.push_back (window);
    }

    auto& window = windows.back();
    const double l = left, r = right;
    window.sumLeftSquared += l * l;
    window.sumRightSquared += r * r;
    window.sumCross += l * r;
    ++window.frames;
}

void RenderReport::keepScopePoint (float inLeft, float inRight, float outLeft, float outRight)
{
    if (inputPoints.size() >= largestScopePointCount)
    {
        // Keep every other point: the ones at multiples of the doubled stride.
        for (size_t i = 0; 2 * i < inputPoints.size(); ++i)
        {
            inputPoints[i] = inputPoints[2 * i];
            outputPoints[i] = outputPoints[2 * i];
        }

        inputPoints.resize ((inputPoints.size() + 1) / 2);
        outputPoints.resize (inputPoints.size());
        scopeStride *= 2;

        if (framesSeen % scopeStride != 0)
        {
            framesToNextScopePoint = scopeStride - framesSeen % scopeStride;
            return;
        }
    }

    inputPoints.push_back ({ inLeft, inRight });
    outputPoints.push_back ({ outLeft, outRight });
    framesToNextScopePoint = scopeStride;
}

void RenderReport::addBlock (double sampleRate, const juce::AudioBuffer<float>& input,
                             const juce::AudioBuffer<float>& output, int numFrames)
{
    jassert (sampleRate > 0.0 && (rate == 0.0 || rate == sampleRate));

    if (rate == 0.0)
    {
        rate = sampleRate;
        framesPerWindow = std::max<juce::int64> (1, juce::roundToInt (sampleRate * windowSeconds));
        spectrum.prepare (sampleRate);
        inputPoints.reserve (largestScopePointCount);
        outputPoints.reserve (largestScopePointCount);
    }

    const auto* inLeft = input.getReadPointer (0);
    const auto* inRight = input.getReadPointer (1);
    const auto* outLeft = output.getReadPointer (0);
    const auto* outRight = output.getReadPointer (1);

    for (int i = 0; i < numFrames; ++i)
    {
        addFrameToWindow (inputWindows, inLeft[i], inRight[i]);
        addFrameToWindow (outputWindows, outLeft[i], outRight[i]);

        if (--framesToNextScopePoint <= 0)
            keepScopePoint (inLeft[i], inRight[i], outLeft[i], outRight[i]);

        spectrum.add (0.5f * (inLeft[i] - inRight[i]), 0.5f * (outLeft[i] - outRight[i]));
        ++framesSeen;

        if (++framesInWindow == framesPerWindow)
        {
            closeWindows();
            framesInWindow = 0;
        }
    }

    closeWindows();
}

void RenderReport::closeWindows() noexcept
{
    for (auto* windows : { &inputWindows, &outputWindows })
        if (! windows->empty())
            windows->back().seconds = (double) windows->back().frames / rate;
}

OfflineRenderer::BlockObserver RenderReport::observerFor (const juce::AudioProcessor& processor)
{
    return [this, &processor] (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                               int numFrames) { addBlock (processor.getSampleRate(), input, output, numFrames); };
}

double RenderReport::overallOutputCorrelation() const noexcept
{
    double sumLeftSquared = 0.0, sumRightSquared = 0.0, sumCross = 0.0;

    for (const auto& window : outputWindows)
    {
        sumLeftSquared += window.sumLeftSquared;
        sumRightSquared += window.sumRightSquared;
        sumCross += window.sumCross;
    }

    // The whole render by the summary's own formula, without a silence floor.
    const auto energy = std::sqrt (sumLeftSquared * sumRightSquared);
    return energy > 0.0 ? sumCross / energy : 0.0;
}

//==============================================================================
juce::Image RenderReport::draw (const RenderSummary& summary, const juce::String& title) const
{
    juce::Image page (juce::Image::RGB, pageWidth, pageHeight, true);
    juce::Graphics g (page);
    fillPage (g, page.getBounds());

    const auto seconds = summary.sampleRate > 0.0 ? (double) summary.frames / summary.sampleRate : 0.0;

    // Heading.
    drawHeading (g, "Skellvane", "render report");
    drawText (g, title, { 560.0f, 16.0f, 1006.0f, 32.0f }, 24.0f, juce::Justification::centredRight);
    drawText (
        g,
        juce::String (seconds, 2) + " s of stereo at " + juce::String (juce::roundToInt (summary.sampleRate)) + " Hz",
        { 560.0f, 48.0f, 1006.0f, 28.0f }, 20.0f, juce::Justification::centredRight, juce::Colour (mutedTextColour));

    // The two goniometers, on one scale so their sizes compare.
    const auto fullScale = std::max ({ typicalExcursion (inputPoints), typicalExcursion (outputPoints), 1.0e-4f });
    const struct
    {
        const char* name;
        const std::vector<ScopePoint>* points;
        const RenderStatistics* statistics;
        const LoudnessFigures* loudness;
        float left;
    } scopes[] = { { "INPUT", &inputPoints, &summary.input, &summary.inputLoudness, 30.0f },
                   { "OUTPUT", &outputPoints, &summary.output, &summary.outputLoudness, 447.0f } };

    for (const auto& scope : scopes)
    {
        auto inside = drawPanel (g, { scope.left, 96.0f, 405.0f, 470.0f }, scope.name);
        auto captions = inside.removeFromBottom (92.0f);
        drawGoniometer (g, inside.reduced (14.0f, 0.0f), *scope.points, fullScale);

        const auto correlation = scope.statistics->correlation();
        drawText (g, "correlation " + juce::String (correlation, 3) + "   " + monoClassFor (correlation).word,
                  captions.removeFromTop (24.0f), 19.0f, juce::Justification::centred);
        drawText (g,
                  "side/mid " + decibelText (scope.statistics->sideToMidDb()) + "   peak " +
                      peakText (scope.statistics->peak()),
                  captions.removeFromTop (22.0f), 17.0f, juce::Justification::centred, juce::Colour (mutedTextColour));
        drawText (g, loudnessText (*scope.loudness), captions.removeFromTop (22.0f), 17.0f,
                  juce::Justification::centred, juce::Colour (mutedTextColour));

        if (const auto warning = overText (*scope.loudness); warning.isNotEmpty())
            drawText (g, warning, captions.removeFromTop (22.0f), 17.0f, juce::Justification::centred,
                      juce::Colour (monoClassFor (-1.0).colour));
    }

    if (summary.matchedGainDb.has_value())
        drawText (g,
                  "loudness matched: the output file is scaled by " + decibelText (*summary.matchedGainDb) +
                      " to the input's loudness",
                  { 560.0f, 72.0f, 1006.0f, 22.0f }, 17.0f, juce::Justification::centredRight,
                  juce::Colour (mutedTextColour));

    const juce::Rectangle<float> spectrumPanel { 864.0f, 96.0f, 706.0f, 470.0f };
    const auto spectrumArea = drawPanel (g, spectrumPanel, "SIDE SIGNAL BEFORE AND AFTER");
    const auto keyArea = spectrumPanel.reduced (16.0f, 10.0f).withHeight (30.0f);
    drawBandChart (g, spectrumArea.withTrimmedTop (8.0f).withTrimmedRight (8.0f), keyArea, *this);

    const auto correlationArea = drawPanel (g, { 30.0f, 582.0f, 1090.0f, 390.0f }, "OUTPUT CORRELATION OVER TIME");
    drawCorrelationChart (g, correlationArea.withTrimmedTop (6.0f), *this, seconds);

    auto settingsArea = drawPanel (g, { 1136.0f, 582.0f, 434.0f, 390.0f }, "SETTINGS");
    drawSettings (g, settingsArea.removeFromTop (27.0f * (float) summary.settings.size()).withTrimmedTop (4.0f),
                  summary.settings);

    g.setFont (font (17.0f));
    g.setColour (juce::Colour (mutedTextColour));
    g.drawFittedText ("In the goniometers mono stands upright, a wider image spreads sideways and "
                      "sound that cancels in mono lies flat along S.",
                      settingsArea.withTrimmedTop (14.0f).toNearestInt(), juce::Justification::topLeft, 3, 1.0f);

    return page;
}

juce::String RenderReport::writePng (const juce::File& file, const RenderSummary& summary,
                                     const juce::String& title) const
{
    const auto page = draw (summary, title);
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk())
        return "cannot write report '" + file.getFullPathName() + "'";

    if (! juce::PNGImageFormat().writeImageToStream (page, stream))
        return "writing report '" + file.getFullPathName() + "' failed";

    stream.flush();
    return stream.getStatus().wasOk() ? juce::String() : "writing report '" + file.getFullPathName() + "' failed";
}
