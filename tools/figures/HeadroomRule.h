#pragma once

#include "CorpusClaims.h"
#include "MusicCorpus.h"

#include <vector>

// The headroom advice of the manual as a rule: at each BRENMOR step, the highest true
// peak the input may have for the output to stay at or under -1 dBTP. It comes from the
// largest true-peak rise that the measured half of the corpus shows at that step, at
// either level, rounded up to half a dB, plus a margin, since a quieter input is widened
// a little more. It is then tested on every clip of both halves: each clip brought to
// the rule's true peak, and each clip mastered quieter than that as it is.
class HeadroomRule
{
public:
    static constexpr double marginDb = 0.5;

    HeadroomRule (const MusicCorpus& corpus, const std::vector<MusicCorpus::Findings>& asMastered,
                  const std::vector<MusicCorpus::Findings>& peakScaled);

    // The highest input true peak, dBTP, the rule allows at each step of MusicCorpus::macroStep.
    const std::vector<double>& ceilingsDbtp() const noexcept { return ceilings; }
    const std::vector<CorpusClaims::Figure>& figures() const noexcept { return recorded; }
    const std::vector<CorpusClaims::Check>& checks() const noexcept { return checked; }

private:
    std::vector<double> ceilings;
    std::vector<CorpusClaims::Figure> recorded;
    std::vector<CorpusClaims::Check> checked;
};
