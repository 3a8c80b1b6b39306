#include "MusicCorpus.h"

#include "LoudnessMeter.h"
#include "Measure.h"

#include "editor/CorvalenAudioProcessorEditor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>

namespace
{
juce::String readClip (const juce::File& file, juce::AudioBuffer<float>& audio)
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

    if (peak <= 0.0f)
        return file.getFullPathName() + " is silent";

    audio.applyGain ((float) juce::Decibels::decibelsToGain (MusicCorpus::peakDbfs) / peak);
    return {};
}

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

const MusicCorpus::AtMacro& MusicCorpus::Findings::at (int macro) const
{
    for (const auto& detail : details)
        if (detail.macro == macro)
            return detail;

    jassertfalse;
    return details.front();
}

std::variant<MusicCorpus, juce::String> MusicCorpus::load (const juce::File& manifest)
{
    juce::StringArray lines;
    manifest.readLines (lines);
    lines.removeEmptyStrings();

    if (lines.size() < 2)
        return "the corpus manifest " + manifest.getFullPathName() + " lists no clips";

    MusicCorpus corpus;

    for (int row = 1; row < lines.size(); ++row)
    {
        const auto fields = juce::StringArray::fromTokens (lines[row], "\t", "");

        if (fields.size() != 6)
            return "line " + juce::String (row + 1) + " of " + manifest.getFullPathName() + " is not a clip";

        Clip clip { fields[0], fields[1], fields[2], fields[3], fields[4], {} };

        if (const auto error = readClip (juce::File (fields[5]), clip.audio); error.isNotEmpty())
            return error;

        corpus.entries.push_back (std::move (clip));
    }

    return corpus;
}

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

    for (int macro = 0; macro <= 100; macro += macroStep)
    {
        const auto detailed = std::find (detailMacros.begin(), detailMacros.end(), macro) != detailMacros.end();
        RenderReport report;
        LoudnessMeter before (Measure::sampleRate), after (Measure::sampleRate);
        const auto output = Measure::renderClip ({ { "corvalen", juce::String (macro) } }, clip,
                                                 [&] (const auto& in, const auto& out, int frames)
                                                 {
                                                     report.addBlock (Measure::sampleRate, in, out, frames);

                                                     if (detailed)
                                                     {
                                                         before.add (in, frames);
                                                         after.add (out, frames);
                                                     }
                                                 });
        const auto sideToMid = output.sideToMidDb();
        findings.sideToMidDb.push_back (sideToMid);

        if (findings.widerFrom < 0 && macro > 0 &&
            juce::roundToInt (10.0 * sideToMid) > juce::roundToInt (10.0 * findings.inputSideToMidDb))
            findings.widerFrom = macro;

        if (macro == 0)
        {
            findings.inputSideBandShare = sharesOf (report.sideBandPowerBefore());
            findings.inputPhaseRiskShare = shareInPhaseRisk (report.inputCorrelationWindows());
        }

        if (! detailed)
            continue;

        const auto in = before.figures(), out = after.figures();
        findings.inputTruePeakDbtp = decibelsOf (in.truePeak);
        findings.details.push_back (
            { macro, out.integratedLufs - in.integratedLufs, decibelsOf (out.samplePeak), decibelsOf (out.truePeak),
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
