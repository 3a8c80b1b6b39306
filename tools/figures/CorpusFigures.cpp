/*
 * Measures the clips of the corpus at two levels and turns the findings into manual numbers, two
 * pictures, a list on disk and a verdict. Control enters at measureCorpus, which loads the
 * manifest, fills one findings vector per level in parallel, derives the claims and the headroom
 * rule from them, and only then records and draws. Findings are matched to clips by position
 * throughout, so the vectors must keep the corpus' order and length. Failures leave as
 * std::runtime_error, and a broken claim is thrown last, after the comparison has been printed.
 */
#include "CorpusFigures.h"

#include "Chart.h"
#include "CorpusClaims.h"
#include "HeadroomRule.h"
#include "Measure.h"
#include "MusicCorpus.h"
#include "ReportStyle.h"
#include "TextFormat.h"

#include "style/MonoReadoutPalette.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace
{
using namespace FigurePage;
using namespace ReportStyle;
using namespace TextFormat;

// The two halves of the corpus in two colours, the demo clip in white.
juce::Colour halfColour (const MusicCorpus::Clip& clip)
{
    // The slight transparency lets curves that cross or overlap stay visible under each other.
    return (clip.inMeasuredHalf() ? juce::Colour (0xff5fd3c8) : juce::Colour (0xfff0a04b)).withAlpha (0.8f);
}

// Takes each colour from a clip of that half instead of naming it again, so the key cannot drift
// from the curves, which use halfColour too.
std::vector<std::pair<juce::String, juce::Colour>> halvesKey (const MusicCorpus& corpus)
{
    const auto first = [&corpus] (bool measured)
    {
        for (const auto& clip : corpus.clips())
            if (clip.inMeasuredHalf() == measured)
                return halfColour (clip);

        // A half without clips still gets its line in the key, in grey.
        return juce::Colours::grey;
    };
    return { { "half A, measured", first (true) }, { "half B, held out", first (false) } };
}

// Which clips the figures were measured on, with their packages and sums: a table
// for the manual and a list beside the figures.
void recordCorpus (Numbers& numbers, const MusicCorpus& corpus, const juce::File& folder)
{
    // Each row starts with its line break rather than ending with one, so the finished table has
    // no trailing newline when it is put into the manual.
    juce::String table = "| clip | character | made from | half | from the package | file | SHA-256 |\n"
                         "|---|---|---|---|---|---|---|";
    juce::String list = "# name\tcharacter\tkind\thalf\tpackage\tfile\tsha256\n";
    auto seconds = 0.0;

    for (const auto& clip : corpus.clips())
    {
        // The table shortens what the list below keeps whole: only the part of the path after the
        // last slash, and the first 16 digits of the checksum.
        table << "\n| " << clip.name << " | " << clip.character << " | " << clip.kind << " | " << clip.half << " | `"
              << clip.package << "` | `" << clip.file.fromLastOccurrenceOf ("/", false, false) << "` | `"
              << clip.sha256.substring (0, 16) << "...` |";
        list << clip.name << "\t" << clip.character << "\t" << clip.kind << "\t" << clip.half << "\t" << clip.package
             << "\t" << clip.file << "\t" << clip.sha256 << "\n";
        // Counts on every clip being held at Measure::sampleRate; audio kept at another rate would
        // make the total length wrong.
        seconds += clip.asMastered.getNumSamples() / Measure::sampleRate;
    }

    numbers.set ("CORPUS_TABLE", table, "the corpus clips, their packages and files");
    numbers.set ("CORPUS_MINUTES", juce::String (seconds / 60.0, 1), "length of the corpus, minutes");
    numbers.set ("CORPUS_PEAK", juce::String (MusicCorpus::peakDbfs, 0),
                 "sample peak the clips are scaled to in the second series, dBFS");

    // Stops the run, since the manual's table would otherwise stand beside a missing or outdated
    // list.
    if (! folder.getChildFile ("corpus.tsv").replaceWithText (list))
        throw std::runtime_error ("cannot write corpus.tsv");
}

// The claims' figures into the manual's numbers, each in the form its sentence needs.
void record (Numbers& numbers, const std::vector<CorpusClaims::Figure>& figures)
{
    for (const auto& figure : figures)
    {
        // There is no default case, so a compiler that warns about unhandled enumerators points
        // here when a Format is added. Without a case of its own, such a figure would be dropped
        // silently.
        switch (figure.format)
        {
            case CorpusClaims::Format::decibels:
                numbers.setDb (figure.key, figure.value, figure.meaning);
                break;
            case CorpusClaims::Format::percent:
                numbers.set (figure.key, percentText (figure.value), figure.meaning);
                break;
            case CorpusClaims::Format::count:
                // Counts travel as double like the other values, so they are rounded to a whole
                // number here.
                numbers.set (figure.key, juce::String (juce::roundToInt (figure.value)), figure.meaning);
                break;
            case CorpusClaims::Format::text:
                numbers.set (figure.key, figure.text, figure.meaning);
                break;
        }
    }
}

// Where it starts to widen and how far: side/mid against BRENMOR, one curve per mix, as mastered.
juce::Image corpusWidthFigure (const MusicCorpus& corpus, const std::vector<MusicCorpus::Findings>& findings,
                               const Curve& demoChange)
{
    std::vector<Curve> curves;

    for (const auto& found : findings)
    {
        // Subtracting the clip's own input ratio puts narrow and wide mixes on one scale: a clip
        // with -12 dB going in and -9 dB at some step is drawn at +3 dB there. The x value comes
        // from the entry's position, so sideToMidDb must hold one entry per macroStep, starting at
        // 0.
        Curve change;

        for (size_t step = 0; step < found.sideToMidDb.size(); ++step)
            change.push_back (
                { (double) step * MusicCorpus::macroStep, found.sideToMidDb[step] - found.inputSideToMidDb });

        curves.push_back (change);
    }

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    auto plot = figurePage (g, "Real mixes against BRENMOR",
                            juce::String (corpus.clips().size()) +
                                " clips of the music corpus as mastered, measured through the plug-in",
                            "CHANGE OF SIDE/MID");
    // Cuts the key's column off plot itself, so this has to come before the chart is laid out in
    // what remains.
    const auto keyArea = plot.removeFromRight (210.0f);
    // The demo curve joins only while the range is worked out, so that the axis has room for it.
    // It must leave again before the drawing loop, which pairs curves[i] with clips()[i] and would
    // otherwise read past the last clip.
    curves.push_back (demoChange);
    const auto [bottom, top] = rangeOf (curves, 0.5, 1.0);
    curves.pop_back();
    const Chart chart (
        plot.withTrimmedRight (16.0f),
        { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 20.0), percentText },
        { bottom, top, false, "side/mid change (dB)", Chart::ticksEvery (bottom, top, 1.0), dbTickText });
    chart.drawFrame (g);
    // The line of no change, drawn first so that the clips' curves lie over it.
    chart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);

    for (size_t i = 0; i < curves.size(); ++i)
        chart.drawCurve (g, curves[i], halfColour (corpus.clips()[i]), 1.6f);

    // Drawn after the mixes and thicker, to stay readable on top of them.
    chart.drawCurve (g, demoChange, juce::Colours::white, 2.6f, true);
    auto key = halvesKey (corpus);
    key.push_back ({ "demo clip (dashed)", juce::Colours::white });

    // Lines of 22 pixels at a pitch of 24, so entry 2 starts 48 pixels below the top of the key
    // column.
    for (size_t i = 0; i < key.size(); ++i)
        drawText (g, key[i].first, keyArea.withTrimmedTop (24.0f * (float) i).withHeight (22.0f), 17.0f,
                  juce::Justification::centredLeft, key[i].second);

    return image;
}

// Loudness change and output true peak against BRENMOR, one curve per mix scaled to a
// sample peak of -1 dBFS.
juce::Image corpusLoudnessFigure (const MusicCorpus& corpus, const std::vector<MusicCorpus::Findings>& findings)
{
    std::vector<Curve> loudness, truePeak;

    for (const auto& found : findings)
    {
        Curve lu, peak;

        // Each detail carries its own macro value, so the points need no even spacing here, unlike
        // the curves of the width figure.
        for (const auto& detail : found.details)
        {
            lu.push_back ({ (double) detail.macro, detail.loudnessChangeLu });
            peak.push_back ({ (double) detail.macro, detail.truePeakDbtp });
        }

        loudness.push_back (lu);
        truePeak.push_back (peak);
    }

    juce::Image image (juce::Image::RGB, figureWidth, figureHeight, true);
    juce::Graphics g (image);
    const auto [left, right] = twoPanelPage (g, "Loudness and peaks of real mixes",
                                             "every clip scaled to a sample peak of " +
                                                 juce::String (MusicCorpus::peakDbfs, 0) + " dBFS going in",
                                             "INTEGRATED LOUDNESS CHANGE", "OUTPUT TRUE PEAK");
    const auto [luBottom, luTop] = rangeOf (loudness, 0.2, 0.5);
    // Both limit lines always fit on this axis: rangeOf includes 0, and 0 less the margin of 0.5
    // rounds down to -1, even when no clip's peak comes that low.
    const auto [tpBottom, tpTop] = rangeOf (truePeak, 0.5, 1.0);
    const Chart luChart (
        left, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 25.0), percentText },
        { luBottom, luTop, false, "loudness change (LU)", Chart::ticksEvery (luBottom, luTop, 0.5), decibelTickText });
    const Chart tpChart (
        right, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 25.0), percentText },
        { tpBottom, tpTop, false, "true peak (dBTP)", Chart::ticksEvery (tpBottom, tpTop, 1.0), dbTickText });
    luChart.drawFrame (g);
    tpChart.drawFrame (g);
    luChart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colours::white.withAlpha (0.5f), 1.2f, true);
    // The solid line marks full scale and the dashed one below it the true peak limit; the legend
    // of this panel names both by colour.
    tpChart.drawCurve (g, { { 0.0, 0.0 }, { 100.0, 0.0 } }, juce::Colour (MonoReadoutPalette::phaseRiskColour), 1.6f);
    tpChart.drawCurve (g,
                       { { 0.0, LoudnessFigures::truePeakLimitDbtp }, { 100.0, LoudnessFigures::truePeakLimitDbtp } },
                       juce::Colour (MonoReadoutPalette::checkColour), 1.4f, true);

    // One index serves findings, loudness, truePeak and the corpus' clips, as the curves were
    // pushed in the order of the findings.
    for (size_t i = 0; i < findings.size(); ++i)
    {
        const auto colour = halfColour (corpus.clips()[i]);
        luChart.drawCurveWithDots (g, loudness[i], colour);
        tpChart.drawCurveWithDots (g, truePeak[i], colour);
    }

    // The halves are explained in the left panel only; the same colours hold in the right one,
    // whose legend is needed for the limit lines.
    luChart.drawLegend (g, halvesKey (corpus), false, false);

    tpChart.drawLegend (g,
                        { { "0 dBFS", juce::Colour (MonoReadoutPalette::phaseRiskColour) },
                          { "-1 dBTP", juce::Colour (MonoReadoutPalette::checkColour) } },
                        false, false);
    return image;
}

} // namespace

void CorpusFigures::measureCorpus (Numbers& numbers, const juce::File& manifest, const juce::File& folder,
                                   const juce::AudioBuffer<float>& demoClip, const FigurePage::Curve& demoChange,
                                   std::vector<std::pair<juce::String, juce::Image>>& pictures)
{
    // The result holds either the corpus or an error text. It has to stay alive to the end of the
    // function, because corpus below is a reference into it.
    auto loaded = MusicCorpus::load (manifest);

    if (auto* error = std::get_if<juce::String> (&loaded))
        throw std::runtime_error (error->toStdString());

    const auto& corpus = std::get<MusicCorpus> (loaded);
    const auto count = (int) corpus.clips().size();
    // Sized before the jobs start, so that each job assigns to an element of its own. Growing the
    // vectors from several threads would need a lock and could move elements while others write.
    std::vector<MusicCorpus::Findings> asMastered ((size_t) count), peakScaled ((size_t) count);
    MusicCorpus::forEachInParallel (
        2 * count,
        [&] (int job)
        {
            // Two jobs per clip, even ones as mastered and odd ones peak scaled: job 5 is clip 2,
            // peak scaled.
            const auto& clip = corpus.clips()[(size_t) (job / 2)];
            const auto series = job % 2 == 0 ? MusicCorpus::Series::asMastered : MusicCorpus::Series::peakScaled;
            auto& findings = series == MusicCorpus::Series::asMastered ? asMastered : peakScaled;
            findings[(size_t) (job / 2)] = MusicCorpus::measure (clip.audio (series));
        });
    std::cout << "measured " << count << " clips at two levels\n";

    // CorpusClaims keeps references to the corpus and both findings vectors, so these must outlive
    // it and stay unchanged from here on.
    const CorpusClaims claims (corpus, asMastered, peakScaled, MusicCorpus::sideBandShares (demoClip));
    const HeadroomRule headroom (corpus, asMastered, peakScaled);
    recordCorpus (numbers, corpus, folder);
    record (numbers, claims.figures());
    record (numbers, headroom.figures());
    // The width figure uses the clips as mastered, the loudness figure the scaled ones, as their
    // subtitles say; swapping the vectors would compile and draw wrong curves.
    pictures.push_back ({ "corpus-width.png", corpusWidthFigure (corpus, asMastered, demoChange) });
    pictures.push_back ({ "corpus-loudness-peaks.png", corpusLoudnessFigure (corpus, peakScaled) });

    // Every claim with both halves' figures; one that the held-out half breaks stops the run.
    auto checks = claims.checks();
    // Appends to a copy of the claims' checks, so both sets are printed and judged together.
    checks.insert (checks.end(), headroom.checks().begin(), headroom.checks().end());
    std::cout << "\nThe manual's claims about music, measured on half A and checked on half B:\n"
              << CorpusClaims::sideBySide (checks);

    // Comes after the printout so that both halves' figures can be read when a claim fails. By
    // then corpus.tsv is written and numbers and pictures are already filled, so a caller that
    // catches this must not take them as confirmed.
    if (const auto broken = CorpusClaims::broken (checks); ! broken.isEmpty())
        throw std::runtime_error ("claims that do not hold on both halves of the corpus: " +
                                  broken.joinIntoString ("; ").toStdString());
}
