/*
 * Records the facts about the plug-in that need no audio, taking them from the same constants,
 * functions and parameters the plug-in runs on, so the manual follows a change in the code.
 * Constants are copied as text, limits without a constant here are found by stepping through
 * values, and ranges and defaults are read from the parameters of a live processor. Everything
 * ends up in the Numbers object passed in.
 */
#include "ProductFacts.h"

#include "DemoClip.h"
#include "Measure.h"
#include "OfflineRenderer.h"
#include "RenderReport.h"

#include "editor/CorvalenAudioProcessorEditor.h"
#include "engine/WideningEngine.h"

#include <cmath>
#include <stdexcept>

namespace
{
// Rounds to the nearest whole number, so a value such as 99.99 is written as 100 and without a
// decimal point.
juce::String wholeNumber (double value)
{
    return juce::String (juce::roundToInt (value));
}

// The reference belongs to the processor and must not outlive it. An unknown ID throws, which main
// reports before ending the run.
juce::RangedAudioParameter& parameterWithId (juce::AudioProcessor& processor, const juce::String& parameterId)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ranged->getParameterID() == parameterId)
            return *ranged;

    throw std::runtime_error ("no parameter " + parameterId.toStdString());
}
} // namespace

void ProductFacts::recordFacts (Numbers& numbers)
{
    numbers.set ("WINDOW_WIDTH", juce::String (CorvalenAudioProcessorEditor::windowWidth), "window width, pixels");
    numbers.set ("WINDOW_HEIGHT", juce::String (CorvalenAudioProcessorEditor::windowHeight), "window height, pixels");

    juce::StringArray thresholds;

    // The table's order is kept, and its first and last entries are recorded below as the leftmost
    // and rightmost lamp, so the table must run from left to right.
    for (auto threshold : LevelLampMeter::lampThresholdsDb)
        thresholds.add (wholeNumber (threshold));

    numbers.set ("LAMP_THRESHOLDS", thresholds.joinIntoString (", "), "input levels, dBFS, at which the lamps light");
    numbers.set ("LAMP_LOWEST", thresholds[0], "input level, dBFS, of the leftmost lamp");
    numbers.set ("LAMP_HIGHEST", thresholds[thresholds.size() - 1], "input level, dBFS, of the rightmost lamp");

    juce::StringArray limeThresholds;

    // Thresholds and colours are parallel tables: the same index means the same lamp in both.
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

    // Found by asking the editor's own function, so these limits are as fine as the 0.0001 steps
    // of that search.
    const auto [lowestSafe, lowestCheck] = Measure::readoutBoundaries();

    numbers.set ("READOUT_SAFE", juce::String (lowestSafe, 2), "lowest correlation the read-out calls SAFE");
    numbers.set ("READOUT_CHECK", juce::String (lowestCheck, 0), "lowest correlation the read-out calls CHECK");

    // The renderer has to live until the end of the function, because the parameter references
    // taken below point into its processor.
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // The parameter ID becomes part of the key: mono_below gives P_MONO_BELOW_RANGE and
        // P_MONO_BELOW_DEFAULT. Renaming an ID therefore renames the manual's placeholders.
        const auto key = "P_" + ranged->getParameterID().toUpperCase();
        const auto label = ranged->getLabel();
        const auto withLabel = [&] (float normalised)
        {
            const auto text = ranged->getText (normalised, 64);
            // Some texts may already carry the unit; checking first avoids writing it twice, as in
            // 50%%.
            return text.endsWith (label) ? text : text + label;
        };

        auto range = withLabel (0.0f) + " to " + withLabel (1.0f);

        // A switch has two states and no span, so they are joined by a slash. For mono_below the
        // text at the bottom stands by itself, and the span starts at the plain value 1, the same
        // point MB_LOWEST uses.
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
    // getDefaultValue is normalised to 0..1, so it has to be converted back to the parameter's own
    // scale before it is written as a percentage.
    numbers.set ("MACRO_DEFAULT", wholeNumber (macro.convertFrom0to1 (macro.getDefaultValue())) + "%",
                 "BRENMOR's default");
    numbers.set ("KNOB_DEFAULT", wholeNumber (width.convertFrom0to1 (width.getDefaultValue())) + "%",
                 "the knobs' default");
    // Reads the number at the start of the displayed text, so 100.2 Hz is recorded as 100. The
    // figure thus follows what the plug-in shows, not the plain value behind it.
    numbers.set ("MB_LOWEST", wholeNumber (monoBelow.getText (monoBelow.convertTo0to1 (1.0f), 64).getDoubleValue()),
                 "lowest MONO BELOW corner, Hz");
    numbers.set ("MB_HIGHEST", wholeNumber (monoBelow.getText (1.0f, 64).getDoubleValue()),
                 "highest MONO BELOW corner, Hz");

    // Where the glue begins: the lowest envelope level that it turns down at all.
    for (int step = -4000; step <= 1000; ++step)
        if (WideningEngine::glueGain ((float) juce::Decibels::decibelsToGain (step / 100.0), 1.0f, 1.0f) < 1.0f)
        {
            // Steps are hundredths of a dB, and the first one turned down lies just above the
            // threshold, so it is rounded down to a tenth: step -1199 gives -119.9, then -120,
            // then -12.0 dB.
            numbers.setDb ("GLUE_THRESHOLD", std::floor (step / 10.0) / 10.0,
                           "envelope level, dBFS, where the glue begins");
            // The scan rises from -40 dBFS, so the first hit is the lowest level. If none is found
            // up to +10 dBFS, the key is not set.
            break;
        }

    // The first two edges are written in Hz and the next two in kHz, and all are rounded to whole
    // numbers of their unit.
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

    // An amplitude of 0.25 is -12.04 dB, so this records -12 and, under _ABS, 12.
    numbers.setDb ("CENTRE_TONE_DBFS", juce::Decibels::gainToDecibels (Measure::centreToneAmplitude),
                   "peak level of the centred tone in the measurements, dBFS", 0);
    // The ratio of the amplitudes is 0.25 / 0.05 = 5, or 13.98 dB, written as 14.
    numbers.set (
        "SIDE_TONE_BELOW",
        wholeNumber (juce::Decibels::gainToDecibels (Measure::centreToneAmplitude / Measure::sideToneAmplitude)),
        "how far the side tone lies below the centred tone, dB");
}
