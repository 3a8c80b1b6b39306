#pragma once

#include "RenderReport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <variant>
#include <vector>

// The clips of real music that scripts/music-corpus makes from Debian packages, and
// what the plug-in does to each of them: the manual's figures about music. Every
// clip is scaled to a sample peak of -1 dBFS first, as a finished master would be.
class MusicCorpus
{
public:
    static constexpr double peakDbfs = -1.0;
    static constexpr int macroStep = 5;
    // The BRENMOR settings at which loudness, peaks and the read-out are measured.
    static constexpr std::array<int, 5> detailMacros { 0, 25, 50, 75, 100 };
    // BRENMOR settings for the rainbow on the clips folded to mono.
    static constexpr std::array<int, 3> rainbowMacros { 0, 50, 100 };

    struct Clip
    {
        juce::String name, character, package, file, sha256;
        juce::AudioBuffer<float> audio; // 48 kHz stereo
    };

    struct AtMacro
    {
        int macro = 0;
        double loudnessChangeLu = 0.0;
        double samplePeakDbfs = 0.0, truePeakDbtp = 0.0;
        juce::int64 samplesOverFullScale = 0;
        double phaseRiskShare = 0.0; // of the output's 50 ms windows, 0..1
        double bassSideChangeDb = 0.0;
    };

    struct Findings
    {
        double inputSideToMidDb = 0.0, inputCorrelation = 0.0;
        double inputPhaseRiskShare = 0.0;
        double inputTruePeakDbtp = 0.0;
        std::array<double, RenderReport::numBands> inputSideBandShare {}; // 0..1
        std::vector<double> sideToMidDb;                                  // at 0, macroStep, .. 100
        std::vector<AtMacro> details;                                     // at detailMacros
        std::array<double, rainbowMacros.size()> rainbowMonoSideToMidDb {};
        int widerFrom = -1; // the lowest BRENMOR that comes out wider, or -1

        const AtMacro& at (int macro) const;
    };

    // Reads the manifest scripts/music-corpus wrote; an error message when a clip is
    // missing or unreadable.
    static std::variant<MusicCorpus, juce::String> load (const juce::File& manifest);

    // The side band shares and the side/mid of any clip, as measured for the corpus.
    static std::array<double, RenderReport::numBands> sideBandShares (const juce::AudioBuffer<float>& clip);
    // Renders the clip through the plug-in at every setting the findings need.
    static Findings measure (const juce::AudioBuffer<float>& clip);

    const std::vector<Clip>& clips() const noexcept { return entries; }

private:
    std::vector<Clip> entries;
};
