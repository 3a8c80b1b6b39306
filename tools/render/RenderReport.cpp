/*
 * Gathers stereo measurements while a render runs and afterwards draws them on one page, which can
 * be saved as a PNG. addBlock() takes the input and output of a block frame by frame and feeds
 * three collectors: correlation windows, thinned goniometer points and a spectrum of the side
 * signal. The collectors share one frame counter and one sample rate, fixed by the first block, so
 * an object serves a single render. draw() changes none of this; it combines the collected data
 * with the renderer's RenderSummary through the chart helpers in the anonymous namespace. Call it
 * after the last block, since it shows what has been collected so far.
 */
#include "RenderReport.h"

#include "Chart.h"
#include "ReportStyle.h"
#include "TextFormat.h"

#include "editor/CorvalenAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

//==============================================================================
namespace
{
using namespace ReportStyle;
using namespace TextFormat;

constexpr double silentPower = 1.0e-12; // -120 dBFS: a band this quiet is drawn at the floor

double powerToDb (double power)
{
    // Power is a mean square, hence the factor 10: 0.01 gives -20 dB. The clamp keeps log10 away
    // from zero, so digital silence gives -120 and not minus infinity.
    return 10.0 * std::log10 (std::max (power, silentPower));
}

using MonoClass = CorvalenAudioProcessorEditor::MonoStatus;

// The read-out's classes and colours, as the window shows them.
MonoClass monoClassFor (double correlation)
{
    return CorvalenAudioProcessorEditor::monoStatusFor ((float) correlation);
}

// The summary's "NAME = value" settings as two columns.
void drawSettings (juce::Graphics& g, juce::Rectangle<float> area, const juce::StringArray& settings)
{
    // draw() reserves 27 units per setting for this list, so the two numbers must change together.
    constexpr float rowHeight = 27.0f;

    for (const auto& line : settings)
    {
        auto row = area.removeFromTop (rowHeight);
        // The first " = " splits the line, so a value may itself contain one. A line without it
        // appears whole on the left with nothing on the right.
        drawText (g, line.upToFirstOccurrenceOf (" = ", false, false), row, 20.0f, juce::Justification::centredLeft,
                  juce::Colour (mutedTextColour));
        drawText (g, line.fromFirstOccurrenceOf (" = ", false, false), row, 20.0f, juce::Justification::centredRight);
    }
}

std::vector<juce::Point<double>> correlationTrace (const std::vector<RenderReport::CorrelationWindow>& windows)
{
    std::vector<juce::Point<double>> points;
    points.reserve (windows.size());

    // A window is plotted at its centre: one that starts at 0.10 s and lasts 0.05 s lands at 0.125
    // s. A short last window uses its own length.
    for (const auto& window : windows)
        points.push_back ({ window.startSeconds + 0.5 * window.seconds, window.correlation() });

    return points;
}

// Draws from back to front: class bands, frame, input trace, whole-render line, and the output
// trace last so that nothing but the legend can cover it.
void drawCorrelationChart (juce::Graphics& g, juce::Rectangle<float> area, const RenderReport& report,
                           double durationSeconds)
{
    // An empty render would otherwise give a time axis of zero length.
    const auto end = std::max (durationSeconds, 0.1);
    const auto time = Chart::Axis::linear (0.0, end, "time (m:ss)", Chart::timeTicks (end, 12), timeText);

    const auto correlation = Chart::Axis::linear (-1.0, 1.0, "correlation of left and right",
                                                  { -1.0, -0.5, 0.0, 0.25, 0.5, 1.0 }, correlationText);
    const Chart chart (area.withTrimmedLeft (96.0f).withTrimmedBottom (52.0f).withTrimmedRight (126.0f), time,
                       correlation);

    struct Band
    {
        double from, to;
        MonoClass monoClass;
    };

    // The numbers passed to monoClassFor() are samples from inside each band, used to fetch its
    // word and colour. The edges 0.25 and 0 are written out here, so they have to follow the
    // editor's thresholds if those move.
    const Band bands[] = { { 0.25, 1.0, monoClassFor (1.0) },
                           { 0.0, 0.25, monoClassFor (0.1) },
                           { -1.0, 0.0, monoClassFor (-1.0) } };

    // Share of the render's time in each class of the read-out.
    double secondsIn[3] = {}, totalSeconds = 0.0;

    for (const auto& window : report.outputCorrelationWindows())
    {
        // Windows are sorted by the class the read-out gives them, not by the edges above. The
        // words are compared as text because equal strings need not share an address, and they
        // must differ between classes or a window would count twice.
        const auto* word = monoClassFor (window.correlation()).word;

        for (size_t i = 0; i < std::size (bands); ++i)
            if (std::strcmp (word, bands[i].monoClass.word) == 0)
                secondsIn[i] += window.seconds;

        // Time is summed rather than windows counted, so a short last window weighs less. With 1.0
        // s in total and 0.75 s in the first class, that class shows 75.0%.
        totalSeconds += window.seconds;
    }

    for (size_t i = 0; i < std::size (bands); ++i)
    {
        const auto& band = bands[i];
        chart.fillVerticalBand (g, band.from, band.to, juce::Colour (band.monoClass.colour).withAlpha (0.2f));

        const auto colour = juce::Colour (band.monoClass.colour).withMultipliedBrightness (1.25f);
        // y grows downwards, so the band's upper value gives the smaller coordinate.
        const auto top = chart.yFor (band.to), bottom = chart.yFor (band.from);
        const juce::Rectangle<float> key (chart.area.getRight() + 10.0f, top, 118.0f, bottom - top);
        // Without any windows the shares read 0.0% instead of dividing by zero.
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
    chart.drawTrace (g, correlationTrace (report.inputCorrelationWindows()), inputColour.withAlpha (0.7f), 1.6f, true);
    // Two points are enough for the constant line across the full time axis.
    chart.drawCurve (g, { { 0.0, overall }, { time.end, overall } }, overallColour, 1.4f);
    chart.drawTrace (g, correlationTrace (report.outputCorrelationWindows()), juce::Colour (seriesColours[0]), 2.4f,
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
    // These start at the opposite ends of the scale so that the first band replaces them. quietest
    // never rises above 0 dB, even if the bands do.
    auto loudest = -120.0, quietest = 0.0;

    for (int band = 0; band < RenderReport::numBands; ++band)
    {
        loudest = std::max ({ loudest, powerToDb (before[(size_t) band]), powerToDb (after[(size_t) band]) });
        quietest = std::min ({ quietest, powerToDb (before[(size_t) band]), powerToDb (after[(size_t) band]) });
    }

    // Leaves at least 6 dB above the loudest band, then rounds up to a multiple of 10: -23 becomes
    // -17, then -10.
    const auto top = std::ceil ((loudest + 6.0) / 10.0) * 10.0;
    // Rounds down in the same way, spans at least 30 dB where possible and stops at -120: a
    // quietest band of -61 gives -70. If all bands are silent, top is -110 and floor -120, so the
    // axis still has a length.
    const auto floor = std::max (std::min (std::floor ((quietest - 6.0) / 10.0) * 10.0, top - 30.0), -120.0);
    std::vector<double> ticks;

    // Spans over 60 dB get a tick every 20 dB: from -100 to -30 that is -100, -80, -60 and -40,
    // with none at the top. The small tolerance keeps rounding from dropping a tick that falls on
    // the top.
    for (auto tick = floor; tick <= top + 1.0e-9; tick += (top - floor > 60.0 ? 20.0 : 10.0))
        ticks.push_back (tick);

    // The axis counts bands, not hertz, so the bands get equally wide slots whatever their
    // frequency range.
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
        // A bar runs from its level down to the bottom edge. A silent band lies exactly on the
        // floor, because the axis then reaches down to -120, and its bar has no height. The max
        // keeps a height from turning negative.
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

        // The label goes above the taller bar of the pair, which is the one with the smaller y.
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
    // A true peak of zero has no finite decibel value, so it is printed as -inf by hand.
    const auto truePeak = decibelsOf (figures.truePeak);
    return loudness + ", LRA " + juce::String (figures.rangeLu, 1) + " LU, true peak " +
           (std::isfinite (truePeak) ? juce::String (truePeak, 1) : juce::String ("-inf")) + " dBTP";
}

// What the plug-in's output needs to stay under the true-peak limit: the input gain the
// renderer found, or how far under the limit it already stays; "" without a figure.
juce::String headroomText (const RenderSummary& summary)
{
    if (summary.headroomGainDb.has_value())
        return "input " + decibelText (*summary.headroomGainDb);

    // A peak 2.5 dB under the limit reads "2.5 dB to spare". A peak over the limit, or one without
    // a finite level, yields an empty string, and draw() then leaves the row out.
    const auto spare = LoudnessFigures::truePeakLimitDbtp - decibelsOf (summary.pluginOutputTruePeak);
    return std::isfinite (spare) && spare >= 0.0 ? juce::String (spare, 1) + " dB to spare" : juce::String();
}

// What goes over, or "": samples over 0 dBFS first, then a true peak over the limit.
juce::String overText (const LoudnessFigures& figures)
{
    // The time is dereferenced directly, so it must hold a value whenever isOverFullScale() is
    // true. The true-peak case below relies on the same rule.
    if (figures.isOverFullScale())
        return juce::String (figures.samplesOverFullScale) + " samples over 0 dBFS, first at " +
               timeText (*figures.firstOverFullScaleSeconds);

    if (figures.isOverTruePeakLimit())
        return "true peak over " + juce::String (LoudnessFigures::truePeakLimitDbtp, 0) + " dBTP from " +
               timeText (*figures.firstTruePeakOverLimitSeconds);

    return {};
}
} // namespace

//==============================================================================
double RenderReport::CorrelationWindow::correlation() const noexcept
{
    // The sums grow with the window's length, so the floor is multiplied by the frame count: 2400
    // frames need an energy above 2.4e-9. This also covers an empty window and one with a silent
    // channel, where the division would be by zero.
    constexpr double silentMeanSquare = 1.0e-12;
    const auto energy = std::sqrt (sumLeftSquared * sumRightSquared);
    return energy > silentMeanSquare * (double) frames ? sumCross / energy : 0.0;
}

juce::String RenderReport::bandChangeText (double powerBefore, double powerAfter)
{
    // Silence beforehand is handled first because a change from the clamped -120 dB would be
    // meaningless. A side that falls silent still gets a number, measured to that floor: from
    // 1.0e-6 to 0 is -60 dB.
    const auto wasSilent = powerBefore <= silentPower, isSilent = powerAfter <= silentPower;

    if (wasSilent)
        return isSilent ? "silent" : "new";

    // Rounded first, so a change too small to show reads 0.0 dB, not -0.0 or +0.0.
    const auto tenths = std::round (10.0 * (powerToDb (powerAfter) - powerToDb (powerBefore)));
    return decibelText (juce::exactlyEqual (tenths, 0.0) ? 0.0 : tenths / 10.0);
}

juce::String RenderReport::bandName (int band)
{
    // The names repeat the band edges as text, so they must be kept in step with
    // SideBandSpectrum::bandEdgesHz. With fewer names than numBands the remaining entries would be
    // null pointers. Band numbers out of range are clamped to the first or last name.
    const char* names[numBands] = { "below 120 Hz", "120-350 Hz", "350 Hz-2 kHz", "2-8 kHz", "above 8 kHz" };
    return names[juce::jlimit (0, numBands - 1, band)];
}

void RenderReport::addFrameToWindow (std::vector<CorrelationWindow>& windows, float left, float right)
{
    // framesInWindow is shared by the input and output lists, so addBlock() calls this for both
    // before it advances the counter. That way both lists open their windows at the same frame and
    // stay equally long.
    if (framesInWindow == 0)
    {
        CorrelationWindow window;
        // Taken from the running frame count instead of adding up window lengths, so rounding
        // errors don't accumulate. At 48000 Hz the second window starts at frame 2400, which is
        // 0.05 s.
        window.startSeconds = (double) framesSeen / rate;
        windows.push_back (window);
    }

    auto& window = windows.back();
    // Widened before multiplying, since float sums over thousands of squares would lose small
    // contributions.
    const double l = left, r = right;
    window.sumLeftSquared += l * l;
    window.sumRightSquared += r * r;
    window.sumCross += l * r;
    ++window.frames;
}

void RenderReport::keepScopePoint (float inLeft, float inRight, float outLeft, float outRight)
{
    // Entry i of both lists holds frame i * scopeStride. When the lists are full, half the points
    // go and the stride doubles, so memory stays bounded while the points still cover the whole
    // render evenly.
    if (inputPoints.size() >= largestScopePointCount)
    {
        // Keep every other point: the ones at multiples of the doubled stride.
        for (size_t i = 0; 2 * i < inputPoints.size(); ++i)
        {
            // Copying in place works in this direction because the source index 2 * i is never
            // behind i, so no entry is overwritten before it is read.
            inputPoints[i] = inputPoints[2 * i];
            outputPoints[i] = outputPoints[2 * i];
        }

        // Rounds up because index 0 is kept: 65536 points become 32768, and 5 would become 3. The
        // output list takes its size from the already shortened input list, so the order matters.
        inputPoints.resize ((inputPoints.size() + 1) / 2);
        outputPoints.resize (inputPoints.size());
        scopeStride *= 2;

        // The current frame is kept only if it fits the doubled stride. With an even limit it
        // does: frame 65536 at stride 2 becomes entry 32768. An odd limit of 5 would arrive here
        // with frame 5, skip it and wait one frame for frame 6.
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

// Both buffers need at least two channels and numFrames frames. Blocks may have any length,
// because windows and scope points carry on across block borders.
void RenderReport::addBlock (double sampleRate, const juce::AudioBuffer<float>& input,
                             const juce::AudioBuffer<float>& output, int numFrames)
{
    jassert (sampleRate > 0.0 && (rate == 0.0 || rate == sampleRate));

    // A rate of zero marks a report that has not started, so this setup runs once, on the first
    // block.
    if (rate == 0.0)
    {
        rate = sampleRate;
        // 44100 Hz gives 2205 frames. At least one is needed, as the counter below is incremented
        // before the comparison and would never match zero.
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

        // The countdown starts at zero, so the very first frame is kept as point 0.
        if (--framesToNextScopePoint <= 0)
            keepScopePoint (inLeft[i], inRight[i], outLeft[i], outRight[i]);

        spectrum.add (0.5f * (inLeft[i] - inRight[i]), 0.5f * (outLeft[i] - outRight[i]));
        // Advanced only after the windows and the scope have used it as the zero-based index of
        // this frame.
        ++framesSeen;

        if (++framesInWindow == framesPerWindow)
        {
            closeWindows();
            framesInWindow = 0;
        }
    }

    // Nothing tells the report that the render has ended, so the unfinished window gets its length
    // after each block. After 512 frames at 48000 Hz it is about 0.0107 s, and later blocks extend
    // it.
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
    // The observer holds this report and the processor by reference, so both must outlive it. The
    // rate is read on each call, not when the observer is made.
    return [this, &processor] (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                               int numFrames) { addBlock (processor.getSampleRate(), input, output, numFrames); };
}

double RenderReport::overallOutputCorrelation() const noexcept
{
    double sumLeftSquared = 0.0, sumRightSquared = 0.0, sumCross = 0.0;

    // Adding the sums weights windows by their energy, which averaging the correlations would not.
    // Sums of 100, 100, 100 and 1, 1, -1 give 99 / 101, about 0.98, while the mean of +1 and -1
    // would be 0.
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
    const auto fullScale =
        std::max ({ Goniometer::typicalExcursion (inputPoints), Goniometer::typicalExcursion (outputPoints), 1.0e-4f });
    // The table points at the collected points and the summary instead of copying them, which
    // works because it lives no longer than this call.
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
        // Room for four caption lines of 24, 22, 22 and 22 units. The fourth stays blank unless
        // overText() has something to report.
        auto captions = inside.removeFromBottom (92.0f);
        Goniometer::draw (g, inside.reduced (14.0f, 0.0f), *scope.points, fullScale);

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
    // Cut from the whole panel, not from the area drawPanel() returned, so the key sits in the
    // strip at the panel's top.
    const auto keyArea = spectrumPanel.reduced (16.0f, 10.0f).withHeight (30.0f);
    drawBandChart (g, spectrumArea.withTrimmedTop (8.0f).withTrimmedRight (8.0f), keyArea, *this);

    const auto correlationArea = drawPanel (g, { 30.0f, 582.0f, 1090.0f, 390.0f }, "OUTPUT CORRELATION OVER TIME");
    drawCorrelationChart (g, correlationArea.withTrimmedTop (6.0f), *this, seconds);

    auto settingsArea = drawPanel (g, { 1136.0f, 582.0f, 434.0f, 390.0f }, "SETTINGS");
    // A copy, because the headroom row is appended below and the summary is const. That row uses
    // the same " = " separator so that drawSettings() can split it.
    auto settings = summary.settings;

    if (const auto headroom = headroomText (summary); headroom.isNotEmpty())
        settings.add ("HEADROOM TO " + juce::String (LoudnessFigures::truePeakLimitDbtp, 0) + " dBTP = " + headroom);

    // Taking the rows off the top leaves the rest of settingsArea for the note below, which
    // therefore moves down as settings are added.
    drawSettings (g, settingsArea.removeFromTop (27.0f * (float) settings.size()).withTrimmedTop (4.0f), settings);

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
    // FileOutputStream opens an existing file at its end, so without this the new image would be
    // appended to the old one. The page is drawn beforehand.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk())
        return "cannot write report '" + file.getFullPathName() + "'";

    if (! juce::PNGImageFormat().writeImageToStream (page, stream))
        return "writing report '" + file.getFullPathName() + "' failed";

    // Pushes out buffered bytes first, so that an error in the final write shows up in the status
    // checked next.
    stream.flush();
    return stream.getStatus().wasOk() ? juce::String() : "writing report '" + file.getFullPathName() + "' failed";
}
