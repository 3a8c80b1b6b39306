#include "CorpusFigures.h"

#include "Chart.h"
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
    const Chart chart (
        plot.withTrimmedRight (16.0f),
        { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 20.0), percentText },
        { bottom, top, false, "side/mid change (dB)", Chart::ticksEvery (bottom, top, 1.0), dbTickText });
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
        left, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 25.0), percentText },
        { luBottom, luTop, false, "loudness change (LU)", Chart::ticksEvery (luBottom, luTop, 0.5), decibelTickText });
    const Chart tpChart (
        right, { 0.0, 100.0, false, "BRENMOR", Chart::ticksEvery (0.0, 100.0, 25.0), percentText },
        { tpBottom, tpTop, false, "true peak (dBTP)", Chart::ticksEvery (tpBottom, tpTop, 1.0), dbTickText });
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
        luChart.drawCurveWithDots (g, loudness[i], colour);
        tpChart.drawCurveWithDots (g, truePeak[i], colour);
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
} // namespace

void CorpusFigures::measureCorpus (Numbers& numbers, const juce::File& manifest, const juce::File& folder,
                                   const juce::AudioBuffer<float>& demoClip, const FigurePage::Curve& demoChange,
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
