/*
 * Turns per-clip measurements of a music corpus into named figures and into claims that hold or
 * fail. The constructor does all the measuring work: it pulls one number per clip out of two
 * series, as mastered and peak-scaled, and passes each list to an add function. Those functions
 * append figures to recorded, and the ones that compare the halves or state a worst case also
 * append a verdict to checked. Values are tied to clips by position alone, so both series must
 * follow the order of corpus.clips(). For a range, half A sets the bounds and half B tests them.
 * The static functions at the end turn a list of checks into a readable table or a list of
 * failures.
 */
#include "CorpusClaims.h"

#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands in for a clip that has no value. NaN survives the scaling in the add functions and is
// then skipped by Extremes, so the clip keeps its position without affecting the range.
constexpr auto notMeasured = std::numeric_limits<double>::quiet_NaN();

// Running lowest and highest of a series, with the clip index of the highest so that the worst
// clip can be named. The bounds start inverted at the infinities, so the first finite value
// replaces both.
struct Extremes
{
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    int highestIndex = -1;

    void add (double value, int index)
    {
        if (std::isnan (value))
            return;

        lowest = std::min (lowest, value);

        // The comparison is strict, so on a tie the earlier clip keeps its place: 3, 5, 5 leaves
        // index 1.
        if (value > highest)
        {
            highest = value;
            highestIndex = index;
        }
    }

    bool isEmpty() const { return highestIndex < 0; }
};

// Position of a macro percentage in the arrays measured at even steps. The division is
// whole-numbered: with a step of 5, 75 lands on 15, and a percentage between two steps falls to
// the lower one.
int stepIndex (int macro)
{
    return macro / MusicCorpus::macroStep;
}
} // namespace

// Both series need one entry per clip, in the same order, and each half of the corpus needs at
// least one clip, because the worst cases name a clip from each half.
CorpusClaims::CorpusClaims (const MusicCorpus& corpusToUse, const std::vector<MusicCorpus::Findings>& asMastered,
                            const std::vector<MusicCorpus::Findings>& peakScaled,
                            const std::array<double, RenderReport::numBands>& demoShares)
    : corpus (corpusToUse)
    , mastered (asMastered)
    , scaled (peakScaled)
{
    // Keeps exactly one value per entry, so index i of the result is still clip i. A clip without
    // a value has to return notMeasured rather than be left out, or every later clip would be
    // matched to the wrong half and name.
    const auto perClip = [this] (const std::vector<MusicCorpus::Findings>& series, auto&& valueOf)
    {
        Values values;

        for (const auto& found : series)
            values.push_back (valueOf (found));

        return values;
    };
    // Builds the getter for one macro setting. A clip that goes in at -12 dB side/mid and comes
    // out at -9.5 dB gives +2.5.
    const auto sideToMidChange = [] (int macro)
    {
        return [macro] (const MusicCorpus::Findings& found)
        { return found.sideToMidDb[(size_t) stepIndex (macro)] - found.inputSideToMidDb; };
    };

    recordComposition();

    // How BRENMOR widens real mixes, at the level they were mastered at.
    addRange ({ "CORPUS_WIDEN_M50", "side/mid change, dB, at BRENMOR 50%", perClip (mastered, sideToMidChange (50)),
                0.5, 1.0 });
    // The two numbers after the values are the rounding step and the margin. The margin is larger
    // here than at 50%, which leaves half B more room at the full setting.
    addRange ({ "CORPUS_WIDEN_M100", "side/mid change, dB, at BRENMOR 100%", perClip (mastered, sideToMidChange (100)),
                0.5, 1.5 });
    // A negative widerFrom marks a clip that never comes out wider. It has no starting point to
    // put in the range, so it is left out here and counted in CORPUS_NEVER_WIDER instead.
    addRange ({ "CORPUS_WIDER_FROM", "BRENMOR (in 5% steps) at which a clip that widens first comes out wider",
                perClip (mastered, [] (const auto& found)
                         { return found.widerFrom < 0 ? notMeasured : (double) found.widerFrom; }),
                5.0, 0.0, true, Format::percent });

    std::vector<bool> neverWider, notWiderAt75, riskRisers;

    for (const auto& found : mastered)
    {
        neverWider.push_back (found.widerFrom < 0);
        // Rounds to tenths of a dB before comparing, so a change too small to show at one decimal
        // is not called wider: +0.04 dB rounds to 0 and counts as not wider, +0.06 rounds to 1
        // tenth and does not.
        notWiderAt75.push_back (juce::roundToInt (10.0 * sideToMidChange (75) (found)) <= 0);
        // The shares are fractions, so 0.05 is 5 points: going from 0.10 to 0.16 counts, from 0.10
        // to 0.14 does not.
        riskRisers.push_back (found.at (100).phaseRiskShare - found.inputPhaseRiskShare > 0.05);
    }

    addShare ("CORPUS_NEVER_WIDER", "clips that never come out wider", neverWider);
    addShare ("CORPUS_NOT_WIDER_M75", "clips no wider than they went in at BRENMOR 75%", notWiderAt75);

    for (auto macro : { 50, 100 })
        addRange ({ "CORPUS_BASS_M" + juce::String (macro),
                    "side level change, dB, below the first band edge at BRENMOR " + juce::String (macro) + "%",
                    perClip (mastered, [macro] (const auto& found) { return found.at (macro).bassSideChangeDb; }), 0.5,
                    0.0 });

    // The same index picks the macro and its measurement, so the two arrays must stay in step. The
    // final false means that only the upper bound is a claim; the low end is merely reported.
    for (size_t r = 0; r < MusicCorpus::rainbowMacros.size(); ++r)
        addRange ({ "CORPUS_RAINBOW_M" + juce::String (MusicCorpus::rainbowMacros[r]),
                    "side/mid, dB, of a clip folded to mono with the rainbow on at BRENMOR " +
                        juce::String (MusicCorpus::rainbowMacros[r]) + "%",
                    perClip (mastered, [r] (const auto& found) { return found.rainbowMonoSideToMidDb[r]; }), 0.5, 0.5,
                    false });

    // Plain names rather than a structured binding: the lambdas below capture them, which
    // clang before 16 does not allow for a binding.
    for (const auto& step : { std::pair { 25, 0.25 }, { 50, 0.25 }, { 75, 0.5 }, { 100, 1.0 } })
    {
        const int macro = step.first;
        const double loudnessMargin = step.second;
        // Ends each key of this pass, giving names such as CORPUS_LU_M75.
        const auto m = "_M" + juce::String (macro);
        const auto at = " at BRENMOR " + juce::String (macro) + "%";
        addRange ({ "CORPUS_LU" + m, "integrated loudness change, LU," + at,
                    perClip (mastered, [macro] (const auto& found) { return found.at (macro).loudnessChangeLu; }), 0.5,
                    loudnessMargin });
        addRange ({ "CORPUS_TP_RISE" + m, "true peak change, dB, as mastered," + at,
                    perClip (mastered, [macro] (const auto& found)
                             { return found.at (macro).truePeakDbtp - found.inputTruePeakDbtp; }),
                    0.5, 0.0 });

        // Masters finished to a sample peak of -1 dBFS: how far over they go.
        addWorstCase ("CORPUS_PEAK" + m, "output sample peak, dBFS, of the clips peaking at -1 dBFS," + at,
                      perClip (scaled, [macro] (const auto& found) { return found.at (macro).samplePeakDbfs; }),
                      Format::decibels);
        addWorstCase ("CORPUS_TP" + m, "output true peak, dBTP, of the clips peaking at -1 dBFS," + at,
                      perClip (scaled, [macro] (const auto& found) { return found.at (macro).truePeakDbtp; }),
                      Format::decibels);
        // The count travels as a double so that it can use the same path as the decibel values;
        // Format::count rounds it back to a whole number for display.
        addWorstCase (
            "CORPUS_MOST_OVER" + m, "samples over 0 dBFS in one clip of those peaking at -1 dBFS," + at,
            perClip (scaled, [macro] (const auto& found) { return (double) found.at (macro).samplesOverFullScale; }),
            Format::count);
        std::vector<bool> over, overLimit;

        for (const auto& found : scaled)
        {
            over.push_back (found.at (macro).samplesOverFullScale > 0);
            // A clip exactly at the limit is not counted as over it.
            overLimit.push_back (found.at (macro).truePeakDbtp > LoudnessFigures::truePeakLimitDbtp);
        }

        addShare ("CORPUS_OVER" + m, "clips peaking at -1 dBFS that go over 0 dBFS" + at, over);
        addShare ("CORPUS_OVER_LIMIT" + m, "clips peaking at -1 dBFS whose true peak goes over -1 dBTP" + at,
                  overLimit);
    }

    // The read-out on real mixes.
    addShare ("CORPUS_RISK_RISERS", "clips whose PHASE RISK time grows by more than 5 points at BRENMOR 100%",
              riskRisers);
    // The shares are fractions, and the last argument scales them to percent.
    addWholeCorpusRange ("CORPUS_RISK_IN", "share of the time in PHASE RISK as the clips come in",
                         perClip (mastered, [] (const auto& found) { return found.inputPhaseRiskShare; }),
                         Format::percent, 100.0);
    // Here the factor of 100 is applied in the getter itself, so no scale is passed; doing both
    // would multiply twice.
    addWorstCase ("CORPUS_RISK_RISE", "growth of the PHASE RISK time, points, at BRENMOR 100%",
                  perClip (mastered, [] (const auto& found)
                           { return 100.0 * (found.at (100).phaseRiskShare - found.inputPhaseRiskShare); }),
                  Format::percent);

    // What the clips are like as they come in.
    addWholeCorpusRange ("CORPUS_SM_IN", "side/mid, dB, as the clips come in",
                         perClip (mastered, [] (const auto& found) { return found.inputSideToMidDb; }),
                         Format::decibels);
    addWholeCorpusRange ("CORPUS_TP_IN", "input true peak, dBTP, as mastered",
                         perClip (mastered, [] (const auto& found) { return found.inputTruePeakDbtp; }),
                         Format::decibels);
    addWholeCorpusRange ("CORPUS_LUFS_IN", "integrated loudness, LUFS, as mastered",
                         perClip (mastered, [] (const auto& found) { return found.inputLufs; }), Format::decibels);
    addWholeCorpusRange ("CORPUS_SCALED_TP_IN", "input true peak, dBTP, of the clips peaking at -1 dBFS",
                         perClip (scaled, [] (const auto& found) { return found.inputTruePeakDbtp; }),
                         Format::decibels);

    // BRENMOR 0, rainbow off, MONO BELOW at ORIGINAL: how close to the input the output is.
    Values passThrough;

    // Takes the worse of the two series for each clip, which relies on both having the same
    // length.
    for (size_t i = 0; i < mastered.size(); ++i)
        passThrough.push_back (std::max (mastered[i].passThroughDifference, scaled[i].passThroughDifference));

    const auto largest = *std::max_element (passThrough.begin(), passThrough.end());
    // Drops one leading zero from the exponent, so 1.19e-07 reads 1.19e-7. Two-digit exponents
    // such as e-10 are left alone.
    addText ("CORPUS_PASS_DIFFERENCE", juce::String (largest, 2, true).replace ("e-0", "e-"),
             "largest difference of an output sample from its input at BRENMOR 0% over the corpus");
    addFigure ("CORPUS_PASS_DIFFERENCE_DBFS", Format::decibels, decibelsOf (largest),
               "largest difference of an output sample from its input at BRENMOR 0% over the corpus, dBFS");

    checkDemoShares (demoShares);
}

// What the corpus is made of, and how it is split.
void CorpusClaims::recordComposition()
{
    int halfA = 0, recordings = 0, trackers = 0;
    juce::StringArray packages;

    for (const auto& clip : corpus.clips())
    {
        halfA += clip.inMeasuredHalf() ? 1 : 0;
        recordings += clip.kind == "recording" ? 1 : 0;
        trackers += clip.kind == "tracker" ? 1 : 0;
        // Cuts the text at the equals sign, so two entries that differ only after it count as one
        // package. Text without the sign is kept whole.
        packages.addIfNotAlreadyThere (clip.package.upToFirstOccurrenceOf ("=", false, false));
    }

    const auto count = (int) corpus.clips().size();
    addFigure ("CORPUS_COUNT", Format::count, count, "clips in the corpus");
    addFigure ("CORPUS_HALF_A_COUNT", Format::count, halfA, "clips in half A, the half the figures are measured on");
    addFigure ("CORPUS_HALF_B_COUNT", Format::count, count - halfA, "clips in half B, the half they are checked on");
    addFigure ("CORPUS_RECORDINGS", Format::count, recordings, "corpus clips cut from recordings");
    addFigure ("CORPUS_TRACKERS", Format::count, trackers, "corpus clips played from tracker modules");
    // This is the remainder, not a count of its own: of 60 clips with 25 recordings and 15
    // trackers, 20 are left. A clip of any further kind would be counted here too.
    addFigure ("CORPUS_RENDERED", Format::count, count - recordings - trackers,
               "corpus clips rendered from General MIDI files");
    addFigure ("CORPUS_PACKAGES", Format::count, packages.size(), "Debian packages the corpus comes from");
    // addShare compares fractions, so the tolerance is turned into points here: 0.1 would be
    // recorded as 10.
    addFigure ("CLAIM_SHARE_TOLERANCE", Format::count, 100.0 * shareTolerance,
               "points by which the two halves' shares of a count may differ");
}

void CorpusClaims::addRange (const Range& range)
{
    Extremes measured, heldOut, all;

    for (size_t i = 0; i < range.values.size(); ++i)
    {
        (corpus.clips()[i].inMeasuredHalf() ? measured : heldOut).add (range.values[i] * range.scale, (int) i);
        all.add (range.values[i] * range.scale, (int) i);
    }

    // The small nudge keeps a value that already sits on a step from dropping a whole step through
    // floating-point error: with a step of 0.1, 0.3 divides to just under 3 and would otherwise
    // become 0.2. The rounding up below uses the same nudge the other way.
    const auto roundedDown = [&range] (double value) { return std::floor (value / range.step + 1.0e-9) * range.step; };
    // An unchecked low end takes no margin and covers both halves, since it reports what was seen
    // instead of predicting anything.
    const auto low = range.lowChecked ? roundedDown (measured.lowest - range.margin) : roundedDown (all.lowest);
    const auto high = std::ceil ((measured.highest + range.margin) / range.step - 1.0e-9) * range.step;
    addFigure (range.key + "_LOW", range.format, low,
               "lowest " + range.meaning + (range.lowChecked ? ", measured on half A" : ", seen on the whole corpus"));
    addFigure (range.key + "_HIGH", range.format, high, "highest " + range.meaning + ", measured on half A");

    // Prints "none" for a half without a single value, which would otherwise show the starting
    // infinities.
    const auto spread = [this, &range] (const Extremes& e)
    {
        return e.isEmpty() ? juce::String ("none")
                           : format (e.lowest, range.format) + " .. " + format (e.highest, range.format);
    };
    const auto lowHolds = ! range.lowChecked || heldOut.lowest >= low - 1.0e-9;
    // An empty half B cannot contradict the range, so the claim holds. The 1e-9 allowance keeps a
    // value lying on the bound from failing through rounding error.
    const auto holds = heldOut.isEmpty() || (lowHolds && heldOut.highest <= high + 1.0e-9);
    const auto margin = range.margin > 0.0 ? ", margin " + juce::String (range.margin, 2) : juce::String();
    // The low end goes in brackets with "seen" when it is not part of the claim.
    checked.push_back (
        { range.meaning + margin,
          (range.lowChecked ? format (low, range.format) : juce::String ("(seen ") + format (low, range.format) + ")") +
              " .. " + format (high, range.format),
          spread (measured), spread (heldOut), holds });
}

// States the largest value and the clip it came from, without predicting a bound. The check is
// therefore entered as holding whatever the halves show; it is listed so that they can be
// compared.
void CorpusClaims::addWorstCase (const juce::String& key, const juce::String& meaning, const Values& values,
                                 Format format, double scale)
{
    Extremes all, measured, heldOut;

    for (size_t i = 0; i < values.size(); ++i)
    {
        all.add (values[i] * scale, (int) i);
        (corpus.clips()[i].inMeasuredHalf() ? measured : heldOut).add (values[i] * scale, (int) i);
    }

    const auto name = [this] (const Extremes& e) { return corpus.clips()[(size_t) e.highestIndex].name; };
    // The parameter named format hides the member function, hence the explicit this.
    const auto seen = [this, format, &name] (const Extremes& e)
    { return this->format (e.highest, format) + " (" + name (e) + ")"; };
    addFigure (key + "_HIGH", format, all.highest, "largest " + meaning + " seen on the whole corpus");
    addText (key + "_NAME", name (all), "the clip with the largest " + meaning);
    checked.push_back ({ "largest " + meaning, "seen: " + seen (all), seen (measured), seen (heldOut), true });
}

// The claim is that a count found in one half is about as common in the other. With 12 of 40 in
// half A and 9 of 36 in half B, the shares are 0.30 and 0.25, and it holds if shareTolerance is at
// least 0.05.
void CorpusClaims::addShare (const juce::String& key, const juce::String& meaning, const std::vector<bool>& counted)
{
    int inHalf[2] {}, ofHalf[2] {};

    for (size_t i = 0; i < counted.size(); ++i)
    {
        const auto half = corpus.clips()[i].inMeasuredHalf() ? 0 : 1;
        inHalf[half] += counted[i] ? 1 : 0;
        ++ofHalf[half];
    }

    // An empty half gets a share of 0 instead of a division by zero.
    const auto share = [&] (int half) { return ofHalf[half] > 0 ? (double) inHalf[half] / ofHalf[half] : 0.0; };
    const auto text = [&] (int half)
    {
        return juce::String (inHalf[half]) + " of " + juce::String (ofHalf[half]) + " (" +
               juce::String (juce::roundToInt (100.0 * share (half))) + "%)";
    };
    addFigure (key, Format::count, inHalf[0] + inHalf[1], meaning + " over the whole corpus");
    addFigure (key + "_A", Format::count, inHalf[0], meaning + " in half A");
    addFigure (key + "_B", Format::count, inHalf[1], meaning + " in half B");
    // Compares the exact shares, not the whole percentages printed beside them.
    checked.push_back ({ meaning, juce::String (inHalf[0] + inHalf[1]) + " of " + juce::String (counted.size()),
                         text (0), text (1), std::abs (share (0) - share (1)) <= shareTolerance });
}

// Records the plain extremes with no margin, rounding step or split into halves, and adds no
// check: these figures describe the material and claim nothing about it.
void CorpusClaims::addWholeCorpusRange (const juce::String& key, const juce::String& meaning, const Values& values,
                                        Format format, double scale)
{
    Extremes all;

    for (size_t i = 0; i < values.size(); ++i)
        all.add (values[i] * scale, (int) i);

    addFigure (key + "_LOW", format, all.lowest, "lowest " + meaning + " over the whole corpus");
    addFigure (key + "_HIGH", format, all.highest, "highest " + meaning + " over the whole corpus");
}

// Stores the value unrounded; the format goes with it.
void CorpusClaims::addFigure (const juce::String& key, Format format, double value, const juce::String& meaning)
{
    recorded.push_back ({ key, format, value, {}, meaning });
}

// The number is only a filler here; Format::text marks that the content is in the text.
void CorpusClaims::addText (const juce::String& key, const juce::String& text, const juce::String& meaning)
{
    recorded.push_back ({ key, Format::text, 0.0, text, meaning });
}

// The demo clip's side must sit where real mixes put theirs, band by band: inside the range
// of the whole corpus. Both halves' ranges are shown beside it.
void CorpusClaims::checkDemoShares (const std::array<double, RenderReport::numBands>& demoShares)
{
    // Bands count from 0, so 3 and 4 are the two above the third edge. Sorting this separate list
    // leaves the clip order in mastered untouched.
    std::vector<double> topShares;

    for (const auto& found : mastered)
        topShares.push_back (found.inputSideBandShare[3] + found.inputSideBandShare[4]);

    std::sort (topShares.begin(), topShares.end());
    const auto middle = topShares.size() / 2;
    // With an even number of clips the median is the mean of the middle two: 0.1, 0.2, 0.4, 0.7
    // gives 0.3.
    const auto median =
        topShares.size() % 2 == 1 ? topShares[middle] : 0.5 * (topShares[middle - 1] + topShares[middle]);
    addText ("CORPUS_TOP_SHARE_MEDIAN", juce::String (100.0 * median, 1) + "%",
             "median share of the side energy above the third band edge over the corpus");

    for (size_t band = 0; band < demoShares.size(); ++band)
    {
        Extremes all, halves[2];

        for (size_t i = 0; i < mastered.size(); ++i)
        {
            const auto share = 100.0 * mastered[i].inputSideBandShare[band];
            all.add (share, (int) i);
            halves[corpus.clips()[i].inMeasuredHalf() ? 0 : 1].add (share, (int) i);
        }

        const auto what = "share of the side energy in band " + RenderReport::bandName ((int) band);
        const auto key = "CORPUS_SHARE_B" + juce::String ((int) band);
        addText (key + "_LOW", juce::String (all.lowest, 1) + "%", "lowest " + what + " over the corpus");
        addText (key + "_HIGH", juce::String (all.highest, 1) + "%", "highest " + what + " over the corpus");
        const auto demo = 100.0 * demoShares[band];
        addText ("DEMO_SHARE_B" + juce::String ((int) band), juce::String (demo, 1) + "%", "the demo clip's " + what);

        const auto spread = [] (const Extremes& e)
        { return juce::String (e.lowest, 1) + "% .. " + juce::String (e.highest, 1) + "%"; };
        // The verdict uses unrounded shares and the whole corpus' range, ends included. With a
        // range of 4.0 to 31.5, a demo share of 12.3 holds and 31.6 does not.
        checked.push_back ({ "the demo clip's " + what + " inside the corpus' " + spread (all),
                             "demo " + juce::String (demo, 1) + "%", spread (halves[0]), spread (halves[1]),
                             demo >= all.lowest && demo <= all.highest });
    }
}

juce::String CorpusClaims::format (double value, Format format) const
{
    switch (format)
    {
        case Format::decibels:
            // Rises get a plus sign only once they would show as at least a tenth: 0.04 prints as
            // 0.0, not +0.0, while 0.06 prints as +0.1. Negative values bring their own sign.
            return (value > 0.05 ? "+" : "") + juce::String (value, 1);
        case Format::percent:
            return juce::String (juce::roundToInt (value)) + "%";
        case Format::count:
            return juce::String (juce::roundToInt (value));
        case Format::text:
            break;
    }

    return {};
}

// Gives each check two lines, the claim and then the stated and measured values in columns. Failed
// claims start with an exclamation mark that takes the place of the indent, so the text stays
// aligned. Padding never cuts, so a long entry pushes the next column to the right.
juce::String CorpusClaims::sideBySide (const std::vector<Check>& checks)
{
    juce::String text;

    for (const auto& check : checks)
        text << (check.holds ? "  " : "! ") << check.claim << (check.holds ? "" : "  -- DOES NOT HOLD") << "\n      "
             << ("stated " + check.stated).paddedRight (' ', 34)
             << ("half A " + check.measuredHalf).paddedRight (' ', 40) << "half B " << check.heldOutHalf << "\n";

    return text;
}

// Keeps the order of the checks. An empty result means every claim held; worst cases never appear,
// as they are entered as holding.
juce::StringArray CorpusClaims::broken (const std::vector<Check>& checks)
{
    juce::StringArray claims;

    for (const auto& check : checks)
        if (! check.holds)
            claims.add (check.claim);

    return claims;
}
