// skellvane-figures OUTDIR BENCHMARK_JSON CORPUS_MANIFEST: draws the manual's pictures
// from the real plug-in (its window, and curves measured through its processor or taken
// from its engine) and writes the measured numbers the manual quotes into
// OUTDIR/figures.cmake, with the CPU cost taken from the benchmark program's JSON output
// and the figures about music from the corpus scripts/music-corpus made.

#include "DemoClip.h"
#include "Measure.h"
#include "MusicCorpus.h"
#include "OfflineRenderer.h"
#include "RenderReport.h"

#include "editor/CorvalenAudioProcessorEditor.h"
#include "engine/WideningEngine.h"
#include "style/MonoReadoutPalette.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <stdexcept>

namespace
{
using namespace ReportStyle;
using Curve = std::vector<juce::Point<double>>;

constexpr int figureWidth = 1200;
constexpr int figureHeight = 680;

//==============================================================================
// The numbers the manual quotes, by placeholder name.
class Numbers
{
public:
    void set (const juce::String& key, const juce::String& value, const juce::String& meaning)
    {
        entries[key] = { value, meaning };
    }

    // A signed decibel value under the key, and its size without a sign under KEY_ABS,
    // for sentences such as "takes 0.7 dB off".
    void setDb (const juce::String& key, double db, const juce::String& meaning, int decimals = 1)
    {
        const auto rounded = decimals > 0 ? juce::String (db, decimals) : juce::String (juce::roundToInt (db));
        // No "-0.0": a value that rounds to zero is written without a sign.
        const auto isZero = rounded.removeCharacters ("-0.").isEmpty();
        set (key, isZero ? rounded.removeCharacters ("-") : (db > 0.0 ? "+" : "") + rounded, meaning);
        set (key + "_ABS", rounded.removeCharacters ("-"), meaning + ", without its sign");
    }

    juce::String valueOf (const juce::String& key) const
    {
        const auto found = entries.find (key);
        return found != entries.end() ? found->second.first : juce::String();
    }

    // One CMake set() per figure, with what it is as a comment: tools/figures/FillManual.cmake
    // includes the file and fills the manual's @NAME@ placeholders from it.
    juce::String cmakeScript() const
    {
        juce::String text = "# Every figure the manual quotes, measured by skellvane-figures.\n";

        for (const auto& [key, entry] : entries)
        {
            const auto quoted = entry.first.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("$", "\\$");
            text << "set(" << key << " \"" << quoted << "\") # " << entry.second << "\n";
        }

        return text;
    }

private:
    std::map<juce::String, std::pair<juce::String, juce::String>> entries;
};

// Full colour; scripts/docs turns the window pictures into palette PNGs afterwards.
bool writePng (const juce::Image& image, const juce::File& file)
{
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

juce::String percentText (double value)
{
    return juce::String (juce::roundToInt (value)) + "%";
}

juce::String hertzText (double hz)
{
    return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + "k" : juce::String (juce::roundToInt (hz));
}

juce::String toneText (double hz)
{
    return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + " kHz" : juce::String (juce::roundToInt (hz)) + " Hz";
}

juce::String dbTickText (double db)
{
    const auto rounded = juce::roundToInt (db);
    return (rounded > 0 ? "+" : "") + juce::String (rounded);
}

// Tenths of a decibel, signed, and a plain 0.
juce::String decibelTickText (double db)
{
    const auto tenths = juce::roundToInt (db * 10.0);
    return tenths == 0 ? juce::String ("0") : (tenths > 0 ? "+" : "") + juce::String (tenths / 10.0, 1);
}

std::vector<double> ticksEvery (double start, double end, double step)
{
    std::vector<double> ticks;

    for (auto tick = std::ceil (start / step) * step; tick <= end + 1.0e-9; tick += step)
        ticks.push_back (tick);

    return ticks;
}

// A figure page: heading, one panel, and the plot area inside it for a chart.
juce::Rectangle<float> figurePage (juce::Graphics& g, const juce::String& title, const juce::String& subtitle,
                                   const juce::String& panelTitle)
{
    fillPage (g, { 0, 0, figureWidth, figureHeight });
    drawHeading (g, title, subtitle);
    const auto inside = drawPanel (g, { 24.0f, 90.0f, figureWidth - 48.0f, figureHeight - 114.0f }, panelTitle);
    return inside.withTrimmedLeft (96.0f).withTrimmedBottom (56.0f).withTrimmedRight (12.0f).withTrimmedTop (8.0f);
}

void drawCurveWithDots (juce::Graphics& g, const Chart& chart, const Curve& curve, juce::Colour colour,
                        bool dashed = false)
{
    chart.drawCurve (g, curve, colour, 2.6f, dashed);
    g.setColour (colour);

    for (const auto& point : curve)
        if (point.y >= chart.y.start && point.y <= chart.y.end)
            g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (chart.pointFor (point.x, point.y)));
}

// A setting as the plug-in itself writes it, e.g. "100 Hz" as "100.2 Hz".
juce::String shownText (const juce::String& parameterId, const juce::String& valueText)
{
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    OfflineRenderer::applySetting (processor, parameterId, valueText);

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ranged->getParameterID() == parameterId)
            return ranged->getCurrentValueAsText();

    return valueText;
}

//==============================================================================
// The plug-in window as a host shows it, after two seconds of the demo clip so the
// lamps and the read-out show music.
juce::Image windowSnapshot (const juce::AudioBuffer<float>& clip, const juce::String& macroText, bool rainbow)
{
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    OfflineRenderer::applySetting (processor, "corvalen", macroText);
    OfflineRenderer::applySetting (processor, "rainbow", rainbow ? "on" : "off");
    processor.setPlayConfigDetails (2, 2, DemoClip::sampleRate, Measure::blockSize);
    processor.prepareToPlay (DemoClip::sampleRate, Measure::blockSize);

    // The window opens the eye at the macro it finds, so it is made after the settings.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<CorvalenAudioProcessorEditor*> (editor.get());

    juce::AudioBuffer<float> block (2, Measure::blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start + Measure::blockSize <= (int) (2.0 * DemoClip::sampleRate); start += Measure::blockSize)
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, clip, channel, start, Measure::blockSize);

        processor.processBlock (block, midi);
    }

    if (window != nullptr)
        window->advanceFrameClock();

    auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    editor.reset();
    processor.releaseResources();
    return image;
}

// The eye and the lamps of three windows side by side: how the eye opens with the macro.
juce::Image eyeFigure (const std::vector<std::pair<juce::String, juce::Image>>& windows)
{
    const juce::Rectangle<int> crop { 62, 116, 300, 230 };
    constexpr int gap = 22, margin = 24, captionHeight = 40;
    const auto width = margin * 2 + (int) windows.size() * crop.getWidth() + ((int) windows.size() - 1) * gap;
    juce::Image image (juce::Image::RGB, width, crop.getHeight() + captionHeight + margin * 2, true);
    juce::Graphics g (image);
    fillPage (g, image.getBounds());

    auto x = margin;

    for (const auto& [caption, window] : windows)
    {
        const juce::Rectangle<int> frame (x, margin, crop.getWidth(), crop.getHeight());
        g.setOpacity (1.0f);
        g.drawImage (window, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight(), crop.getX(), crop.getY(),
                     crop.getWidth(), crop.getHeight());
        g.setColour (juce::Colour (panelEdgeColour));
        g.drawRoundedRectangle (frame.toFloat().expanded (1.5f), 4.0f, 2.0f);
        drawText (g, caption, frame.toFloat().translated (0.0f, (float) crop.getHeight() + 6.0f).withHeight (30.0f),
                  24.0f, juce::Justification::centred);
        x += crop.getWidth() + gap;
    }

    return image;
}

//==============================================================================
struct BandTone
{
    double hz;
    const char* name;
};

constexpr BandTone bandTones[] = {
    { 50.0, "below 120 Hz" }, { 200.0, "120-350 Hz" },    { 850.0, "350 Hz-2 kHz" },
    { 4000.0, "2-8 kHz" },    { 12000.0, "above 8 kHz" },
};

juce::Image sideGainFigure (Numbers& numbers)
{
    std::vector<Curve> curves (std::size (bandTones));
    auto lowest = 0.0, highest = 0.0, lowestBass = 0.0;
    auto lowestBassAt = 0;

    for (int macro = 0; macro <= 100; macro += 5)
        for (size_t band = 0; band < std::size (bandTones); ++band)
        {
            const auto db = Measure::sideGainDb ({ { "corvalen", juce::String (macro) } }, bandTones[band].hz);
            curves[band].push_back ({ (double) macro, db });
            lowest = std::min (lowest, db);
            highest = std::max (highest, db);

            if (band == 0 && (macro == 0 || db < lowestBass))
            {
                lowestBass = db;
                lowestBassAt = macro;
            }

            if (macro == 25 || macro == 50 || macro == 75 || macro == 100)
                numbers.setDb ("SIDE_B" + juce::String (band) + "_M" + juce::String (macro), db,
                               "side gain, dB, of a " + juce::String (bandTones[band].hz, 0) + " Hz side tone (" +
                                   bandTones[band].name + ") at BRENMOR " + juce::String (macro) + "%");
        }

    numbers.setDb ("SIDE_B0_LOWEST", lowestBass, "lowest side gain, dB, of a 50 Hz side tone over BRENMOR (5% steps)");
    numbers.set ("SIDE_B0_LOWEST_AT", percentText (lowestBassAt), "BRENMOR at which the 50 Hz side tone is lowest");

    const auto bottom = std::floor ((lowest - 2.0) / 5.0) * 5.0, top = std::ceil ((highest + 2.0) / 5.0) * 5.0;
    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto plot = figurePage (g, "Side gain per band", "against BRENMOR, measured through the plug-in",
                                  "SIDE TONE IN EACH BAND UNDER A CENTRED TONE, WIDTH 100%");
    const Chart chart (plot, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 10.0), percentText },
                       { bottom, top, false, "side gain (dB)", ticksEvery (bottom, top, 5.0), dbTickText });
    chart.drawFrame (g);
    chart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t band = 0; band < curves.size(); ++band)
    {
        const auto colour = juce::Colour (seriesColours[band]);
        drawCurveWithDots (g, chart, curves[band], colour);
        legend.push_back (
            { juce::String (bandTones[band].name) + " (" + toneText (bandTones[band].hz) + " tone)", colour });
    }

    chart.drawLegend (g, legend, false, true);
    return image;
}

//==============================================================================
struct MonoBelowCase
{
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
    std::vector<double> frequencies { 30.0, 60.0 };

    for (int i = 0; i <= 46; ++i)
        frequencies.push_back (std::round (10.0 * std::pow (200.0, i / 46.0)));

    std::sort (frequencies.begin(), frequencies.end());
    frequencies.erase (std::unique (frequencies.begin(), frequencies.end()), frequencies.end());
    frequencies.erase (std::remove (frequencies.begin(), frequencies.end(), Measure::centreToneHz), frequencies.end());
    return frequencies;
}

juce::Image monoBelowFigure (Numbers& numbers)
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
                       { -42.0, 6.0, false, "side gain (dB)", ticksEvery (-42.0, 6.0, 6.0), dbTickText });
    chart.drawFrame (g);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t i = 0; i < std::size (monoBelowCases); ++i)
    {
        const auto& c = monoBelowCases[i];
        const Measure::Settings settings { { "corvalen", c.macroText }, { "mono_below", c.monoBelowText } };

        const auto shown = shownText ("mono_below", c.monoBelowText);

        Curve curve;

        for (auto hz : frequencies)
        {
            const auto db = Measure::sideGainDb (settings, hz);
            curve.push_back ({ hz, db });

            if (juce::exactlyEqual (hz, 30.0) || juce::exactlyEqual (hz, 60.0))
                numbers.setDb (juce::String (c.key) + "_AT_" + juce::String ((int) hz), db,
                               "side gain, dB, at " + juce::String ((int) hz) + " Hz with MONO BELOW " + shown +
                                   " and BRENMOR " + c.macroText + "%");
        }

        const auto cornerHz = shown.getDoubleValue();

        if (cornerHz > 0.0)
            numbers.setDb (juce::String (c.key) + "_AT_CORNER", Measure::sideGainDb (settings, std::round (cornerHz)),
                           "side gain, dB, at the corner of MONO BELOW " + shown);

        numbers.set (juce::String (c.key) + "_TEXT", shown, "how the window writes this MONO BELOW setting");

        const auto colour = juce::Colour (seriesColours[i]);
        const auto isOriginal = cornerHz <= 0.0;
        drawCurveWithDots (g, chart, curve, colour, isOriginal);
        legend.push_back ({ isOriginal ? "ORIGINAL, BRENMOR 50%" : "MONO BELOW " + shown, colour });
    }

    // The slope well below the highest corner, where the two stages have their full effect.
    const Measure::Settings highestCorner { { "corvalen", "0" }, { "mono_below", "500 Hz" } };
    numbers.set (
        "MB_SLOPE",
        juce::String (Measure::sideGainDb (highestCorner, 60.0) - Measure::sideGainDb (highestCorner, 30.0), 1),
        "side roll-off, dB per octave, between 30 and 60 Hz with MONO BELOW 500 Hz");

    chart.drawCurve (g, { { 10.0, 0.0 }, { 2000.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    chart.drawLegend (g, legend, true, true);
    return image;
}

//==============================================================================
// Two side-by-side chart panels under one heading.
std::pair<juce::Rectangle<float>, juce::Rectangle<float>> twoPanelPage (juce::Graphics& g, const juce::String& title,
                                                                        const juce::String& subtitle,
                                                                        const juce::String& leftTitle,
                                                                        const juce::String& rightTitle)
{
    fillPage (g, { 0, 0, figureWidth, figureHeight });
    drawHeading (g, title, subtitle);
    const auto halfWidth = (figureWidth - 48.0f - 16.0f) * 0.5f;
    const auto panelFor = [&] (float left, const juce::String& panelTitle)
    {
        const auto inside = drawPanel (g, { left, 90.0f, halfWidth, figureHeight - 114.0f }, panelTitle);
        return inside.withTrimmedLeft (96.0f).withTrimmedBottom (56.0f).withTrimmedRight (10.0f).withTrimmedTop (8.0f);
    };
    return { panelFor (24.0f, leftTitle), panelFor (24.0f + halfWidth + 16.0f, rightTitle) };
}

// The glue's gain reduction and the saturation's level change, from the engine's own
// curves, at four macro settings.
juce::Image outputStageFigure (Numbers& numbers)
{
    constexpr double macros[] = { 25.0, 50.0, 75.0, 100.0 };
    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto [gluePanel, saturationPanel] =
        twoPanelPage (g, "Glue and saturation", "the output stage at four BRENMOR settings, GLUE 100%",
                      "GLUE: GAIN REDUCTION", "SATURATION: LEVEL CHANGE");

    const Chart glue (gluePanel,
                      { -30.0, 6.0, false, "output level, envelope (dBFS)", ticksEvery (-30.0, 6.0, 6.0), dbTickText },
                      { -1.0, 0.1, false, "gain (dB)", ticksEvery (-1.0, 0.0, 0.2), decibelTickText });
    const Chart saturation (saturationPanel,
                            { -36.0, 6.0, false, "sample level (dBFS)", ticksEvery (-36.0, 6.0, 6.0), dbTickText },
                            { -0.3, 0.3, false, "level change (dB)", ticksEvery (-0.3, 0.3, 0.1), decibelTickText });
    glue.drawFrame (g);
    saturation.drawFrame (g);
    glue.drawCurve (g, { { -30.0, 0.0 }, { 6.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    saturation.drawCurve (g, { { -36.0, 0.0 }, { 6.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t i = 0; i < std::size (macros); ++i)
    {
        const auto shape = WideningEngine::macroShape ((float) (macros[i] / 100.0));
        Curve glueCurve, saturationCurve;

        for (int step = 0; step <= 360; ++step)
        {
            const auto levelDb = -36.0 + step * 0.125;
            const auto linear = (float) juce::Decibels::decibelsToGain (levelDb);
            glueCurve.push_back (
                { levelDb, juce::Decibels::gainToDecibels ((double) WideningEngine::glueGain (linear, shape, 1.0f)) });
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
    const auto glueDbAt = [&] (double levelDb, float shape)
    {
        return juce::Decibels::gainToDecibels (
            (double) WideningEngine::glueGain ((float) juce::Decibels::decibelsToGain (levelDb), shape, 1.0f));
    };
    const auto saturationDbAt = [&] (double levelDb)
    {
        const auto linear = (float) juce::Decibels::decibelsToGain (levelDb);
        return juce::Decibels::gainToDecibels (
            (double) (WideningEngine::saturate (linear, 0.055f * fullShape) / linear));
    };

    numbers.setDb ("GLUE_AT_0DBFS", glueDbAt (0.0, fullShape), "glue gain, dB, at a 0 dBFS envelope, BRENMOR 100%", 2);
    numbers.setDb ("GLUE_MOST", glueDbAt (6.0, fullShape), "the glue's largest gain change, dB, BRENMOR 100%", 2);
    numbers.setDb ("GLUE_AT_0DBFS_M50", glueDbAt (0.0, WideningEngine::macroShape (0.5f)),
                   "glue gain, dB, at a 0 dBFS envelope, BRENMOR 50%", 2);
    numbers.setDb ("GLUE_AT_M12DBFS", glueDbAt (-12.0, fullShape), "glue gain, dB, at a -12 dBFS envelope", 2);
    numbers.setDb ("SAT_AT_M20DBFS", saturationDbAt (-20.0),
                   "saturation level change, dB, of a -20 dBFS sample, BRENMOR 100%", 2);
    numbers.setDb ("SAT_AT_0DBFS", saturationDbAt (0.0), "saturation level change, dB, of a 0 dBFS sample", 2);
    numbers.setDb ("SAT_AT_P6DBFS", saturationDbAt (6.0),
                   "saturation level change, dB, of a +6 dBFS sample, BRENMOR 100%", 2);

    for (auto macro : { 25, 50, 75 })
        numbers.set ("SHAPE_M" + juce::String (macro),
                     juce::String (juce::roundToInt (100.0f * WideningEngine::macroShape ((float) macro / 100.0f))) +
                         "%",
                     "share of the full treatment at BRENMOR " + juce::String (macro) + "%");

    return image;
}

//==============================================================================
std::pair<double, double> rangeOf (const std::vector<Curve>& curves, double margin, double step)
{
    auto lowest = 0.0, highest = 0.0;

    for (const auto& curve : curves)
        for (const auto& point : curve)
        {
            lowest = std::min (lowest, point.y);
            highest = std::max (highest, point.y);
        }

    return { std::floor ((lowest - margin) / step) * step, std::ceil ((highest + margin) / step) * step };
}

// The demo clip's side/mid against BRENMOR, and what happens to its side in each band.
juce::Image demoWidthFigure (Numbers& numbers, const juce::AudioBuffer<float>& clip, Curve& sideToMidChange)
{
    Curve sideToMid, inputLine;
    std::vector<Curve> bandChange (RenderReport::numBands);
    std::array<double, RenderReport::numBands> inputBandPower {};
    auto inputSideToMid = 0.0;
    auto widerFrom = -1;

    for (int macro = 0; macro <= 100; macro += 5)
    {
        RenderReport report;
        RenderStatistics input;
        const auto output = Measure::renderClip ({ { "corvalen", juce::String (macro) } }, clip,
                                                 [&] (const auto& in, const auto& out, int frames)
                                                 {
                                                     report.addBlock (Measure::sampleRate, in, out, frames);
                                                     input.add (in, frames);
                                                 });
        inputSideToMid = input.sideToMidDb();
        inputBandPower = report.sideBandPowerBefore();
        const auto after = report.sideBandPowerAfter();
        sideToMid.push_back ({ (double) macro, output.sideToMidDb() });

        for (size_t band = 0; band < bandChange.size(); ++band)
            bandChange[band].push_back ({ (double) macro, 10.0 * std::log10 (after[band] / inputBandPower[band]) });

        if (widerFrom < 0 && macro > 0 &&
            juce::roundToInt (10.0 * output.sideToMidDb()) > juce::roundToInt (10.0 * inputSideToMid))
            widerFrom = macro;

        if (macro == 25 || macro == 50 || macro == 60 || macro == 75 || macro == 100)
            numbers.setDb ("DEMO_SM_M" + juce::String (macro), output.sideToMidDb(),
                           "side/mid, dB, of the demo clip at BRENMOR " + juce::String (macro) + "%");

        if (macro == 50)
            for (size_t band = 0; band < bandChange.size(); ++band)
                numbers.setDb ("DEMO_B" + juce::String (band) + "_M50", bandChange[band].back().y,
                               "side level change, dB, of the demo clip in band " +
                                   RenderReport::bandName ((int) band) + " at BRENMOR 50%");
    }

    numbers.setDb ("DEMO_SM_IN", inputSideToMid, "side/mid, dB, of the demo clip as it comes in");

    for (const auto& point : sideToMid)
        sideToMidChange.push_back ({ point.x, point.y - inputSideToMid });
    numbers.set ("DEMO_WIDER_FROM", widerFrom < 0 ? juce::String ("never") : percentText (widerFrom),
                 "lowest BRENMOR (in 5% steps) at which the demo clip comes out wider than it went in");

    auto totalSidePower = 0.0;

    for (auto power : inputBandPower)
        totalSidePower += power;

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
    const auto [smLow, smHigh] = std::pair { std::min (smBottom, std::floor (inputSideToMid - 1.0)),
                                             std::max (smTop, std::ceil (inputSideToMid + 1.0)) };
    const Chart whole (left, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 20.0), percentText },
                       { smLow, std::min (smHigh, 0.0), false, "side/mid (dB)",
                         ticksEvery (smLow, std::min (smHigh, 0.0), 1.0), dbTickText });
    const Chart bands (
        right, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 20.0), percentText },
        { bandBottom, bandTop, false, "side level change (dB)", ticksEvery (bandBottom, bandTop, 5.0), dbTickText });
    whole.drawFrame (g);
    bands.drawFrame (g);
    whole.drawCurve (g, { { 0.0, inputSideToMid }, { 100.0, inputSideToMid } }, juce::Colours::white.withAlpha (0.5f),
                     1.2f, true);
    bands.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    drawCurveWithDots (g, whole, sideToMid, juce::Colour (seriesColours[0]));
    whole.drawLegend (
        g, { { "output", juce::Colour (seriesColours[0]) }, { "input", juce::Colours::white.withAlpha (0.5f) } }, false,
        false);

    std::vector<std::pair<juce::String, juce::Colour>> legend;

    for (size_t band = 0; band < bandChange.size(); ++band)
    {
        const auto colour = juce::Colour (seriesColours[band]);
        drawCurveWithDots (g, bands, bandChange[band], colour);
        legend.push_back ({ RenderReport::bandName ((int) band), colour });
    }

    bands.drawLegend (g, legend, false, true);
    return image;
}

//==============================================================================
// Mean squares of the mono fold-down, (L + R) / 2, and of stereo playback, the mean
// of L² and R², over a render.
struct FoldDownLevels
{
    double mono = 0.0, stereo = 0.0;

    void add (const juce::AudioBuffer<float>& buffer, int numFrames)
    {
        for (int i = 0; i < numFrames; ++i)
        {
            const auto left = (double) buffer.getSample (0, i), right = (double) buffer.getSample (1, i);
            mono += 0.25 * (left + right) * (left + right);
            stereo += 0.5 * (left * left + right * right);
        }
    }
};

// The read-out's class boundaries, found by asking it along the whole range: the
// lowest correlation it calls SAFE and the lowest it calls CHECK.
std::pair<double, double> readoutBoundaries()
{
    double lowestSafe = 2.0, lowestCheck = 2.0;

    for (int step = 10000; step >= -10000; --step)
    {
        const auto correlation = step / 10000.0;
        const juce::String word (CorvalenAudioProcessorEditor::monoStatusFor ((float) correlation).word);
        lowestSafe = word == "SAFE" ? correlation : lowestSafe;
        lowestCheck = word == "CHECK" ? correlation : lowestCheck;
    }

    return { lowestSafe, lowestCheck };
}

// What BRENMOR does to a wide mix: how loud stereo playback and the mono fold-down
// get, and the correlation the read-out shows.
juce::Image phaseRiskFigure (Numbers& numbers, const juce::AudioBuffer<float>& clip)
{
    // The demo clip made wide: its side raised by this factor.
    constexpr float sideBoost = 2.0f;
    juce::AudioBuffer<float> wide (2, clip.getNumSamples());

    for (int i = 0; i < clip.getNumSamples(); ++i)
    {
        const auto mid = 0.5f * (clip.getSample (0, i) + clip.getSample (1, i));
        const auto side = 0.5f * (clip.getSample (0, i) - clip.getSample (1, i)) * sideBoost;
        wide.setSample (0, i, mid + side);
        wide.setSample (1, i, mid - side);
    }

    Curve stereoChange, monoChange, correlation;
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
            numbers.setDb ("WIDE_GAP_AFTER", 10.0 * std::log10 (after.mono / after.stereo),
                           "mono fold-down level against stereo level, dB, of the wide mix at BRENMOR 100%");
        }
    }

    numbers.setDb ("WIDE_SIDE_BOOST", juce::Decibels::gainToDecibels ((double) sideBoost),
                   "how far the wide mix's side is raised above the demo clip's, dB");
    numbers.set ("WIDE_IN_CORRELATION", juce::String (inputStatistics.correlation(), 2),
                 "correlation of the wide mix as it comes in");
    numbers.setDb ("WIDE_GAP_BEFORE", 10.0 * std::log10 (before.mono / before.stereo),
                   "mono fold-down level against stereo level, dB, of the wide mix as it comes in");

    // For two channels of equal level, the fold-down keeps (1 + correlation) / 2 of the
    // stereo power: what each reading of the read-out says about mono.
    const auto [lowestSafe, lowestCheck] = readoutBoundaries();
    const auto gapAt = [] (double r) { return 10.0 * std::log10 ((1.0 + r) / 2.0); };
    numbers.setDb ("GAP_AT_SAFE", gapAt (lowestSafe),
                   "mono fold-down against stereo, dB, at the lowest SAFE correlation");
    numbers.setDb ("GAP_AT_CHECK", gapAt (lowestCheck), "mono fold-down against stereo, dB, at correlation 0");
    numbers.setDb ("GAP_AT_WIDE_M100", gapAt (correlation.back().y),
                   "mono fold-down against stereo, dB, at the wide mix's correlation at BRENMOR 100%");

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto [left, right] =
        twoPanelPage (g, "A wide mix against BRENMOR",
                      "the demo clip with its side raised " + numbers.valueOf ("WIDE_SIDE_BOOST_ABS") + " dB",
                      "LEVEL CHANGE: STEREO AND MONO FOLD-DOWN", "OUTPUT CORRELATION AND THE READ-OUT");
    const auto [levelBottom, levelTop] = rangeOf ({ stereoChange, monoChange }, 0.5, 1.0);
    const Chart levels (
        left, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 20.0), percentText },
        { levelBottom, levelTop, false, "level change (dB)", ticksEvery (levelBottom, levelTop, 1.0), dbTickText });
    const Chart correlations (right, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 20.0), percentText },
                              { -0.5, 1.0, false, "correlation", ticksEvery (-0.5, 1.0, 0.25),
                                [] (double v) { return juce::String (v, 2); } });
    levels.drawFrame (g);
    correlations.drawFrame (g);
    correlations.fillVerticalBand (g, lowestSafe, 1.0, juce::Colour (MonoReadoutPalette::safeColour).withAlpha (0.2f));
    correlations.fillVerticalBand (g, lowestCheck, lowestSafe,
                                   juce::Colour (MonoReadoutPalette::checkColour).withAlpha (0.2f));
    correlations.fillVerticalBand (g, -0.5, lowestCheck,
                                   juce::Colour (MonoReadoutPalette::phaseRiskColour).withAlpha (0.2f));
    levels.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    drawCurveWithDots (g, levels, stereoChange, juce::Colour (seriesColours[0]));
    drawCurveWithDots (g, levels, monoChange, juce::Colour (seriesColours[1]));
    drawCurveWithDots (g, correlations, correlation, juce::Colour (seriesColours[0]));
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

//==============================================================================
// Where MONO BELOW leaves more bass side than ORIGINAL: a 50 Hz side tone at BRENMOR 100%.
void measureMonoBelowAtFullMacro (Numbers& numbers)
{
    const auto original = Measure::sideGainDb ({ { "corvalen", "100" } }, 50.0);
    numbers.setDb ("FULL_ORIG_AT_50", original,
                   "side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW ORIGINAL");

    for (const auto* corner : { "50 Hz", "100 Hz" })
    {
        const auto key = "FULL_MB" + juce::String (juce::String (corner).getIntValue()) + "_AT_50";
        numbers.setDb (key, Measure::sideGainDb ({ { "corvalen", "100" }, { "mono_below", corner } }, 50.0),
                       "side gain, dB, of a 50 Hz side tone, BRENMOR 100%, MONO BELOW " +
                           shownText ("mono_below", corner));
    }

    // The lowest corner, in 10 Hz steps, that takes the 50 Hz side further down than ORIGINAL does.
    for (int hz = 20; hz <= 500; hz += 10)
    {
        const auto corner = juce::String (hz) + " Hz";

        if (Measure::sideGainDb ({ { "corvalen", "100" }, { "mono_below", corner } }, 50.0) < original)
        {
            numbers.set (
                "FULL_MB_BEATS_ORIG", shownText ("mono_below", corner),
                "lowest MONO BELOW corner (10 Hz steps) that leaves less 50 Hz side than ORIGINAL at BRENMOR 100%");
            return;
        }
    }

    numbers.set ("FULL_MB_BEATS_ORIG", "none",
                 "no MONO BELOW corner leaves less 50 Hz side than ORIGINAL at BRENMOR 100%");
}

//==============================================================================
// What a host asks: the latency, and whether the treatment holds at every common rate.
void measureRatesAndLatency (Numbers& numbers)
{
    constexpr double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    const Measure::Settings full { { "corvalen", "100" } };
    auto lowestTreble = 1.0e9, highestTreble = -1.0e9, lowestBass = 1.0e9, highestBass = -1.0e9;

    for (auto rate : rates)
    {
        const auto key = "RATE_" + juce::String ((int) rate);
        const auto treble = Measure::sideGainDb (full, 4000.0, rate), bass = Measure::sideGainDb (full, 50.0, rate);
        numbers.setDb (key + "_B3", treble,
                       "side gain, dB, of a 4 kHz side tone at BRENMOR 100% at " + juce::String (rate, 0) + " Hz");
        numbers.setDb (key + "_B0", bass,
                       "side gain, dB, of a 50 Hz side tone at BRENMOR 100% at " + juce::String (rate, 0) + " Hz");
        lowestTreble = std::min (lowestTreble, treble);
        highestTreble = std::max (highestTreble, treble);
        lowestBass = std::min (lowestBass, bass);
        highestBass = std::max (highestBass, bass);
    }

    numbers.set ("RATE_SPREAD_B3", juce::String (highestTreble - lowestTreble, 1),
                 "spread of the 4 kHz side gain at BRENMOR 100% over the measured rates, dB");
    numbers.set ("RATE_SPREAD_B0", juce::String (highestBass - lowestBass, 1),
                 "spread of the 50 Hz side gain at BRENMOR 100% over the measured rates, dB");

    // A centred click through the full treatment: where its peak comes out.
    const auto clickAt = (int) Measure::sampleRate / 2;
    juce::AudioBuffer<float> click (2, (int) Measure::sampleRate);
    click.clear();
    click.setSample (0, clickAt, 0.5f);
    click.setSample (1, clickAt, 0.5f);
    auto frame = 0, peakFrame = 0;
    auto peak = 0.0f;
    Measure::renderClip (full, click,
                         [&] (const auto&, const auto& out, int frames)
                         {
                             for (int i = 0; i < frames; ++i, ++frame)
                                 if (const auto mid = std::abs (out.getSample (0, i) + out.getSample (1, i));
                                     mid > peak)
                                 {
                                     peak = mid;
                                     peakFrame = frame;
                                 }
                         });
    numbers.set ("CLICK_DELAY", juce::String (peakFrame - clickAt),
                 "frames between a centred click and its peak at the output, BRENMOR 100%");

    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    processor.setPlayConfigDetails (2, 2, Measure::sampleRate, Measure::blockSize);
    processor.prepareToPlay (Measure::sampleRate, Measure::blockSize);
    numbers.set ("LATENCY_REPORTED", juce::String (processor.getLatencySamples()),
                 "latency the plug-in reports to its host, frames");
    processor.releaseResources();
}

//==============================================================================
// The CPU cost of one instance, from a Google Benchmark JSON file of the benchmark
// program: its time per stereo frame, as a share of one core at 44.1 and 48 kHz.
void recordCpuCost (Numbers& numbers, const juce::File& benchmarkJson)
{
    const auto json = juce::JSON::parse (benchmarkJson);
    const auto* benchmarks = json["benchmarks"].getArray();

    if (benchmarks == nullptr)
        throw std::runtime_error ("no benchmarks in " + benchmarkJson.getFullPathName().toStdString());

    for (const auto& benchmark : *benchmarks)
    {
        if (! benchmark.hasProperty ("time_per_frame"))
            continue;

        const auto secondsPerFrame = (double) benchmark["time_per_frame"];

        for (auto rate : { 44100, 48000 })
            numbers.set ("CPU_" + juce::String (rate / 1000) + "K",
                         juce::String (100.0 * secondsPerFrame * rate, 2) + "%",
                         "share of one core that one instance takes at " + juce::String (rate) + " Hz");

        numbers.set ("CPU_NS_PER_FRAME", juce::String (secondsPerFrame * 1.0e9, 1),
                     "benchmark: processBlock time per stereo frame, ns");
        numbers.set ("CPU_MACHINE",
                     juce::SystemStats::getCpuModel().trim() + ", " + juce::String (juce::SystemStats::getNumCpus()) +
                         " cores",
                     "the machine the benchmark ran on");
        return;
    }

    throw std::runtime_error ("no time_per_frame counter in " + benchmarkJson.getFullPathName().toStdString());
}

//==============================================================================
juce::String wholeNumber (double value)
{
    return juce::String (juce::roundToInt (value));
}

juce::RangedAudioParameter& parameterWithId (juce::AudioProcessor& processor, const juce::String& parameterId)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ranged->getParameterID() == parameterId)
            return *ranged;

    throw std::runtime_error ("no parameter " + parameterId.toStdString());
}

// What the window and the parameters themselves say: sizes, thresholds, ranges and
// defaults, read from the product rather than written down twice.
void recordFacts (Numbers& numbers)
{
    numbers.set ("WINDOW_WIDTH", juce::String (CorvalenAudioProcessorEditor::windowWidth), "window width, pixels");
    numbers.set ("WINDOW_HEIGHT", juce::String (CorvalenAudioProcessorEditor::windowHeight), "window height, pixels");

    juce::StringArray thresholds;

    for (auto threshold : LevelLampMeter::lampThresholdsDb)
        thresholds.add (wholeNumber (threshold));

    numbers.set ("LAMP_THRESHOLDS", thresholds.joinIntoString (", "), "input levels, dBFS, at which the lamps light");
    numbers.set ("LAMP_LOWEST", thresholds[0], "input level, dBFS, of the leftmost lamp");
    numbers.set ("LAMP_HIGHEST", thresholds[thresholds.size() - 1], "input level, dBFS, of the rightmost lamp");

    juce::StringArray limeThresholds;

    for (size_t lamp = 0; lamp < LevelLampMeter::lampThresholdsDb.size(); ++lamp)
        if (LevelLampMeter::lampColours[lamp] == LevelLampMeter::lime)
            limeThresholds.add (wholeNumber (LevelLampMeter::lampThresholdsDb[lamp]));

    numbers.set ("LAMP_LIME_COUNT", juce::String (limeThresholds.size()), "how many lamps have lime glass");
    numbers.set ("LAMP_LIME_THRESHOLDS", limeThresholds.joinIntoString (" and "),
                 "input levels, dBFS, at which the lime lamps light");
    numbers.set ("LAMP_HOLD_MS", wholeNumber (LevelLampMeter::holdTimeSeconds * 1000.0f),
                 "how long the lamps hold a peak, ms");
    numbers.set ("LAMP_FALL", wholeNumber (LevelLampMeter::fallDbPerSecond),
                 "how fast the lamps' level falls, dB per second");
    numbers.set ("VERSION", JucePlugin_VersionString, "the plug-in's version");

    const auto [lowestSafe, lowestCheck] = readoutBoundaries();

    numbers.set ("READOUT_SAFE", juce::String (lowestSafe, 2), "lowest correlation the read-out calls SAFE");
    numbers.set ("READOUT_CHECK", juce::String (lowestCheck, 0), "lowest correlation the read-out calls CHECK");

    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto key = "P_" + ranged->getParameterID().toUpperCase();
        const auto label = ranged->getLabel();
        const auto withLabel = [&] (float normalised)
        {
            const auto text = ranged->getText (normalised, 64);
            return text.endsWith (label) ? text : text + label;
        };

        auto range = withLabel (0.0f) + " to " + withLabel (1.0f);

        if (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr)
            range = withLabel (0.0f) + " / " + withLabel (1.0f);
        else if (ranged->getParameterID() == "mono_below")
            range = withLabel (0.0f) + ", " + withLabel (ranged->convertTo0to1 (1.0f)) + " to " + withLabel (1.0f);

        numbers.set (key + "_RANGE", range, "range of " + ranged->getName (64));
        numbers.set (key + "_DEFAULT", withLabel (ranged->getDefaultValue()), "default of " + ranged->getName (64));
    }

    auto& macro = parameterWithId (processor, "corvalen");
    auto& width = parameterWithId (processor, "width");
    auto& monoBelow = parameterWithId (processor, "mono_below");
    numbers.set ("MACRO_DEFAULT", wholeNumber (macro.convertFrom0to1 (macro.getDefaultValue())) + "%",
                 "BRENMOR's default");
    numbers.set ("KNOB_DEFAULT", wholeNumber (width.convertFrom0to1 (width.getDefaultValue())) + "%",
                 "the knobs' default");
    numbers.set ("MB_LOWEST", wholeNumber (monoBelow.getText (monoBelow.convertTo0to1 (1.0f), 64).getDoubleValue()),
                 "lowest MONO BELOW corner, Hz");
    numbers.set ("MB_HIGHEST", wholeNumber (monoBelow.getText (1.0f, 64).getDoubleValue()),
                 "highest MONO BELOW corner, Hz");

    // Where the glue begins: the lowest envelope level that it turns down at all.
    for (int step = -4000; step <= 1000; ++step)
        if (WideningEngine::glueGain ((float) juce::Decibels::decibelsToGain (step / 100.0), 1.0f, 1.0f) < 1.0f)
        {
            numbers.setDb ("GLUE_THRESHOLD", std::floor (step / 10.0) / 10.0,
                           "envelope level, dBFS, where the glue begins");
            break;
        }

    const auto edges = RenderReport::bandEdgesHz;
    numbers.set ("EDGE_1", wholeNumber (edges[0]), "first side band edge, Hz");
    numbers.set ("EDGE_2", wholeNumber (edges[1]), "second side band edge, Hz");
    numbers.set ("EDGE_3", wholeNumber (edges[2] / 1000.0), "third side band edge, kHz");
    numbers.set ("EDGE_4", wholeNumber (edges[3] / 1000.0), "fourth side band edge, kHz");

    numbers.set ("REPORT_WIDTH", juce::String (RenderReport::pageWidth), "report width, pixels");
    numbers.set ("REPORT_HEIGHT", juce::String (RenderReport::pageHeight), "report height, pixels");
    numbers.set ("REPORT_WINDOW_MS", wholeNumber (RenderReport::windowSeconds * 1000.0), "correlation window, ms");
    numbers.set ("REPORT_FFT_SIZE", juce::String (RenderReport::spectrumSize), "points of the report's transforms");
    numbers.set ("DEMO_SECONDS", wholeNumber (DemoClip::lengthSeconds), "length of the demo clip, s");
    numbers.set ("DEMO_RATE", wholeNumber (DemoClip::sampleRate), "sample rate of the demo clip, Hz");

    numbers.setDb ("CENTRE_TONE_DBFS", juce::Decibels::gainToDecibels (Measure::centreToneAmplitude),
                   "peak level of the centred tone in the measurements, dBFS", 0);
    numbers.set (
        "SIDE_TONE_BELOW",
        wholeNumber (juce::Decibels::gainToDecibels (Measure::centreToneAmplitude / Measure::sideToneAmplitude)),
        "how far the side tone lies below the centred tone, dB");
}

//==============================================================================
// The manual's figures about music, measured on the corpus of real mixes.

// One colour for each of many curves, spread round the hue circle.
juce::Colour curveColour (size_t index, size_t count)
{
    return juce::Colour::fromHSV ((float) index / (float) count, 0.55f, 0.95f, 1.0f);
}

// The lowest and highest of a value over the corpus.
struct Spread
{
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();

    void add (double value)
    {
        lowest = std::min (lowest, value);
        highest = std::max (highest, value);
    }
};

void setSpreadDb (Numbers& numbers, const juce::String& key, const Spread& spread, const juce::String& meaning)
{
    numbers.setDb (key + "_LOW", spread.lowest, "lowest " + meaning + " over the corpus");
    numbers.setDb (key + "_HIGH", spread.highest, "highest " + meaning + " over the corpus");
}

void setSpreadPercent (Numbers& numbers, const juce::String& key, const Spread& spread, const juce::String& meaning,
                       int decimals = 0)
{
    const auto text = [decimals] (double share)
    { return decimals > 0 ? juce::String (100.0 * share, decimals) + "%" : percentText (100.0 * share); };
    numbers.set (key + "_LOW", text (spread.lowest), "lowest " + meaning + " over the corpus");
    numbers.set (key + "_HIGH", text (spread.highest), "highest " + meaning + " over the corpus");
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Which clips the figures were measured on, with their packages and sums: a table
// for the manual and a list beside the figures.
void recordCorpus (Numbers& numbers, const MusicCorpus& corpus, const juce::File& folder)
{
    juce::String table = "| clip | character | from the package | file | SHA-256 |\n|---|---|---|---|---|";
    juce::String list = "# name\tcharacter\tpackage\tfile\tsha256\n";
    auto seconds = 0.0;

    for (const auto& clip : corpus.clips())
    {
        table << "\n| " << clip.name << " | " << clip.character << " | `" << clip.package << "` | `"
              << clip.file.fromLastOccurrenceOf ("/", false, false) << "` | `" << clip.sha256.substring (0, 16)
              << "...` |";
        list << clip.name << "\t" << clip.character << "\t" << clip.package << "\t" << clip.file << "\t" << clip.sha256
             << "\n";
        seconds += clip.audio.getNumSamples() / Measure::sampleRate;
    }

    numbers.set ("CORPUS_TABLE", table, "the corpus clips, their packages and files");
    numbers.set ("CORPUS_COUNT", juce::String ((int) corpus.clips().size()), "clips in the corpus");
    numbers.set ("CORPUS_MINUTES", juce::String (seconds / 60.0, 1), "length of the corpus, minutes");
    numbers.set ("CORPUS_PEAK", juce::String (MusicCorpus::peakDbfs, 0), "sample peak every clip is scaled to, dBFS");

    if (! folder.getChildFile ("corpus.tsv").replaceWithText (list))
        throw std::runtime_error ("cannot write corpus.tsv");
}

// Where it starts to widen and how far: side/mid against BRENMOR, one curve per mix.
juce::Image corpusWidthFigure (Numbers& numbers, const MusicCorpus& corpus,
                               const std::vector<MusicCorpus::Findings>& findings, const Curve& demoChange)
{
    Spread widerFrom, atFull, atHalf, inputSideToMid;
    auto neverWider = 0, narrowerAt75 = 0;
    std::vector<Curve> curves;

    for (const auto& found : findings)
    {
        Curve change;

        for (size_t step = 0; step < found.sideToMidDb.size(); ++step)
            change.push_back (
                { (double) step * MusicCorpus::macroStep, found.sideToMidDb[step] - found.inputSideToMidDb });

        curves.push_back (change);
        inputSideToMid.add (found.inputSideToMidDb);
        atFull.add (change.back().y);
        atHalf.add (change[(size_t) (50 / MusicCorpus::macroStep)].y);
        narrowerAt75 += juce::roundToInt (10.0 * change[(size_t) (75 / MusicCorpus::macroStep)].y) <= 0 ? 1 : 0;

        if (found.widerFrom < 0)
            ++neverWider;
        else
            widerFrom.add (found.widerFrom);
    }

    numbers.set ("CORPUS_WIDER_FROM_LOW", percentText (widerFrom.lowest),
                 "lowest BRENMOR (in 5% steps) at which a corpus clip first comes out wider");
    numbers.set ("CORPUS_WIDER_FROM_HIGH", percentText (widerFrom.highest),
                 "highest BRENMOR (in 5% steps) at which a corpus clip first comes out wider");
    numbers.set ("CORPUS_NEVER_WIDER", juce::String (neverWider), "corpus clips that never come out wider");
    numbers.set ("CORPUS_NOT_WIDER_M75", juce::String (narrowerAt75),
                 "corpus clips no wider than they went in at BRENMOR 75%");
    setSpreadDb (numbers, "CORPUS_WIDEN_M100", atFull, "side/mid change, dB, at BRENMOR 100%");
    setSpreadDb (numbers, "CORPUS_WIDEN_M50", atHalf, "side/mid change, dB, at BRENMOR 50%");
    setSpreadDb (numbers, "CORPUS_SM_IN", inputSideToMid, "side/mid, dB, as the clips come in");

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    auto plot =
        figurePage (g, "Real mixes against BRENMOR",
                    numbers.valueOf ("CORPUS_COUNT") + " clips of the music corpus, measured through the plug-in",
                    "CHANGE OF SIDE/MID");
    const auto keyArea = plot.removeFromRight (210.0f);
    curves.push_back (demoChange);
    const auto [bottom, top] = rangeOf (curves, 0.5, 1.0);
    curves.pop_back();
    const Chart chart (plot.withTrimmedRight (16.0f),
                       { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 20.0), percentText },
                       { bottom, top, false, "side/mid change (dB)", ticksEvery (bottom, top, 1.0), dbTickText });
    chart.drawFrame (g);
    chart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);

    for (size_t i = 0; i < curves.size(); ++i)
    {
        const auto colour = curveColour (i, curves.size());
        chart.drawCurve (g, curves[i], colour, 2.2f);
        drawText (g, corpus.clips()[i].name, keyArea.withTrimmedTop (24.0f * (float) i).withHeight (22.0f), 17.0f,
                  juce::Justification::centredLeft, colour);
    }

    chart.drawCurve (g, demoChange, juce::Colours::white, 2.6f, true);
    drawText (g, "demo clip (dashed)", keyArea.withTrimmedTop (24.0f * (float) curves.size()).withHeight (22.0f), 17.0f,
              juce::Justification::centredLeft, juce::Colours::white);
    return image;
}

// Loudness change and output true peak against BRENMOR, one curve per mix.
juce::Image corpusLoudnessFigure (Numbers& numbers, const MusicCorpus& corpus,
                                  const std::vector<MusicCorpus::Findings>& findings)
{
    std::vector<Curve> loudness, truePeak;
    Spread inputTruePeak;

    for (const auto& found : findings)
    {
        Curve lu, peak;

        for (const auto& detail : found.details)
        {
            lu.push_back ({ (double) detail.macro, detail.loudnessChangeLu });
            peak.push_back ({ (double) detail.macro, detail.truePeakDbtp });
        }

        loudness.push_back (lu);
        truePeak.push_back (peak);
        inputTruePeak.add (found.inputTruePeakDbtp);
    }

    for (auto macro : MusicCorpus::detailMacros)
    {
        if (macro == 0)
            continue;

        Spread change, samplePeak, truePeakOut, truePeakRise;
        auto over = 0, overLimit = 0;
        juce::int64 mostOver = 0;
        juce::String mostOverName;

        for (size_t i = 0; i < findings.size(); ++i)
        {
            const auto& at = findings[i].at (macro);
            change.add (at.loudnessChangeLu);
            samplePeak.add (at.samplePeakDbfs);
            truePeakOut.add (at.truePeakDbtp);
            truePeakRise.add (at.truePeakDbtp - findings[i].inputTruePeakDbtp);
            over += at.samplesOverFullScale > 0 ? 1 : 0;
            overLimit += at.truePeakDbtp > LoudnessFigures::truePeakLimitDbtp ? 1 : 0;

            if (at.samplesOverFullScale > mostOver)
            {
                mostOver = at.samplesOverFullScale;
                mostOverName = corpus.clips()[i].name;
            }
        }

        const auto m = "_M" + juce::String (macro);
        const auto at = " at BRENMOR " + juce::String (macro) + "%";
        setSpreadDb (numbers, "CORPUS_LU" + m, change, "integrated loudness change, LU," + at);
        setSpreadDb (numbers, "CORPUS_TP_RISE" + m, truePeakRise, "true peak rise, dB," + at);
        numbers.setDb ("CORPUS_PEAK" + m + "_HIGH", samplePeak.highest, "highest output sample peak, dBFS," + at);
        numbers.setDb ("CORPUS_TP" + m + "_HIGH", truePeakOut.highest, "highest output true peak, dBTP," + at);
        numbers.set ("CORPUS_OVER" + m, juce::String (over), "corpus clips with samples over 0 dBFS" + at);
        numbers.set ("CORPUS_OVER_LIMIT" + m, juce::String (overLimit), "corpus clips over -1 dBTP" + at);
        numbers.set ("CORPUS_MOST_OVER" + m, juce::String (mostOver), "most samples over 0 dBFS in one clip" + at);
        numbers.set ("CORPUS_MOST_OVER_NAME" + m, mostOverName.isEmpty() ? juce::String ("none") : mostOverName,
                     "the clip with the most samples over 0 dBFS" + at);
    }

    numbers.setDb ("CORPUS_TP_IN_HIGH", inputTruePeak.highest, "highest input true peak of the corpus, dBTP");

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto [left, right] =
        twoPanelPage (g, "Loudness and peaks of real mixes",
                      "every clip scaled to a sample peak of " + numbers.valueOf ("CORPUS_PEAK") + " dBFS going in",
                      "INTEGRATED LOUDNESS CHANGE", "OUTPUT TRUE PEAK");
    const auto [luBottom, luTop] = rangeOf (loudness, 0.2, 0.5);
    const auto [tpBottom, tpTop] = rangeOf (truePeak, 0.5, 1.0);
    const Chart luChart (
        left, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 25.0), percentText },
        { luBottom, luTop, false, "loudness change (LU)", ticksEvery (luBottom, luTop, 0.5), decibelTickText });
    const Chart tpChart (right, { 0.0, 100.0, false, "BRENMOR", ticksEvery (0.0, 100.0, 25.0), percentText },
                         { tpBottom, tpTop, false, "true peak (dBTP)", ticksEvery (tpBottom, tpTop, 1.0), dbTickText });
    luChart.drawFrame (g);
    tpChart.drawFrame (g);
    luChart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    tpChart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colour (MonoReadoutPalette::phaseRiskColour), 1.6f);
    tpChart.drawCurve (g,
                       { { 0.0, LoudnessFigures::truePeakLimitDbtp }, { 100.0, LoudnessFigures::truePeakLimitDbtp } },
                       juce::Colour (MonoReadoutPalette::checkColour), 1.4f, true);

    std::vector<std::pair<juce::String, juce::Colour>> key;

    for (size_t i = 0; i < findings.size(); ++i)
    {
        const auto colour = curveColour (i, findings.size());
        drawCurveWithDots (g, luChart, loudness[i], colour);
        drawCurveWithDots (g, tpChart, truePeak[i], colour);
        key.push_back ({ corpus.clips()[i].name, colour });
    }

    luChart.drawLegend (g, key, false, false);

    tpChart.drawLegend (g,
                        { { "0 dBFS", juce::Colour (MonoReadoutPalette::phaseRiskColour) },
                          { "-1 dBTP", juce::Colour (MonoReadoutPalette::checkColour) } },
                        false, false);
    return image;
}

// The bass band, the read-out's PHASE RISK time, the rainbow on the clips folded to
// mono and the side spectrum the demo clip must match.
void recordCorpusDetails (Numbers& numbers, const MusicCorpus& corpus,
                          const std::vector<MusicCorpus::Findings>& findings, const juce::AudioBuffer<float>& demoClip)
{
    Spread bassHalf, bassFull, riskIn;
    std::array<Spread, MusicCorpus::rainbowMacros.size()> rainbow;
    auto mostRise = -1.0;
    size_t mostRiseClip = 0;
    auto risers = 0;

    for (size_t i = 0; i < findings.size(); ++i)
    {
        const auto& found = findings[i];
        bassHalf.add (found.at (50).bassSideChangeDb);
        bassFull.add (found.at (100).bassSideChangeDb);
        riskIn.add (found.inputPhaseRiskShare);
        const auto rise = found.at (100).phaseRiskShare - found.inputPhaseRiskShare;
        risers += rise > 0.05 ? 1 : 0;

        if (rise > mostRise)
        {
            mostRise = rise;
            mostRiseClip = i;
        }

        for (size_t r = 0; r < rainbow.size(); ++r)
            rainbow[r].add (found.rainbowMonoSideToMidDb[r]);
    }

    setSpreadDb (numbers, "CORPUS_BASS_M50", bassHalf,
                 "side level change, dB, below the first band edge at BRENMOR 50%");
    setSpreadDb (numbers, "CORPUS_BASS_M100", bassFull,
                 "side level change, dB, below the first band edge at BRENMOR 100%");
    setSpreadPercent (numbers, "CORPUS_RISK_IN", riskIn, "share of the time in PHASE RISK as the clips come in");
    numbers.set ("CORPUS_RISK_RISERS", juce::String (risers),
                 "corpus clips whose PHASE RISK time grows by more than 5 points at BRENMOR 100%");
    numbers.set ("CORPUS_RISK_MOST_NAME", corpus.clips()[mostRiseClip].name,
                 "the clip whose PHASE RISK time grows most at BRENMOR 100%");
    numbers.set ("CORPUS_RISK_MOST_IN", percentText (100.0 * findings[mostRiseClip].inputPhaseRiskShare),
                 "its share of the time in PHASE RISK as it comes in");
    numbers.set ("CORPUS_RISK_MOST_OUT", percentText (100.0 * findings[mostRiseClip].at (100).phaseRiskShare),
                 "its share of the time in PHASE RISK at BRENMOR 100%");

    for (size_t r = 0; r < rainbow.size(); ++r)
        setSpreadDb (numbers, "CORPUS_RAINBOW_M" + juce::String (MusicCorpus::rainbowMacros[r]), rainbow[r],
                     "side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR " +
                         juce::String (MusicCorpus::rainbowMacros[r]) + "%");

    // The demo clip's side must sit where real mixes put theirs, band by band.
    const auto demoShares = MusicCorpus::sideBandShares (demoClip);
    std::vector<double> topShares;
    juce::StringArray outside;

    for (size_t band = 0; band < demoShares.size(); ++band)
    {
        Spread shares;

        for (const auto& found : findings)
            shares.add (found.inputSideBandShare[band]);

        const auto key = "CORPUS_SHARE_B" + juce::String ((int) band);
        const auto what = "share of the side energy in band " + RenderReport::bandName ((int) band);
        setSpreadPercent (numbers, key, shares, what, 1);
        numbers.set ("DEMO_SHARE_B" + juce::String ((int) band), juce::String (100.0 * demoShares[band], 1) + "%",
                     "the demo clip's " + what);

        if (demoShares[band] < shares.lowest || demoShares[band] > shares.highest)
            outside.add (RenderReport::bandName ((int) band));
    }

    for (const auto& found : findings)
        topShares.push_back (found.inputSideBandShare[3] + found.inputSideBandShare[4]);

    numbers.set ("CORPUS_TOP_SHARE_MEDIAN", juce::String (100.0 * median (topShares), 1) + "%",
                 "median share of the side energy above the third band edge over the corpus");

    if (! outside.isEmpty())
        throw std::runtime_error ("the demo clip's side lies outside the corpus' range in " +
                                  outside.joinIntoString (", ").toStdString());
}

void measureCorpus (Numbers& numbers, const juce::File& manifest, const juce::File& folder,
                    const juce::AudioBuffer<float>& demoClip, const Curve& demoChange,
                    std::vector<std::pair<juce::String, juce::Image>>& pictures)
{
    auto loaded = MusicCorpus::load (manifest);

    if (auto* error = std::get_if<juce::String> (&loaded))
        throw std::runtime_error (error->toStdString());

    const auto& corpus = std::get<MusicCorpus> (loaded);
    std::vector<MusicCorpus::Findings> findings;

    for (const auto& clip : corpus.clips())
    {
        findings.push_back (MusicCorpus::measure (clip.audio));
        std::cout << "measured " << clip.name << "\n";
    }

    recordCorpus (numbers, corpus, folder);
    recordCorpusDetails (numbers, corpus, findings, demoClip);
    pictures.push_back ({ "corpus-width.png", corpusWidthFigure (numbers, corpus, findings, demoChange) });
    pictures.push_back ({ "corpus-loudness-peaks.png", corpusLoudnessFigure (numbers, corpus, findings) });
}

// Where the phase safety starts to ease the widening off, and how far it goes: from
// the engine's own curve of target gain against the output correlation.
void recordPhaseSafety (Numbers& numbers)
{
    auto from = -1.0, floor = 1.0;

    for (int step = 1000; step >= -1000; --step)
    {
        const auto correlation = step / 1000.0;
        const auto gain = (double) WideningEngine::safetyGainTarget ((float) correlation);

        if (gain < 0.9995 && from < -0.999)
            from = correlation;

        floor = std::min (floor, gain);
    }

    numbers.set ("SAFETY_FROM", (from >= 0.0 ? "+" : "") + juce::String (from, 2),
                 "highest output correlation at which the phase safety turns the widening down");
    numbers.set ("SAFETY_FLOOR", juce::String (floor, 2), "the least the phase safety leaves of the widened side");
    numbers.setDb ("SAFETY_FLOOR_DB", juce::Decibels::gainToDecibels (floor),
                   "the phase safety's largest cut of the widened side, dB");
}

void measureWidthAndRainbow (Numbers& numbers, const juce::AudioBuffer<float>& clip)
{
    for (auto hz : { 100, 120 })
        numbers.setDb ("SIDE_" + juce::String (hz) + "HZ_M100", Measure::sideGainDb ({ { "corvalen", "100" } }, hz),
                       "side gain, dB, of a " + juce::String (hz) + " Hz side tone at BRENMOR 100%");

    numbers.setDb ("WIDTH0_B3_M100", Measure::sideGainDb ({ { "corvalen", "100" }, { "width", "0" } }, 4000.0),
                   "side gain, dB, of a 4 kHz side tone at BRENMOR 100% and WIDTH 0%");
    numbers.setDb ("WIDTH0_B0_M100", Measure::sideGainDb ({ { "corvalen", "100" }, { "width", "0" } }, 50.0),
                   "side gain, dB, of a 50 Hz side tone at BRENMOR 100% and WIDTH 0%");

    // The demo clip folded to mono: no side at all until the rainbow makes some.
    juce::AudioBuffer<float> mono (2, clip.getNumSamples());

    for (int i = 0; i < clip.getNumSamples(); ++i)
    {
        const auto mid = 0.5f * (clip.getSample (0, i) + clip.getSample (1, i));
        mono.setSample (0, i, mid);
        mono.setSample (1, i, mid);
    }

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
        const auto output = Measure::renderClip (c.settings, mono);
        const auto sideToMid = output.sideToMidDb();
        const auto meaning = "side/mid, dB, of the demo clip folded to mono, " + juce::String (c.meaning);

        if (std::isfinite (sideToMid))
            numbers.setDb (juce::String (c.key) + "_SIDE_MID", sideToMid, meaning);
        else
            numbers.set (juce::String (c.key) + "_SIDE_MID", "-inf", meaning);

        numbers.set (juce::String (c.key) + "_CORRELATION", juce::String (output.correlation(), 2),
                     "output correlation of the demo clip folded to mono, " + juce::String (c.meaning));
    }
}

int run (const juce::File& folder, const juce::File& benchmarkJson, const juce::File& corpusManifest)
{
    if (! folder.createDirectory())
    {
        std::cerr << "skellvane-figures: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    Numbers numbers;
    const auto clip = DemoClip::generate();

    const struct
    {
        const char* file;
        const char* macro;
        bool rainbow;
    } windows[] = {
        { "window-brenmor-0.png", "0", false },
        { "window-brenmor-50.png", "50", false },
        { "window-brenmor-100.png", "100", false },
        { "window-rainbow.png", "50", true },
    };

    std::vector<std::pair<juce::String, juce::Image>> eyes;

    for (const auto& window : windows)
    {
        const auto snapshot = windowSnapshot (clip, window.macro, window.rainbow);

        if (! writePng (snapshot, folder.getChildFile (window.file)))
            return 1;

        if (! window.rainbow)
            eyes.push_back ({ "BRENMOR " + juce::String (window.macro) + "%", snapshot });
    }

    if (! writePng (eyeFigure (eyes), folder.getChildFile ("eye-brenmor.png")))
        return 1;

    recordFacts (numbers);
    recordPhaseSafety (numbers);
    measureWidthAndRainbow (numbers, clip);
    measureMonoBelowAtFullMacro (numbers);
    measureRatesAndLatency (numbers);
    recordCpuCost (numbers, benchmarkJson);

    Curve demoChange;
    const auto demoWidth = demoWidthFigure (numbers, clip, demoChange);
    std::vector<std::pair<juce::String, juce::Image>> corpusPictures;
    measureCorpus (numbers, corpusManifest, folder, clip, demoChange, corpusPictures);

    for (const auto& [file, picture] : corpusPictures)
        if (! writePng (picture, folder.getChildFile (file)))
            return 1;

    if (! writePng (sideGainFigure (numbers), folder.getChildFile ("side-gain-by-band.png")) ||
        ! writePng (demoWidth, folder.getChildFile ("demo-width.png")) ||
        ! writePng (phaseRiskFigure (numbers, clip), folder.getChildFile ("wide-mix-mono.png")) ||
        ! writePng (monoBelowFigure (numbers), folder.getChildFile ("mono-below.png")) ||
        ! writePng (outputStageFigure (numbers), folder.getChildFile ("glue-and-saturation.png")))
        return 1;

    if (! folder.getChildFile ("figures.cmake").replaceWithText (numbers.cmakeScript()))
    {
        std::cerr << "skellvane-figures: cannot write figures.cmake\n";
        return 1;
    }

    std::cout << "wrote figures.cmake\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc != 4)
    {
        std::cerr << "usage: skellvane-figures OUTDIR BENCHMARK_JSON CORPUS_MANIFEST\n";
        return 2;
    }

    try
    {
        const auto here = juce::File::getCurrentWorkingDirectory();
        return run (here.getChildFile (juce::String::fromUTF8 (argv[1])),
                    here.getChildFile (juce::String::fromUTF8 (argv[2])),
                    here.getChildFile (juce::String::fromUTF8 (argv[3])));
    }
    catch (const std::exception& error)
    {
        std::cerr << "skellvane-figures: " << error.what() << "\n";
        return 1;
    }
}
