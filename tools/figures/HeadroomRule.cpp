/*
 * Derives how high an input's true peak may be at each step of BRENMOR for the output to stay
 * under the limit, then tests that rule on the whole corpus. The constructor does it all in order:
 * ceilings come from the measured half, each clip is rendered at its ceiling in parallel, and the
 * results become checks, figures and a Markdown table. The held-out half has no part in setting
 * the ceilings, which is what makes its check meaningful.
 */
#include "HeadroomRule.h"

#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr auto limitDbtp = LoudnessFigures::truePeakLimitDbtp;
// At BRENMOR 0 the output is the input to within rounding, far below what a meter shows.
constexpr auto roundingDb = 0.001;

// The highest output true peak seen following the rule, and on which clip.
struct Worst
{
    // Minus infinity lets the first reading win, and clip stays -1 until then. The clip is later
    // used as an index, so each half needs at least one clip.
    double truePeakDbtp = -std::numeric_limits<double>::infinity();
    int clip = -1;

    void add (double truePeak, int index)
    {
        if (truePeak > truePeakDbtp)
        {
            truePeakDbtp = truePeak;
            clip = index;
        }
    }
};

juce::String dbtpText (double db)
{
    // The threshold follows the rounding to one decimal: 0.04 prints as 0.0 without a sign, 0.06
    // as +0.1.
    return (db > 0.05 ? "+" : "") + juce::String (db, 1) + " dBTP";
}
} // namespace

HeadroomRule::HeadroomRule (const MusicCorpus& corpus, const std::vector<MusicCorpus::Findings>& asMastered,
                            const std::vector<MusicCorpus::Findings>& peakScaled)
{
    const auto& clips = corpus.clips();
    const auto numClips = (int) clips.size();

    for (int step = 0; step < MusicCorpus::numSteps; ++step)
    {
        // Starts at 0, so a step that only lowers peaks never earns a ceiling above the limit. The
        // rise kept is the largest over both input levels.
        auto rise = 0.0;

        for (int i = 0; i < numClips; ++i)
            if (clips[(size_t) i].inMeasuredHalf())
                rise = std::max ({ rise, asMastered[(size_t) i].truePeakRiseDb (step),
                                   peakScaled[(size_t) i].truePeakRiseDb (step) });

        // At 0 the output is the input to within rounding: no headroom beyond the limit itself.
        const auto headroom = step == 0 ? 0.0 : std::ceil (2.0 * rise - 1.0e-9) / 2.0 + marginDb;
        // The rise is rounded up to half a dB before the margin is added: 1.2 dB becomes 1.5.
        // Taking off 1.0e-9 keeps a rise of 1.5 with a trace of floating-point error from being
        // pushed to 2.0. Ceilings are appended in step order and read by step below.
        ceilings.push_back (limitDbtp - headroom);
    }

    // Every clip at every step, brought to the true peak the rule allows.
    std::vector<double> followed ((size_t) (numClips * MusicCorpus::numSteps));
    MusicCorpus::forEachInParallel (
        numClips * MusicCorpus::numSteps,
        [&] (int job)
        {
            // Splits the job number into clip and step; the loop below finds the result again at
            // clip * numSteps + step, so both must change together.
            const auto clip = job / MusicCorpus::numSteps;
            const auto step = job % MusicCorpus::numSteps;
            const auto& audio = clips[(size_t) clip].asMastered;
            // Brings the clip's input exactly to the ceiling, up or down: with a ceiling of -2.5
            // dBTP, a clip at +0.3 is turned down by 2.8 dB.
            const auto gainDb = ceilings[(size_t) step] - asMastered[(size_t) clip].inputTruePeakDbtp;
            followed[(size_t) job] = MusicCorpus::outputTruePeakDbtp (audio, step * MusicCorpus::macroStep, gainDb);
        });

    Worst overall;
    auto overallStep = 0;
    juce::String table = "| BRENMOR |", ceilingRow = "| input true peak at most |",
                 seenRow = "| highest output true peak seen |", rule = "|---|";

    for (int step = 0; step < MusicCorpus::numSteps; ++step)
    {
        // Index 0 is the measured half, 1 the held-out half. Each takes the worst of its clips at
        // the ceiling and of those that already meet the rule unchanged.
        Worst halves[2];

        for (int i = 0; i < numClips; ++i)
        {
            const auto half = clips[(size_t) i].inMeasuredHalf() ? 0 : 1;
            halves[half].add (followed[(size_t) (i * MusicCorpus::numSteps + step)], i);

            // A clip mastered quieter than the rule's true peak, as it is.
            if (asMastered[(size_t) i].inputTruePeakDbtp <= ceilings[(size_t) step])
                halves[half].add (asMastered[(size_t) i].truePeakDbtp[(size_t) step], i);
        }

        const auto macro = step * MusicCorpus::macroStep;
        const auto seen = [&clips] (const Worst& w)
        { return dbtpText (w.truePeakDbtp) + " (" + clips[(size_t) w.clip].name + ")"; };
        // Both halves must stay under the limit. At step 0 the ceiling is the limit itself, so
        // without the tolerance a tiny rounding error would break the claim.
        const auto holds = std::max (halves[0].truePeakDbtp, halves[1].truePeakDbtp) <= limitDbtp + roundingDb;
        checked.push_back ({ "output true peak at BRENMOR " + juce::String (macro) + "% following the rule",
                             "input <= " + dbtpText (ceilings[(size_t) step]), seen (halves[0]), seen (halves[1]),
                             holds });

        // At 0 every clip sits at the ceiling itself; the closest call is one that widens.
        for (const auto& half : halves)
            if (step > 0 && half.truePeakDbtp > overall.truePeakDbtp)
            {
                overall = half;
                overallStep = step;
            }

        const auto m = "_M" + juce::String (macro);
        const auto headroom = limitDbtp - ceilings[(size_t) step];
        recorded.push_back ({ "HEADROOM" + m,
                              CorpusClaims::Format::decibels,
                              headroom,
                              {},
                              "headroom under -1 dBTP the input needs at BRENMOR " + juce::String (macro) + "%, dB" });
        recorded.push_back (
            { "HEADROOM_CEILING" + m,
              CorpusClaims::Format::decibels,
              ceilings[(size_t) step],
              {},
              "highest input true peak, dBTP, the rule allows at BRENMOR " + juce::String (macro) + "%" });

        // Figures and checks are made for every step, but the table gets a column only at
        // multiples of 10. All four rows grow together here, which keeps their columns aligned.
        if (macro % 10 == 0)
        {
            const auto worst = std::max (halves[0].truePeakDbtp, halves[1].truePeakDbtp);
            table << " " << macro << "% |";
            rule << "---|";
            ceilingRow << " " << juce::String (ceilings[(size_t) step], 1) << " |";
            seenRow << " " << juce::String (worst, 1) << " |";
        }
    }

    // The rule row has to follow the heading row directly for Markdown to read this as a table.
    recorded.push_back ({ "HEADROOM_TABLE", CorpusClaims::Format::text, 0.0,
                          table + "\n" + rule + "\n" + ceilingRow + "\n" + seenRow,
                          "the headroom rule at every 10% of BRENMOR, dBTP, with the highest output true peak seen" });
    recorded.push_back ({ "HEADROOM_MARGIN",
                          CorpusClaims::Format::decibels,
                          marginDb,
                          {},
                          "margin the headroom rule adds to the largest rise of the measured half, dB" });
    // overall is filled only by steps above 0, so there has to be at least one such step for its
    // clip to be a valid index.
    recorded.push_back ({ "HEADROOM_WORST_NAME", CorpusClaims::Format::text, 0.0, clips[(size_t) overall.clip].name,
                          "the clip that comes closest to -1 dBTP following the headroom rule" });
    recorded.push_back ({ "HEADROOM_WORST_DBTP",
                          CorpusClaims::Format::decibels,
                          overall.truePeakDbtp,
                          {},
                          "its output true peak, dBTP, following the rule" });
    recorded.push_back ({ "HEADROOM_WORST_AT", CorpusClaims::Format::text, 0.0,
                          juce::String (overallStep * MusicCorpus::macroStep) + "%",
                          "the BRENMOR at which it comes closest" });
}
