/*
 * Draws charts of how the controls change the signal and records in Numbers the values that go
 * with them, each under a key with a description. Two kinds of source feed them: tones and clips
 * sent through Measure with settings given as text, and direct calls to WideningEngine for the
 * output stage and the phase safety. In the sweeps over BRENMOR, one loop fills the curves and
 * records the selected values, so a recorded number and its plotted point come from the same
 * measurement. The figure functions return their image; the others only record.
 */
#include "ControlCurves.h"

#include "Chart.h"
#include "Measure.h"
#include "RenderReport.h"
#include "ReportStyle.h"
#include "TextFormat.h"

#include "engine/WideningEngine.h"
#include "style/MonoReadoutPalette.h"

#include <cmath>

namespace
{
using namespace FigurePage;
using namespace ReportStyle;
using namespace TextFormat;

struct BandTone
{
    double hz;
    const char* name;
};

// One tone lies inside each band, for example 850 Hz in 350 Hz-2 kHz. The position in this array
// is the band number in keys such as SIDE_B0_M50 and picks the curve's colour, so reordering the
// entries changes what existing keys mean.
constexpr BandTone bandTones[] = {
    { 50.0, "below 120 Hz" }, { 200.0, "120-350 Hz" },    { 850.0, "350 Hz-2 kHz" },
    { 4000.0, "2-8 kHz" },    { 12000.0, "above 8 kHz" },
};

struct MonoBelowCase
{
    // The two texts go to the plug-in as parameter settings; key is the prefix under which the
    // case's numbers are stored, as in MB50_AT_30.
    const char* monoBelowText;
    const char* macroText;
    const char* key;
};

constexpr MonoBelowCase monoBelowCases[] = {
    { "20 Hz", "0", "MB20" },   { "50 Hz", "0", "MB50" },   { "100 Hz", "0", "MB100" },
    { "200 Hz", "0", "MB200" }, { "500 Hz", "0", "MB500" }, { "original", "50", "ORIG50" },
};

// Whole-Hz tones from 10 Hz to 2 kHz, evenly spaced on a logarithmic scale, plus the
// frequencies the manual quotes.
std::vector<double> sweepFrequencies()
{
    // These two are put in by hand because the logarithmic steps miss them: their neighbours are
    // 28 and 32 Hz, and 56 and 63 Hz.
    std::vector<double> frequencies { 30.0, 60.0 };

    // 47 points over a ratio of 200, each about 12 % above the last: i = 0 gives 10 Hz, i = 23
    // gives 141 Hz and i = 46 gives 2000 Hz.
    for (int i = 0; i <= 46; ++i)
        frequencies.push_back (std::round (10.0 * std::pow (200.0, i / 46.0)));

    std::sort (frequencies.begin(), frequencies.end());
    // unique drops only equal neighbours, so the sort has to come first. The curves also need the
    // rising order, as their points are added in the order of this list.
    frequencies.erase (std::unique (frequencies.begin(), frequencies.end()), frequencies.end());
    // Leaves out the frequency of the centred tone, where the side tone under test would have the
    // same pitch as the tone it is played with.
    frequencies.erase (std::remove (frequencies.begin(), frequencies.end(), Measure::centreToneHz), frequencies.end());
    return frequencies;
}

// Mean squares of the mono fold-down, (L + R) / 2, and of stereo playback, the mean
// of L² and R², over a render.
struct FoldDownLevels
{
    // These are running sums, not divided by the number of frames. Only ratios of them are used,
    // so the two sides of a ratio must cover the same number of frames.
    double mono = 0.0, stereo = 0.0;

    void add (const juce::AudioBuffer<float>& buffer, int numFrames)
    {
        for (int i = 0; i < numFrames; ++i)
        {
            const auto left = (double) buffer.getSample (0, i), right = (double) buffer.getSample (1, i);
            // The factor 0.25 is the square of the half in (L + R) / 2. With L = R = 1 both sums
            // grow by 1; with L = 1 and R = -1 mono gains nothing and stereo gains 1, which is the
            // loss that the fold-down figures show.
            mono += 0.25 * (left + right) * (left + right);
            stereo += 0.5 * (left * left + right * right);
        }
    }
};
} // namespace

// Measures all five tones at 21 settings of BRENMOR, 105 measurements in all, and keeps the
// extremes along the way so that the axis can be fitted once the loops are done.
juce::Image ControlCurves::sideGainFigure (Numbers& numbers)
{
    std::vector<Curve> curves (std::size (bandTones));
    // Starting the two extremes at 0 keeps the 0 dB line inside the axis even if all the gains lie
    // on one side of it.
    auto lowest = 0.0, highest = 0.0, lowestBass = 0.0;
    auto lowestBassAt = 0;

    for (int macro = 0; macro <= 100; macro += 5)
        for (size_t band = 0; band < std::size (bandTones); ++band)
        {
            const auto db = Measure::sideGainDb ({ { "corvalen", juce::String (macro) } }, bandTones[band].hz);
            curves[band].push_back ({ (double) macro, db });
            lowest = std::min (lowest, db);
            highest = std::max (highest, db);

            // The first setting always replaces the starting 0.0, so the minimum is a measured
            // value even when all the bass gains are positive. The strict comparison keeps the
            // smaller BRENMOR when two settings tie.
            if (band == 0 && (macro == 0 || db < lowestBass))
            {
                lowestBass = db;
                lowestBassAt = macro;
            }

            // Four of the 21 settings are recorded for each tone, under keys such as SIDE_B2_M75
            // for the 850 Hz tone at 75%.
            if (macro == 25 || macro == 50 || macro == 75 || macro == 100)
                numbers.setDb ("SIDE_B" + juce::String (band) + "_M" + juce::String (macro), db,
                               "side gain, dB, of a " + juce::String (bandTones[band].hz, 0) + " Hz side tone (" +
                                   bandTones[band].name + ") at BRENMOR " + juce::String (macro) + "%");
        }

    numbers.setDb ("SIDE_B0_LOWEST", lowestBass, "lowest side gain, dB, of a 50 Hz side tone over BRENMOR (5% steps)");
    numbers.set ("SIDE_B0_LOWEST_AT", percentText (lowestBassAt), "BRENMOR at which the 50 Hz side tone is lowest");

    // Leaves at least 2 dB of room and rounds outwards to a multiple of 5, so the ticks fall on
    // both ends. A lowest gain of -13.2 dB gives -15.2 / 5 = -3.04, rounded down to -4, so -20; a
    // highest of 1.5 dB gives 5.
    const auto bottom = std::floor ((lowest - 2.0) / 5.0) * 5.0, top = std::ceil ((highest + 2.0) / 5.0) * 5.0;
    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto plot = figurePage (g, "Side gain per band", "against BRENMOR, measured through the plug-in",
                                  "SIDE TONE IN EACH BAND UNDER A CENTRED TONE, WIDTH 100%");
    const Chart chart (plot, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 10.0), percentText },
                       { bottom, top, false, "side gain (dB)", Chart::ticksEvery (bottom, top, 5.0), dbTickText });
    chart.drawFrame (g);
    // Marks unchanged side level. It is drawn before the curves so that they lie on top of it.
    chart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t band = 0; band < curves.size(); ++band)
    {
        // Needs at least as many series colours as there are bands; the index is not checked.
        const auto colour = juce::Colour (seriesColours[band]);
        chart.drawCurveWithDots (g, curves[band], colour);
        legend.push_back (
            { juce::String (bandTones[band].name) + " (" + toneText (bandTones[band].hz) + " tone)", colour });
    }

    chart.drawLegend (g, legend, false, true);
    return image;
}

// Runs each case over the same list of frequencies. The values for 30 and 60 Hz are taken from the
// sweep itself, while the corner and the slope are measured separately, since the corner need not
// be one of the sweep's points.
juce::Image ControlCurves::monoBelowFigure (Numbers& numbers)
{
    const auto frequencies = sweepFrequencies();
    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto plot = figurePage (g, "MONO BELOW", "what it does to the side signal, measured through the plug-in",
                                  "SIDE GAIN AGAINST FREQUENCY: BRENMOR 0% FOR THE CORNERS, 50% FOR ORIGINAL");
    const Chart chart (plot,
                       Chart::Axis::logarithmicFrom (
                           10.0, 2000.0, "frequency (Hz)",
                           { 10.0, 20.0, 30.0, 50.0, 100.0, 200.0, 300.0, 500.0, 1000.0, 2000.0 }, hertzText),
                       { -42.0, 6.0, false, "side gain (dB)", Chart::ticksEvery (-42.0, 6.0, 6.0), dbTickText });
    chart.drawFrame (g);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t i = 0; i < std::size (monoBelowCases); ++i)
    {
        const auto& c = monoBelowCases[i];
        const Measure::Settings settings { { "corvalen", c.macroText }, { "mono_below", c.monoBelowText } };

        // The plug-in's own wording of the setting, which may differ from the text sent to it.
        // Descriptions, legend and the corner below all use it, so they agree with what a user
        // reads.
        const auto shown = Measure::shownText ("mono_below", c.monoBelowText);

        Curve curve;

        for (auto hz : frequencies)
        {
            const auto db = Measure::sideGainDb (settings, hz);
            curve.push_back ({ hz, db });

            // Exact comparison works here because the list holds whole numbers and contains 30 and
            // 60 as literals.
            if (juce::exactlyEqual (hz, 30.0) || juce::exactlyEqual (hz, 60.0))
                numbers.setDb (juce::String (c.key) + "_AT_" + juce::String ((int) hz), db,
                               "side gain, dB, at " + juce::String ((int) hz) + " Hz with MONO BELOW " + shown +
                                   " and BRENMOR " + c.macroText + "%");
        }

        // Reads the number at the start of the shown text. A text that begins with a word gives 0,
        // and that is how the ORIGINAL case is told apart below: it gets no corner measurement and
        // its own legend entry. The corner's text therefore has to start with its figure in Hz.
        const auto cornerHz = shown.getDoubleValue();

        // The corner is rounded to a whole Hz, like the tones of the sweep.
        if (cornerHz > 0.0)
            numbers.setDb (juce::String (c.key) + "_AT_CORNER", Measure::sideGainDb (settings, std::round (cornerHz)),
                           "side gain, dB, at the corner of MONO BELOW " + shown);

        numbers.set (juce::String (c.key) + "_TEXT", shown, "how the window writes this MONO BELOW setting");

        const auto colour = juce::Colour (seriesColours[i]);
        const auto isOriginal = cornerHz <= 0.0;
        chart.drawCurveWithDots (g, curve, colour, isOriginal);
        legend.push_back ({ isOriginal ? "ORIGINAL, BRENMOR 50%" : "MONO BELOW " + shown, colour });
    }

    // The slope well below the highest corner, where the two stages have their full effect.
    const Measure::Settings highestCorner { { "corvalen", "0" }, { "mono_below", "500 Hz" } };
    // 30 to 60 Hz is exactly one octave, so the plain difference is already in dB per octave.
    // Gains of -30 dB at 60 Hz and -50 dB at 30 Hz would give 20.0; the result is positive when
    // the lower tone is cut more.
    numbers.set (
        "MB_SLOPE",
        juce::String (Measure::sideGainDb (highestCorner, 60.0) - Measure::sideGainDb (highestCorner, 30.0), 1),
        "side roll-off, dB per octave, between 30 and 60 Hz with MONO BELOW 500 Hz");

    chart.drawCurve (g, { { 10.0, 0.0 }, { 2000.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    chart.drawLegend (g, legend, true, true);
    return image;
}

// Evaluates the engine's glue and saturation functions directly, level by level, without rendering
// audio. The curves are therefore static: the glue chart takes the envelope level as given and
// shows nothing of how it follows a signal.
juce::Image ControlCurves::outputStageFigure (Numbers& numbers)
{
    constexpr double macros[] = { 25.0, 50.0, 75.0, 100.0 };
    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto [gluePanel, saturationPanel] =
        twoPanelPage (g, "Glue and saturation", "the output stage at four BRENMOR settings, GLUE 100%",
                      "GLUE: GAIN REDUCTION", "SATURATION: LEVEL CHANGE");

    const Chart glue (
        gluePanel,
        { -30.0, 6.0, false, "output level, envelope (dBFS)", Chart::ticksEvery (-30.0, 6.0, 6.0), dbTickText },
        { -1.0, 0.1, false, "gain (dB)", Chart::ticksEvery (-1.0, 0.0, 0.2), decibelTickText });
    const Chart saturation (
        saturationPanel, { -36.0, 6.0, false, "sample level (dBFS)", Chart::ticksEvery (-36.0, 6.0, 6.0), dbTickText },
        { -0.3, 0.3, false, "level change (dB)", Chart::ticksEvery (-0.3, 0.3, 0.1), decibelTickText });
    glue.drawFrame (g);
    saturation.drawFrame (g);
    glue.drawCurve (g, { { -30.0, 0.0 }, { 6.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    saturation.drawCurve (g, { { -36.0, 0.0 }, { 6.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t i = 0; i < std::size (macros); ++i)
    {
        // The macro goes in as a fraction, so 25 becomes 0.25. Glue and saturation both take their
        // strength from the resulting shape and not from the macro itself.
        const auto shape = WideningEngine::macroShape ((float) (macros[i] / 100.0));
        Curve glueCurve, saturationCurve;

        // 360 steps of 0.125 dB run from -36 to +9 dB, which covers the level axes of both charts.
        // The step is exact in binary, so step 288 lands on 0 dB without rounding error.
        for (int step = 0; step <= 360; ++step)
        {
            const auto levelDb = -36.0 + step * 0.125;
            // Stays above zero over the whole range, about 0.016 at -36 dB, so the division by it
            // below is defined.
            const auto linear = (float) juce::Decibels::decibelsToGain (levelDb);
            // The last argument, 1.0f, stands for the GLUE 100% named in the subtitle.
            glueCurve.push_back (
                { levelDb, juce::Decibels::gainToDecibels ((double) WideningEngine::glueGain (linear, shape, 1.0f)) });
            // Output divided by input is the gain for a sample of this level; a ratio of 1 plots
            // as 0 dB. The factor 0.055f appears again in saturationDbAt, and both must change
            // together or the recorded numbers no longer match the curve.
            saturationCurve.push_back (
                { levelDb, juce::Decibels::gainToDecibels (
                               (double) (WideningEngine::saturate (linear, 0.055f * shape) / linear)) });
        }

        const auto colour = juce::Colour (seriesColours[i]);
        glue.drawCurve (g, glueCurve, colour, 2.6f);
        saturation.drawCurve (g, saturationCurve, colour, 2.6f);
        legend.push_back ({ "BRENMOR " + percentText (macros[i]), colour });
    }

    glue.drawLegend (g, legend, false, true);
    saturation.drawLegend (g, legend, true, false);

    const auto fullShape = WideningEngine::macroShape (1.0f);
    // Works out the recorded values at their exact levels, independent of the plotted steps. The
    // shape is a parameter because glue is quoted at BRENMOR 50% as well as at 100%.
    const auto glueDbAt = [&] (double levelDb, float shape)
    {
        return juce::Decibels::gainToDecibels (
            (double) WideningEngine::glueGain ((float) juce::Decibels::decibelsToGain (levelDb), shape, 1.0f));
    };
    // Uses the full shape throughout, so the values it gives hold for BRENMOR 100%.
    const auto saturationDbAt = [&] (double levelDb)
    {
        const auto linear = (float) juce::Decibels::decibelsToGain (levelDb);
        return juce::Decibels::gainToDecibels (
            (double) (WideningEngine::saturate (linear, 0.055f * fullShape) / linear));
    };

    numbers.setDb ("GLUE_AT_0DBFS", glueDbAt (0.0, fullShape), "glue gain, dB, at a 0 dBFS envelope, BRENMOR 100%", 2);
    // Read at +6 dBFS, the right end of the chart's level axis.
    numbers.setDb ("GLUE_MOST", glueDbAt (6.0, fullShape), "the glue's largest gain change, dB, BRENMOR 100%", 2);
    numbers.setDb ("GLUE_AT_0DBFS_M50", glueDbAt (0.0, WideningEngine::macroShape (0.5f)),
                   "glue gain, dB, at a 0 dBFS envelope, BRENMOR 50%", 2);
    numbers.setDb ("GLUE_AT_M12DBFS", glueDbAt (-12.0, fullShape), "glue gain, dB, at a -12 dBFS envelope", 2);
    numbers.setDb ("SAT_AT_M20DBFS", saturationDbAt (-20.0),
                   "saturation level change, dB, of a -20 dBFS sample, BRENMOR 100%", 2);
    numbers.setDb ("SAT_AT_0DBFS", saturationDbAt (0.0), "saturation level change, dB, of a 0 dBFS sample", 2);
    numbers.setDb ("SAT_AT_P6DBFS", saturationDbAt (6.0),
                   "saturation level change, dB, of a +6 dBFS sample, BRENMOR 100%", 2);

    // Rounded to whole percent: a shape of 0.354 is stored as 35%.
    for (auto macro : { 25, 50, 75 })
        numbers.set ("SHAPE_M" + juce::String (macro),
                     juce::String (juce::roundToInt (100.0f * WideningEngine::macroShape ((float) macro / 100.0f))) +
                         "%",
                     "share of the full treatment at BRENMOR " + juce::String (macro) + "%");

    return image;
}

// Renders the whole clip once for each BRENMOR setting and takes the side/mid curve, the change
// per band and the recorded numbers from those 21 renders. The points for sideToMidChange are
// appended without clearing it, so a caller that wants only this sweep passes an empty curve.
juce::Image ControlCurves::demoWidthFigure (Numbers& numbers, const juce::AudioBuffer<float>& clip,
                                            FigurePage::Curve& sideToMidChange)
{
    Curve sideToMid, inputLine;
    std::vector<Curve> bandChange (RenderReport::numBands);
    std::array<double, RenderReport::numBands> inputBandPower {};
    auto inputSideToMid = 0.0;
    // -1 means that no setting has come out wider yet.
    auto widerFrom = -1;

    for (int macro = 0; macro <= 100; macro += 5)
    {
        // Created anew for each setting; kept outside the loop, the report and the input
        // statistics would add up over all renders.
        RenderReport report;
        RenderStatistics input;
        // The callback sees each block before and after the plug-in and feeds the band report and
        // the input statistics, while renderClip's return value describes the output.
        const auto output = Measure::renderClip ({ { "corvalen", juce::String (macro) } }, clip,
                                                 [&] (const auto& in, const auto& out, int frames)
                                                 {
                                                     report.addBlock (Measure::sampleRate, in, out, frames);
                                                     input.add (in, frames);
                                                 });
        // Overwritten at each setting. The same clip goes in every time, so the values left after
        // the loop serve as the input's figures in the shares and the reference line.
        inputSideToMid = input.sideToMidDb();
        inputBandPower = report.sideBandPowerBefore();
        const auto after = report.sideBandPowerAfter();
        sideToMid.push_back ({ (double) macro, output.sideToMidDb() });

        // A ratio of powers, hence 10 times the logarithm: half the power is -3.0 dB. The clip
        // needs some side energy in each band, or the ratio is not finite.
        for (size_t band = 0; band < bandChange.size(); ++band)
            bandChange[band].push_back ({ (double) macro, 10.0 * std::log10 (after[band] / inputBandPower[band]) });

        // Compares in whole tenths of a dB, so a rise too small to show in one decimal does not
        // count. From -6.04 to -6.01 dB both sides round to -60 and nothing happens; -5.94 dB
        // rounds to -59 and counts. The test for a negative widerFrom keeps the first, lowest
        // setting.
        if (widerFrom < 0 && macro > 0 &&
            juce::roundToInt (10.0 * output.sideToMidDb()) > juce::roundToInt (10.0 * inputSideToMid))
            widerFrom = macro;

        if (macro == 25 || macro == 50 || macro == 60 || macro == 75 || macro == 100)
            numbers.setDb ("DEMO_SM_M" + juce::String (macro), output.sideToMidDb(),
                           "side/mid, dB, of the demo clip at BRENMOR " + juce::String (macro) + "%");

        // back() is the point that was added for this same setting a few lines above.
        if (macro == 50)
            for (size_t band = 0; band < bandChange.size(); ++band)
                numbers.setDb ("DEMO_B" + juce::String (band) + "_M50", bandChange[band].back().y,
                               "side level change, dB, of the demo clip in band " +
                                   RenderReport::bandName ((int) band) + " at BRENMOR 50%");
    }

    numbers.setDb ("DEMO_SM_IN", inputSideToMid, "side/mid, dB, of the demo clip as it comes in");

    // Turns the absolute side/mid values into changes against the input, so a point at 0 means
    // that the clip is as wide as it came in.
    for (const auto& point : sideToMid)
        sideToMidChange.push_back ({ point.x, point.y - inputSideToMid });
    numbers.set ("DEMO_WIDER_FROM", widerFrom < 0 ? juce::String ("never") : percentText (widerFrom),
                 "lowest BRENMOR (in 5% steps) at which the demo clip comes out wider than it went in");

    auto totalSidePower = 0.0;

    for (auto power : inputBandPower)
        totalSidePower += power;

    // Bands 0 and 1 lie below the second edge, bands 3 and 4 above the third, so band 2 is what
    // the two shares leave out. The shares refer to the input, before the plug-in has changed
    // anything.
    numbers.set ("DEMO_LOW_SIDE_SHARE",
                 juce::String (100.0 * (inputBandPower[0] + inputBandPower[1]) / totalSidePower, 1) + "%",
                 "share of the demo clip's side energy below the second band edge");
    numbers.set ("DEMO_TOP_SIDE_SHARE",
                 juce::String (100.0 * (inputBandPower[3] + inputBandPower[4]) / totalSidePower, 1) + "%",
                 "share of the demo clip's side energy above the third band edge");

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto [left, right] = twoPanelPage (g, "The demo clip against BRENMOR", "measured through the plug-in",
                                             "SIDE/MID OF THE WHOLE CLIP", "SIDE LEVEL CHANGE PER BAND");
    const auto [smBottom, smTop] = rangeOf ({ sideToMid }, 0.5, 1.0);
    const auto [bandBottom, bandTop] = rangeOf (bandChange, 1.0, 5.0);
    // Widens the range until the input's line fits with at least 1 dB to spare: an input of -7.3
    // dB asks for -9 at the bottom and -6 at the top.
    const auto [smLow, smHigh] = std::pair { std::min (smBottom, std::floor (inputSideToMid - 1.0)),
                                             std::max (smTop, std::ceil (inputSideToMid + 1.0)) };
    // The top of the axis is held at 0 dB, the point where side and mid carry equal power.
    const Chart whole (left, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 20.0), percentText },
                       { smLow, std::min (smHigh, 0.0), false, "side/mid (dB)",
                         Chart::ticksEvery (smLow, std::min (smHigh, 0.0), 1.0), dbTickText });
    const Chart bands (right, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 20.0), percentText },
                       { bandBottom, bandTop, false, "side level change (dB)",
                         Chart::ticksEvery (bandBottom, bandTop, 5.0), dbTickText });
    whole.drawFrame (g);
    bands.drawFrame (g);
    // A level line at the input's side/mid; where the output curve rises above it, the clip has
    // become wider.
    whole.drawCurve (g, { { 0.0, inputSideToMid }, { 100.0, inputSideToMid } }, juce::Colours::white.withAlpha (0.5f),
                     1.2f, true);
    bands.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    whole.drawCurveWithDots (g, sideToMid, juce::Colour (seriesColours[0]));
    whole.drawLegend (
        g, { { "output", juce::Colour (seriesColours[0]) }, { "input", juce::Colours::white.withAlpha (0.5f) } }, false,
        false);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t band = 0; band < bandChange.size(); ++band)
    {
        const auto colour = juce::Colour (seriesColours[band]);
        bands.drawCurveWithDots (g, bandChange[band], colour);
        legend.push_back ({ RenderReport::bandName ((int) band), colour });
    }

    bands.drawLegend (g, legend, false, true);
    return image;
}

// Builds a wide version of the clip, renders it at each BRENMOR setting and follows its stereo
// level, its mono fold-down level and its correlation. The last setting, 100%, also supplies the
// WIDE_M100 numbers and the gap after processing.
juce::Image ControlCurves::phaseRiskFigure (Numbers& numbers, const juce::AudioBuffer<float>& clip)
{
    // The demo clip made wide: its side raised by this factor.
    constexpr float sideBoost = 2.0f;
    juce::AudioBuffer<float> wide (2, clip.getNumSamples());

    for (int i = 0; i < clip.getNumSamples(); ++i)
    {
        // Splits each frame into mid and side, doubles the side and joins them again. L = 0.8 and
        // R = 0.4 give mid 0.6 and side 0.2, raised to 0.4, so the new frame is 1.0 and 0.2. The
        // mid is untouched, so the fold-down of the wide mix equals that of the clip.
        const auto mid = 0.5f * (clip.getSample (0, i) + clip.getSample (1, i));
        const auto side = 0.5f * (clip.getSample (0, i) - clip.getSample (1, i)) * sideBoost;
        wide.setSample (0, i, mid + side);
        wide.setSample (1, i, mid - side);
    }

    Curve stereoChange, monoChange, correlation;
    // The input's levels are taken once, straight from the buffer. The changes below divide the
    // sums of a render by these, so the render has to report as many frames as the buffer holds.
    FoldDownLevels before;
    before.add (wide, wide.getNumSamples());
    RenderStatistics inputStatistics;
    inputStatistics.add (wide, wide.getNumSamples());

    for (int macro = 0; macro <= 100; macro += 5)
    {
        FoldDownLevels after;
        const auto output =
            Measure::renderClip ({ { "corvalen", juce::String (macro) } }, wide,
                                 [&] (const auto&, const auto& out, int frames) { after.add (out, frames); });
        stereoChange.push_back ({ (double) macro, 10.0 * std::log10 (after.stereo / before.stereo) });
        monoChange.push_back ({ (double) macro, 10.0 * std::log10 (after.mono / before.mono) });
        // Plotted as it is, not as a change against the input, because the read-out's limits apply
        // to the value itself.
        correlation.push_back ({ (double) macro, output.correlation() });

        if (macro == 100)
        {
            numbers.set ("WIDE_M100_CORRELATION", juce::String (output.correlation(), 3),
                         "output correlation of the wide mix at BRENMOR 100%");
            numbers.setDb ("WIDE_M100_MONO_CHANGE", monoChange.back().y,
                           "level change, dB, of the wide mix's mono fold-down at BRENMOR 100%", 2);
            numbers.setDb ("WIDE_M100_STEREO_CHANGE", stereoChange.back().y,
                           "level change, dB, of the wide mix in stereo at BRENMOR 100%", 2);
            numbers.setDb ("WIDE_M100_STEREO_OVER_MONO", stereoChange.back().y - monoChange.back().y,
                           "how much more the wide mix's stereo level rises than its mono fold-down, dB, BRENMOR 100%");
            // Both sums come from the same render, so the number of frames cancels. The result is
            // 0 dB for identical channels and falls as the side grows.
            numbers.setDb ("WIDE_GAP_AFTER", 10.0 * std::log10 (after.mono / after.stereo),
                           "mono fold-down level against stereo level, dB, of the wide mix at BRENMOR 100%");
        }
    }

    // A factor of 2 is about 6.0 dB.
    numbers.setDb ("WIDE_SIDE_BOOST", juce::Decibels::gainToDecibels ((double) sideBoost),
                   "how far the wide mix's side is raised above the demo clip's, dB");
    numbers.set ("WIDE_IN_CORRELATION", juce::String (inputStatistics.correlation(), 2),
                 "correlation of the wide mix as it comes in");
    numbers.setDb ("WIDE_GAP_BEFORE", 10.0 * std::log10 (before.mono / before.stereo),
                   "mono fold-down level against stereo level, dB, of the wide mix as it comes in");

    // For two channels of equal level, the fold-down keeps (1 + correlation) / 2 of the
    // stereo power: what each reading of the read-out says about mono.
    const auto [lowestSafe, lowestCheck] = Measure::readoutBoundaries();
    // A correlation of 1 gives 0 dB and 0 gives about -3.0 dB. At -1 the fold-down vanishes and
    // the logarithm has no finite value, so r must lie above -1.
    const auto gapAt = [] (double r) { return 10.0 * std::log10 ((1.0 + r) / 2.0); };
    numbers.setDb ("GAP_AT_SAFE", gapAt (lowestSafe),
                   "mono fold-down against stereo, dB, at the lowest SAFE correlation");
    numbers.setDb ("GAP_AT_CHECK", gapAt (lowestCheck), "mono fold-down against stereo, dB, at correlation 0");
    // Derived from the correlation alone, while WIDE_GAP_AFTER is taken from the measured levels.
    // The formula assumes equally loud channels, so the two can differ by as much as the mix
    // departs from that.
    numbers.setDb ("GAP_AT_WIDE_M100", gapAt (correlation.back().y),
                   "mono fold-down against stereo, dB, at the wide mix's correlation at BRENMOR 100%");

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    // The subtitle reads a stored number back, so the setDb call for WIDE_SIDE_BOOST has to run
    // before the page is drawn.
    const auto [left, right] =
        twoPanelPage (g, "A wide mix against BRENMOR",
                      "the demo clip with its side raised " + numbers.valueOf ("WIDE_SIDE_BOOST_ABS") + " dB",
                      "LEVEL CHANGE: STEREO AND MONO FOLD-DOWN", "OUTPUT CORRELATION AND THE READ-OUT");
    const auto [levelBottom, levelTop] = rangeOf ({ stereoChange, monoChange }, 0.5, 1.0);
    const Chart levels (left, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 20.0), percentText },
                        { levelBottom, levelTop, false, "level change (dB)",
                          Chart::ticksEvery (levelBottom, levelTop, 1.0), dbTickText });
    const Chart correlations (right,
                              { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 20.0), percentText },
                              { -0.5, 1.0, false, "correlation", Chart::ticksEvery (-0.5, 1.0, 0.25),
                                [] (double v) { return juce::String (v, 2); } });
    levels.drawFrame (g);
    correlations.drawFrame (g);
    // The three zones share their borders at lowestSafe and lowestCheck and together fill the axis
    // from -0.5 to 1. They are painted before the curve so that it stays visible on top.
    correlations.fillVerticalBand (g, lowestSafe, 1.0, juce::Colour (MonoReadoutPalette::safeColour).withAlpha (0.2f));
    correlations.fillVerticalBand (g, lowestCheck, lowestSafe,
                                   juce::Colour (MonoReadoutPalette::checkColour).withAlpha (0.2f));
    correlations.fillVerticalBand (g, -0.5, lowestCheck,
                                   juce::Colour (MonoReadoutPalette::phaseRiskColour).withAlpha (0.2f));
    levels.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    levels.drawCurveWithDots (g, stereoChange, juce::Colour (seriesColours[0]));
    levels.drawCurveWithDots (g, monoChange, juce::Colour (seriesColours[1]));
    correlations.drawCurveWithDots (g, correlation, juce::Colour (seriesColours[0]));
    levels.drawLegend (
        g, { { "stereo", juce::Colour (seriesColours[0]) }, { "mono fold-down", juce::Colour (seriesColours[1]) } },
        false, false);
    correlations.drawLegend (g,
                             { { "SAFE", juce::Colour (MonoReadoutPalette::safeColour) },
                               { "CHECK", juce::Colour (MonoReadoutPalette::checkColour) },
                               { "PHASE RISK", juce::Colour (MonoReadoutPalette::phaseRiskColour) } },
                             true, false);
    return image;
}

// Compares the corners of MONO BELOW with ORIGINAL on one 50 Hz side tone at full BRENMOR, then
// searches for the lowest corner that cuts this tone more.
void ControlCurves::measureMonoBelowAtFullMacro (Numbers& numbers)
{
    // mono_below is left out of the settings, so this reading rests on the parameter's default,
    // which the label calls ORIGINAL.
    const auto original = Measure::sideGainDb ({ { "corvalen", "100" } }, 50.0);
    numbers.setDb ("FULL_ORIG_AT_50", original,
                   "side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW ORIGINAL");

    for (const auto* corner : { "50 Hz", "100 Hz" })
    {
        // getIntValue takes the number at the start of the text, so "50 Hz" gives the key
        // FULL_MB50_AT_50.
        const auto key = "FULL_MB" + juce::String (juce::String (corner).getIntValue()) + "_AT_50";
        numbers.setDb (key, Measure::sideGainDb ({ { "corvalen", "100" }, { "mono_below", corner } }, 50.0),
                       "side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW " +
                           Measure::shownText ("mono_below", corner));
    }

    // The lowest corner, in 10 Hz steps, that takes the 50 Hz side further down than ORIGINAL does.
    for (int hz = 20; hz <= 500; hz += 10)
    {
        const auto corner = juce::String (hz) + " Hz";

        // The corners rise from 20 Hz and the function returns at the first hit, so the hit is the
        // lowest one. A corner that only equals ORIGINAL does not count.
        if (Measure::sideGainDb ({ { "corvalen", "100" }, { "mono_below", corner } }, 50.0) < original)
        {
            numbers.set (
                "FULL_MB_BEATS_ORIG", Measure::shownText ("mono_below", corner),
                "lowest MONO BELOW corner (10 Hz steps) that leaves less 50 Hz side than ORIGINAL at BRENMOR 100%");
            return;
        }
    }

    // Reached only when none of the 49 corners was enough, so the key is set exactly once on
    // either path.
    numbers.set ("FULL_MB_BEATS_ORIG", "none",
                 "no MONO BELOW corner leaves less 50 Hz side than ORIGINAL at BRENMOR 100%");
}

// Scans the engine's safety gain over the whole range of correlation and records where it starts
// to act and how far down it goes, so the numbers follow the engine's function and not a copy of
// its limits.
void ControlCurves::recordPhaseSafety (Numbers& numbers)
{
    // Both start at values that mean nothing found: -1.0 for a threshold not yet seen and 1.0 for
    // no reduction.
    auto from = -1.0, floor = 1.0;

    // Counts in whole thousandths and divides afterwards, so no rounding error builds up over the
    // 2001 steps. It runs downwards from +1, so the first reduced gain belongs to the highest
    // correlation.
    for (int step = 1000; step >= -1000; --step)
    {
        const auto correlation = step / 1000.0;
        const auto gain = (double) WideningEngine::safetyGainTarget ((float) correlation);

        // The margin below 1 keeps tiny rounding differences from counting as a reduction. The
        // second condition holds only while from is still at its starting value, so later steps do
        // not overwrite the first hit.
        if (gain < 0.9995 && from < -0.999)
            from = correlation;

        floor = std::min (floor, gain);
    }

    // juce::String writes no plus sign, so one is put in front of values from zero up: 0.25
    // becomes +0.25.
    numbers.set ("SAFETY_FROM", (from >= 0.0 ? "+" : "") + juce::String (from, 2),
                 "highest output correlation at which the phase safety turns the widening down");
    numbers.set ("SAFETY_FLOOR", juce::String (floor, 2), "the least the phase safety leaves of the widened side");
    numbers.setDb ("SAFETY_FLOOR_DB", juce::Decibels::gainToDecibels (floor),
                   "the phase safety's largest cut of the widened side, dB");
}

void ControlCurves::measureWidthAndRainbow (Numbers& numbers, const juce::AudioBuffer<float>& clip)
{
    for (auto hz : { 100, 120 })
        numbers.setDb ("SIDE_" + juce::String (hz) + "HZ_M100", Measure::sideGainDb ({ { "corvalen", "100" } }, hz),
                       "side gain, dB, of a " + juce::String (hz) + " Hz side tone at BRENMOR 100%");

    // B3 and B0 in these keys are positions in bandTones, where 4000 Hz is band 3 and 50 Hz is
    // band 0; the frequencies must stay in step with that table.
    numbers.setDb ("WIDTH0_B3_M100", Measure::sideGainDb ({ { "corvalen", "100" }, { "width", "0" } }, 4000.0),
                   "side gain, dB, of a 4 kHz side tone at BRENMOR 100% and WIDTH 0%");
    numbers.setDb ("WIDTH0_B0_M100", Measure::sideGainDb ({ { "corvalen", "100" }, { "width", "0" } }, 50.0),
                   "side gain, dB, of a 50 Hz side tone at BRENMOR 100% and WIDTH 0%");

    // The demo clip folded to mono: no side at all until the rainbow makes some.
    juce::AudioBuffer<float> mono (2, clip.getNumSamples());

    for (int i = 0; i < clip.getNumSamples(); ++i)
    {
        // Both channels receive the same value, so their difference is exactly zero and side
        // energy in the output must have been made by the plug-in.
        const auto mid = 0.5f * (clip.getSample (0, i) + clip.getSample (1, i));
        mono.setSample (0, i, mid);
        mono.setSample (1, i, mid);
    }

    // The first case runs without the rainbow and serves as the comparison for the others; the
    // last one halves the amount at the same BRENMOR as RAINBOW_M50.
    const struct
    {
        const char* key;
        Measure::Settings settings;
        const char* meaning;
    } cases[] = {
        { "MONO_M100", { { "corvalen", "100" } }, "BRENMOR 100%, rainbow off" },
        { "RAINBOW_M0", { { "corvalen", "0" }, { "rainbow", "on" } }, "BRENMOR 0%, rainbow on" },
        { "RAINBOW_M50", { { "corvalen", "50" }, { "rainbow", "on" } }, "BRENMOR 50%, rainbow on" },
        { "RAINBOW_M100", { { "corvalen", "100" }, { "rainbow", "on" } }, "BRENMOR 100%, rainbow on" },
        { "RAINBOW_M50_HALF",
          { { "corvalen", "50" }, { "rainbow", "on" }, { "rainbow_amount", "50" } },
          "BRENMOR 50%, rainbow on, RAINBOW AMOUNT 50%" },
    };

    for (const auto& c : cases)
    {
        // No block callback is passed, because the returned statistics already hold all that is
        // needed here.
        const auto output = Measure::renderClip (c.settings, mono);
        const auto sideToMid = output.sideToMidDb();
        const auto meaning = "side/mid, dB, of the demo clip folded to mono, " + juce::String (c.meaning);

        // With no side energy the logarithm of the ratio is not finite, and the text -inf is
        // stored in place of a number.
        if (std::isfinite (sideToMid))
            numbers.setDb (juce::String (c.key) + "_SIDE_MID", sideToMid, meaning);
        else
            numbers.set (juce::String (c.key) + "_SIDE_MID", "-inf", meaning);

        numbers.set (juce::String (c.key) + "_CORRELATION", juce::String (output.correlation(), 2),
                     "output correlation of the demo clip folded to mono, " + juce::String (c.meaning));
    }
}
