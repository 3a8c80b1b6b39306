/*
 * Feeds small invented corpora to the claims checker and compares the figures it states and the
 * checks it passes with values worked out by hand. One table of rows is turned into both the
 * corpus and its findings, and the two go into a claims object together with the demo clip's band
 * shares. The tests then look up a check by the start of its claim, or a figure by its key. The
 * findings built here carry no clip name, so both lists must keep the order of the rows.
 */
#include "CorpusClaims.h"
#include "MusicCorpus.h"

#include <gtest/gtest.h>

#include <algorithm>

// The held-out check of the manual's claims about music, on made-up findings: what the
// measured half states, what the held-out half may break, and what is only reported.
namespace
{
using Findings = MusicCorpus::Findings;

// One made-up clip. The half goes into the corpus and the other fields into the findings, so a
// test varies just the quantity it is about.
struct ClipFigures
{
    const char* half;
    double widenAt100; // side/mid change at BRENMOR 100%, dB
    bool overFullScale;
    double samplePeakAt100; // dBFS, of the clip scaled to -1 dBFS
    double lowestBandShare; // of the side below 120 Hz
};

// Names come from the row index, counted from 0 across both halves, so the third row is "clip-2"
// whichever half it belongs to.
MusicCorpus corpusOf (const std::vector<ClipFigures>& rows)
{
    std::vector<MusicCorpus::Clip> clips;

    for (size_t i = 0; i < rows.size(); ++i)
        clips.push_back (
            { "clip-" + juce::String ((int) i), "test", "recording", rows[i].half, "package=1", "/file", "0", {}, {} });

    return MusicCorpus::of (std::move (clips));
}

std::vector<Findings> findingsOf (const std::vector<ClipFigures>& rows)
{
    std::vector<Findings> all;

    for (const auto& row : rows)
    {
        Findings found;
        found.inputSideToMidDb = -10.0;
        found.sideToMidDb.assign (MusicCorpus::numSteps, -10.0);
        // Only the last step, BRENMOR 100%, departs from the input's -10 dB: a row that widens by
        // 2 dB ends at -8 dB.
        found.sideToMidDb.back() = -10.0 + row.widenAt100;
        found.truePeakDbtp.assign (MusicCorpus::numSteps, -1.0);
        found.widerFrom = row.widenAt100 > 0.0 ? 100 : -1;
        // The last band takes up what the lowest one leaves, so the shares sum to 1. A row's
        // lowest share must therefore not exceed 0.2, or the last band would turn negative.
        found.inputSideBandShare = { row.lowestBandShare, 0.1, 0.5, 0.2, 0.2 - row.lowestBandShare };

        for (auto macro : MusicCorpus::detailMacros)
        {
            MusicCorpus::AtMacro at;
            at.macro = macro;
            at.samplePeakDbfs = macro == 100 ? row.samplePeakAt100 : -1.0;
            // Going over full scale is set apart from the sample peak: a row can have 10 samples
            // over while its peak stays at -1 dBFS. The count test relies on this, so its claim
            // follows the samples over, not the peak.
            at.samplesOverFullScale = macro == 100 && row.overFullScale ? 10 : 0;
            found.details.push_back (at);
        }

        all.push_back (found);
    }

    return all;
}

// Matches the beginning of the claim, so a test need not spell out the rest of its wording; the
// first match wins.
const CorpusClaims::Check& checkNamed (const CorpusClaims& claims, const juce::String& start)
{
    const auto& checks = claims.checks();
    const auto found =
        std::find_if (checks.begin(), checks.end(), [&] (const auto& check) { return check.claim.startsWith (start); });
    EXPECT_NE (found, checks.end()) << start;
    return *found;
}

const CorpusClaims::Figure& figureNamed (const CorpusClaims& claims, const juce::String& key)
{
    const auto& figures = claims.figures();
    const auto found =
        std::find_if (figures.begin(), figures.end(), [&] (const auto& figure) { return figure.key == key; });
    EXPECT_NE (found, figures.end()) << key;
    return *found;
}

constexpr std::array<double, RenderReport::numBands> demoShares { 0.05, 0.1, 0.5, 0.2, 0.15 };
} // namespace

TEST (CorpusClaims, ARangeIsStatedFromTheMeasuredHalfAndHoldsOnlyWhereTheHeldOutHalfStaysInside)
{
    struct Case
    {
        double heldOutWiden;
        bool holds;
    };

    // Half A widens by 1 to 3 dB; the stated range is that, widened by the 1.5 dB margin and
    // rounded out to half a dB: -0.5 to +4.5 dB.
    for (const auto& [heldOutWiden, holds] :
         { Case { 2.0, true }, Case { 4.5, true }, Case { 4.6, false }, Case { -0.5, true }, Case { -0.6, false } })
    {
        // Only the fourth row changes between cases. The other held-out clip, at 2 dB, is well
        // inside the range, so the outcome hangs on a single clip.
        const std::vector<ClipFigures> rows { { "A", 1.0, false, -1.0, 0.1 },
                                              { "A", 3.0, false, -1.0, 0.1 },
                                              { "B", 2.0, false, -1.0, 0.1 },
                                              { "B", heldOutWiden, false, -1.0, 0.1 } };
        const auto corpus = corpusOf (rows);
        const auto findings = findingsOf (rows);
        const CorpusClaims claims (corpus, findings, findings, demoShares);

        // The bounds stay the same in each case, which shows that held-out clips do not stretch
        // them: 1 - 1.5 = -0.5 and 3 + 1.5 = 4.5, both already on a half dB.
        EXPECT_DOUBLE_EQ (figureNamed (claims, "CORPUS_WIDEN_M100_LOW").value, -0.5);
        EXPECT_DOUBLE_EQ (figureNamed (claims, "CORPUS_WIDEN_M100_HIGH").value, 4.5);
        EXPECT_EQ (checkNamed (claims, "side/mid change, dB, at BRENMOR 100%").holds, holds) << heldOutWiden;
        EXPECT_EQ (CorpusClaims::broken (claims.checks())
                       .contains (checkNamed (claims, "side/mid change, dB, at BRENMOR 100%").claim),
                   ! holds);
    }
}

TEST (CorpusClaims, ACountHoldsWhenBothHalvesShowAboutTheSameShare)
{
    // Over 0 dBFS at 100%: one of four in each half holds; four of four against none does not.
    const auto overs = [] (int inA, int inB)
    {
        std::vector<ClipFigures> rows;

        // The first inA clips of the half go over, the remaining ones do not.
        for (int i = 0; i < 4; ++i)
            rows.push_back ({ "A", 1.0, i < inA, -1.0, 0.1 });

        for (int i = 0; i < 4; ++i)
            rows.push_back ({ "B", 1.0, i < inB, -1.0, 0.1 });

        return rows;
    };

    // Two of four against one of four, 50% against 25%, still counts as about the same share. The
    // total figure adds the halves, so that case states 3.
    for (const auto& [inA, inB, holds] : { std::tuple { 1, 1, true }, { 2, 1, true }, { 4, 0, false } })
    {
        const auto rows = overs (inA, inB);
        const auto corpus = corpusOf (rows);
        const auto findings = findingsOf (rows);
        const CorpusClaims claims (corpus, findings, findings, demoShares);
        const auto& check = checkNamed (claims, "clips peaking at -1 dBFS that go over 0 dBFS at BRENMOR 100%");
        EXPECT_EQ (check.holds, holds) << inA << " and " << inB;
        EXPECT_EQ (figureNamed (claims, "CORPUS_OVER_M100").value, inA + inB);
        EXPECT_EQ (figureNamed (claims, "CORPUS_OVER_M100_A").value, inA);
        EXPECT_EQ (figureNamed (claims, "CORPUS_OVER_M100_B").value, inB);
    }
}

TEST (CorpusClaims, AWorstCaseIsTheLargestSeenOnTheWholeCorpusAndNamesItsClip)
{
    // The largest peak, 3.2, is in the held-out half and 2.2 dB above the measured half's largest.
    // The check holds all the same, since a worst case is reported rather than predicted.
    const std::vector<ClipFigures> rows { { "A", 1.0, false, 0.5, 0.1 },
                                          { "A", 1.0, false, 1.0, 0.1 },
                                          { "B", 1.0, false, 3.2, 0.1 },
                                          { "B", 1.0, false, -0.4, 0.1 } };
    const auto corpus = corpusOf (rows);
    const auto findings = findingsOf (rows);
    const CorpusClaims claims (corpus, findings, findings, demoShares);

    EXPECT_DOUBLE_EQ (figureNamed (claims, "CORPUS_PEAK_M100_HIGH").value, 3.2) << "the held-out half's, not a bound";
    EXPECT_EQ (figureNamed (claims, "CORPUS_PEAK_M100_NAME").text, "clip-2");
    EXPECT_TRUE (checkNamed (claims, "largest output sample peak").holds);
}

TEST (CorpusClaims, TheDemoClipMustLieInsideTheCorpusRangeInEveryBand)
{
    for (const auto& [demoBass, holds] : { std::pair { 0.05, true }, { 0.01, false } })
    {
        // The lowest band's share runs from 0.02 to 0.15 over these clips, so a demo share of 0.05
        // lies inside and 0.01 below.
        const std::vector<ClipFigures> rows { { "A", 1.0, false, -1.0, 0.02 },
                                              { "A", 1.0, false, -1.0, 0.1 },
                                              { "B", 1.0, false, -1.0, 0.04 },
                                              { "B", 1.0, false, -1.0, 0.15 } };
        const auto corpus = corpusOf (rows);
        const auto findings = findingsOf (rows);
        // The other bands keep their shares and are not rescaled, so with 0.01 the demo's shares
        // sum to 0.96; the test reads the lowest band's check alone.
        auto shares = demoShares;
        shares[0] = demoBass;
        const CorpusClaims claims (corpus, findings, findings, shares);
        EXPECT_EQ (checkNamed (claims, "the demo clip's share of the side energy in band below 120 Hz").holds, holds)
            << demoBass;
    }
}
