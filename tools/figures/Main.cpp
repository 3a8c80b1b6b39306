// skellvane-figures OUTDIR: draws the manual's pictures from the real plug-in (its
// window, and curves measured through its processor or taken from its engine) and
// writes the measured numbers the manual quotes into OUTDIR/figures.md.

#include "DemoClip.h"
#include "IndexedPng.h"
#include "Measure.h"
#include "OfflineRenderer.h"
#include "RenderReport.h"

#include "editor/CorvalenAudioProcessorEditor.h"
#include "engine/WideningEngine.h"

#include <cmath>
#include <iostream>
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

    juce::String markdown() const
    {
        juce::String text = "# Measured figures\n\n"
                            "Written by skellvane-figures; scripts/docs fills them into the manual.\n\n"
                            "| key | value | what |\n|---|---|---|\n";

        for (const auto& [key, entry] : entries)
            text << "| " << key << " | " << entry.first << " | " << entry.second << " |\n";

        return text;
    }

private:
    std::map<juce::String, std::pair<juce::String, juce::String>> entries;
};

enum class PngColours
{
    full,
    palette // for the window's painted artwork, which would be a megabyte in full colour
};

bool writePng (const juce::Image& image, const juce::File& file, PngColours colours = PngColours::full)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    const auto written = stream.openedOk() &&
                         (colours == PngColours::palette ? IndexedPng::write (image, stream)
                                                         : juce::PNGImageFormat().writeImageToStream (image, stream));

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
    auto lowest = 0.0, highest = 0.0;

    for (int macro = 0; macro <= 100; macro += 5)
        for (size_t band = 0; band < std::size (bandTones); ++band)
        {
            const auto db = Measure::sideGainDb ({ { "corvalen", juce::String (macro) } }, bandTones[band].hz);
            curves[band].push_back ({ (double) macro, db });
            lowest = std::min (lowest, db);
            highest = std::max (highest, db);

            if (macro == 25 || macro == 50 || macro == 75 || macro == 100)
                numbers.setDb ("SIDE_B" + juce::String (band) + "_M" + juce::String (macro), db,
                               "side gain, dB, of a " + juce::String (bandTones[band].hz, 0) + " Hz side tone (" +
                                   bandTones[band].name + ") at BRENMOR " + juce::String (macro) + "%");
        }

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
// The glue's gain reduction and the saturation's level change, from the engine's own
// curves, at four macro settings.
juce::Image outputStageFigure (Numbers& numbers)
{
    constexpr double macros[] = { 25.0, 50.0, 75.0, 100.0 };
    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    fillPage (g, image.getBounds());
    drawHeading (g, "Glue and saturation", "the output stage at four BRENMOR settings, GLUE 100%");

    const auto halfWidth = (figureWidth - 48.0f - 16.0f) * 0.5f;
    const auto panelFor = [&] (float left, const juce::String& title)
    {
        const auto inside = drawPanel (g, { left, 90.0f, halfWidth, figureHeight - 114.0f }, title);
        return inside.withTrimmedLeft (96.0f).withTrimmedBottom (56.0f).withTrimmedRight (10.0f).withTrimmedTop (8.0f);
    };

    const Chart glue (panelFor (24.0f, "GLUE: GAIN REDUCTION"),
                      { -30.0, 6.0, false, "output level, envelope (dBFS)", ticksEvery (-30.0, 6.0, 6.0), dbTickText },
                      { -1.0, 0.1, false, "gain (dB)", ticksEvery (-1.0, 0.0, 0.2), decibelTickText });
    const Chart saturation (panelFor (24.0f + halfWidth + 16.0f, "SATURATION: LEVEL CHANGE"),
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

    // The read-out's class boundaries, found by asking it along the whole range.
    double lowestSafe = 2.0, lowestCheck = 2.0;

    for (int step = 10000; step >= -10000; --step)
    {
        const auto correlation = step / 10000.0;
        const juce::String word (CorvalenAudioProcessorEditor::monoStatusFor ((float) correlation).word);
        lowestSafe = word == "SAFE" ? correlation : lowestSafe;
        lowestCheck = word == "CHECK" ? correlation : lowestCheck;
    }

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

void measureWidthAndRainbow (Numbers& numbers, const juce::AudioBuffer<float>& clip)
{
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

int run (const juce::File& folder)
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

        if (! writePng (snapshot, folder.getChildFile (window.file), PngColours::palette))
            return 1;

        if (! window.rainbow)
            eyes.push_back ({ "BRENMOR " + juce::String (window.macro) + "%", snapshot });
    }

    if (! writePng (eyeFigure (eyes), folder.getChildFile ("eye-brenmor.png"), PngColours::palette))
        return 1;

    recordFacts (numbers);
    measureWidthAndRainbow (numbers, clip);

    if (! writePng (sideGainFigure (numbers), folder.getChildFile ("side-gain-by-band.png")) ||
        ! writePng (monoBelowFigure (numbers), folder.getChildFile ("mono-below.png")) ||
        ! writePng (outputStageFigure (numbers), folder.getChildFile ("glue-and-saturation.png")))
        return 1;

    if (! folder.getChildFile ("figures.md").replaceWithText (numbers.markdown()))
    {
        std::cerr << "skellvane-figures: cannot write figures.md\n";
        return 1;
    }

    std::cout << "wrote figures.md\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc != 2)
    {
        std::cerr << "usage: skellvane-figures OUTDIR\n";
        return 2;
    }

    try
    {
        return run (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    }
    catch (const std::exception& error)
    {
        std::cerr << "skellvane-figures: " << error.what() << "\n";
        return 1;
    }
}
