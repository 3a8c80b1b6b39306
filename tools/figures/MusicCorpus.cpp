/*
 * Loads the clips named in a tab-separated manifest and measures what the plug-in does to them.
 * Loading prepares two versions of each clip, as mastered and scaled to a common peak. A
 * measurement renders one version at each BRENMOR step through Measure::renderClip, whose observer
 * passes the blocks to a RenderReport and loudness meters. The pass at BRENMOR 0 comes first and
 * also fills the input figures that later passes are compared with. Callers can spread such
 * measurements over threads with forEachInParallel, as each render has a processor of its own.
 */
#include "MusicCorpus.h"

#include "LoudnessMeter.h"
#include "Measure.h"

#include "editor/CorvalenAudioProcessorEditor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace
{
// Returns an empty string on success and a message otherwise. Files of another rate or channel
// count are refused, not converted, because the renders and meters all run at Measure::sampleRate.
juce::String readClip (const juce::File& file, juce::AudioBuffer<float>& audio, juce::AudioBuffer<float>& scaled)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        return "cannot read " + file.getFullPathName();

    if (reader->numChannels != 2 || reader->sampleRate != Measure::sampleRate)
        return file.getFullPathName() + " is not 48 kHz stereo";

    audio.setSize (2, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    const auto peak = audio.getMagnitude (0, audio.getNumSamples());

    // The peak is the divisor below, so a silent clip has to be turned away first.
    if (peak <= 0.0f)
        return file.getFullPathName() + " is silent";

    scaled.makeCopyOf (audio);
    // One gain for both channels keeps the stereo balance. With a peak of 0.5 and a target of -1
    // dBFS (0.891) the gain is about 1.78.
    scaled.applyGain ((float) juce::Decibels::decibelsToGain (MusicCorpus::peakDbfs) / peak);
    return {};
}

// Windows count by their duration: 3 risky seconds out of 12 give 0.25, and no windows give 0. The
// class comes from the editor's own function, so the share follows the read-out's wording and
// limits.
double shareInPhaseRisk (const std::vector<RenderReport::CorrelationWindow>& windows)
{
    auto risky = 0.0, total = 0.0;

    for (const auto& window : windows)
    {
        const auto status = CorvalenAudioProcessorEditor::monoStatusFor ((float) window.correlation());
        risky += std::strcmp (status.word, "PHASE RISK") == 0 ? window.seconds : 0.0;
        total += window.seconds;
    }

    return total > 0.0 ? risky / total : 0.0;
}

std::array<double, RenderReport::numBands> sharesOf (const std::array<double, RenderReport::numBands>& powers)
{
    auto total = 0.0;

    for (auto power : powers)
        total += power;

    auto shares = powers;

    for (auto& share : shares)
        share = total > 0.0 ? share / total : 0.0;

    return shares;
}

// Both channels receive the same samples, so any side signal found after a render was made by the
// plug-in.
juce::AudioBuffer<float> foldedToMono (const juce::AudioBuffer<float>& clip)
{
    juce::AudioBuffer<float> mono (2, clip.getNumSamples());

    for (int i = 0; i < clip.getNumSamples(); ++i)
    {
        const auto mid = 0.5f * (clip.getSample (0, i) + clip.getSample (1, i));
        mono.setSample (0, i, mid);
        mono.setSample (1, i, mid);
    }

    return mono;
}
} // namespace

// Only the settings in detailMacros have an entry, and details must not be empty. Any other value
// trips the assertion in a debug build and otherwise gets the first entry.
const MusicCorpus::AtMacro& MusicCorpus::Findings::at (int macro) const
{
    for (const auto& detail : details)
        if (detail.macro == macro)
            return detail;

    jassertfalse;
    return details.front();
}

// The first line is a header, so at least two lines are needed. A manifest that cannot be read
// yields no lines and ends in the same message. Loading stops at the first bad clip, so a returned
// corpus is complete.
std::variant<MusicCorpus, juce::String> MusicCorpus::load (const juce::File& manifest)
{
    juce::StringArray lines;
    manifest.readLines (lines);
    // Without this a blank line at the end would be refused as a malformed clip.
    lines.removeEmptyStrings();

    if (lines.size() < 2)
        return "the corpus manifest " + manifest.getFullPathName() + " lists no clips";

    MusicCorpus corpus;

    for (int row = 1; row < lines.size(); ++row)
    {
        // Only tabs separate, and no quote characters are recognised, so names may contain spaces
        // and quotation marks.
        const auto fields = juce::StringArray::fromTokens (lines[row], "\t", "");

        if (fields.size() != 8 || (fields[3] != "A" && fields[3] != "B"))
            return "line " + juce::String (row + 1) + " of " + manifest.getFullPathName() + " is not a clip";

        // The first seven fields fill the text members in the order Clip declares them, so the
        // manifest's columns and that declaration must change together. The eighth is the audio
        // file's path, which juce::File expects to be absolute.
        Clip clip { fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], {}, {} };

        if (const auto error = readClip (juce::File (fields[7]), clip.asMastered, clip.peakScaled); error.isNotEmpty())
            return error;

        corpus.entries.push_back (std::move (clip));
    }

    return corpus;
}

MusicCorpus MusicCorpus::of (std::vector<Clip> clips)
{
    MusicCorpus corpus;
    corpus.entries = std::move (clips);
    return corpus;
}

// The clip stands in as its own output because only the input side of the report is read; nothing
// is rendered.
std::array<double, RenderReport::numBands> MusicCorpus::sideBandShares (const juce::AudioBuffer<float>& clip)
{
    RenderReport report;
    report.addBlock (Measure::sampleRate, clip, clip, clip.getNumSamples());
    return sharesOf (report.sideBandPowerBefore());
}

MusicCorpus::Findings MusicCorpus::measure (const juce::AudioBuffer<float>& clip)
{
    Findings findings;
    RenderStatistics input;
    input.add (clip, clip.getNumSamples());
    findings.inputSideToMidDb = input.sideToMidDb();
    findings.inputCorrelation = input.correlation();

    // The 21 passes each append one value to sideToMidDb and truePeakDbtp, so index macro /
    // macroStep finds a setting: BRENMOR 50 is at index 10. truePeakRiseDb relies on this.
    for (int macro = 0; macro <= 100; macro += macroStep)
    {
        const auto detailed = std::find (detailMacros.begin(), detailMacros.end(), macro) != detailMacros.end();
        RenderReport report;
        LoudnessMeter before (Measure::sampleRate), after (Measure::sampleRate);
        auto largestDifference = 0.0f;
        const auto output = Measure::renderClip (
            { { "corvalen", juce::String (macro) } }, clip,
            [&] (const auto& in, const auto& out, int frames)
            {
                report.addBlock (Measure::sampleRate, in, out, frames);
                after.add (out, frames);

                // The input is the same in every pass, so it is metered only once. This pass also
                // yields the largest sample difference between input and output.
                if (macro == 0)
                {
                    before.add (in, frames);

                    for (int channel = 0; channel < 2; ++channel)
                        for (int i = 0; i < frames; ++i)
                            largestDifference = std::max (
                                largestDifference, std::abs (out.getSample (channel, i) - in.getSample (channel, i)));
                }
            });
        const auto sideToMid = output.sideToMidDb();
        const auto out = after.figures();
        findings.sideToMidDb.push_back (sideToMid);
        findings.truePeakDbtp.push_back (decibelsOf (out.truePeak));

        // Compares in tenths of a dB, so a change too small to show does not count. From an input
        // of -12.34 dB, -12.26 still rounds to -12.3, while -12.24 rounds to -12.2 and counts as
        // wider. Only the first such setting is kept.
        if (findings.widerFrom < 0 && macro > 0 &&
            juce::roundToInt (10.0 * sideToMid) > juce::roundToInt (10.0 * findings.inputSideToMidDb))
            findings.widerFrom = macro;

        // Has to run before the details are added, since the entry for BRENMOR 0 already subtracts
        // inputLufs.
        if (macro == 0)
        {
            const auto in = before.figures();
            findings.inputSideBandShare = sharesOf (report.sideBandPowerBefore());
            findings.inputPhaseRiskShare = shareInPhaseRisk (report.inputCorrelationWindows());
            findings.inputSamplePeakDbfs = decibelsOf (in.samplePeak);
            findings.inputTruePeakDbtp = decibelsOf (in.truePeak);
            findings.inputLufs = in.integratedLufs;
            findings.passThroughDifference = largestDifference;
        }

        // The loop visits multiples of macroStep alone, so a value in detailMacros that is not one
        // would never get an entry.
        if (! detailed)
            continue;

        // The values follow the member order of AtMacro. The loudness change is output minus
        // input, so -13.2 LUFS after -14.0 is +0.8. The last value compares powers in the first
        // band, hence 10 and not 20 times the logarithm.
        findings.details.push_back (
            { macro, out.integratedLufs - findings.inputLufs, decibelsOf (out.samplePeak), decibelsOf (out.truePeak),
              out.samplesOverFullScale, shareInPhaseRisk (report.outputCorrelationWindows()),
              10.0 * std::log10 (report.sideBandPowerAfter()[0] / report.sideBandPowerBefore()[0]) });
    }

    const auto mono = foldedToMono (clip);

    for (size_t i = 0; i < rainbowMacros.size(); ++i)
        findings.rainbowMonoSideToMidDb[i] =
            Measure::renderClip ({ { "corvalen", juce::String (rainbowMacros[i]) }, { "rainbow", "on" } }, mono)
                .sideToMidDb();

    return findings;
}

double MusicCorpus::outputTruePeakDbtp (const juce::AudioBuffer<float>& clip, int macro, double gainDb)
{
    juce::AudioBuffer<float> scaled;
    scaled.makeCopyOf (clip);
    // decibelsToGain returns zero at or below its second argument, so the low limit keeps very
    // large reductions as real gains.
    scaled.applyGain ((float) juce::Decibels::decibelsToGain (gainDb, -1000.0));
    LoudnessMeter after (Measure::sampleRate);
    Measure::renderClip ({ { "corvalen", juce::String (macro) } }, scaled,
                         [&] (const auto&, const auto& out, int frames) { after.add (out, frames); });
    return decibelsOf (after.figures().truePeak);
}

double MusicCorpus::truePeakDbtpOf (const juce::AudioBuffer<float>& clip)
{
    LoudnessMeter meter (Measure::sampleRate);
    meter.add (clip, clip.getNumSamples());
    return decibelsOf (meter.figures().truePeak);
}

void MusicCorpus::forEachInParallel (int count, const std::function<void (int)>& job)
{
    // Each render runs a processor of its own; three at a time keep a shared machine usable.
    const auto threads = std::clamp ((int) std::thread::hardware_concurrency(), 1, 3);
    // Each fetch hands out an index once, to whichever thread is free, so long and short clips
    // balance out. The order in which jobs finish is not fixed.
    std::atomic<int> next { 0 };
    std::vector<std::thread> workers;

    for (int t = 0; t < threads; ++t)
        workers.emplace_back (
            [&]
            {
                for (auto index = next++; index < count; index = next++)
                    job (index);
            });

    // The workers use next, count and job by reference, so they must end before this function
    // returns. An exception that escapes a job would end the program.
    for (auto& worker : workers)
        worker.join();
}
