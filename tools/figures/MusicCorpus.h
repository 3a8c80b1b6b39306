#pragma once

#include "RenderReport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <functional>
#include <variant>
#include <vector>

// The clips of real music that scripts/music-corpus makes from Debian packages, and
// what the plug-in does to each of them: the manual's figures about music. Each clip
// is measured twice: at the level it was mastered at, and scaled to a sample peak of
// -1 dBFS, as a master finished to that peak would be. The manifest puts every clip in
// one of two fixed halves: the figures are measured on one and checked on the other.
class MusicCorpus
{
public:
    static constexpr double peakDbfs = -1.0;
    static constexpr int macroStep = 5;
    static constexpr int numSteps = 100 / macroStep + 1;
    // The BRENMOR settings at which loudness, peaks and the read-out are measured.
    static constexpr std::array<int, 5> detailMacros { 0, 25, 50, 75, 100 };
    // BRENMOR settings for the rainbow on the clips folded to mono.
    static constexpr std::array<int, 3> rainbowMacros { 0, 50, 100 };

    enum class Series
    {
        asMastered, // the level the clip was mastered at
        peakScaled, // scaled to a sample peak of peakDbfs
    };

    struct Clip
    {
        juce::String name, character, kind, half, package, file, sha256;
        juce::AudioBuffer<float> asMastered; // 48 kHz stereo
        juce::AudioBuffer<float> peakScaled;

        bool isRecording() const { return kind != "rendered"; }
        bool inMeasuredHalf() const { return half == "A"; }
        const juce::AudioBuffer<float>& audio (Series series) const
        {
            return series == Series::asMastered ? asMastered : peakScaled;
        }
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
        double inputSamplePeakDbfs = 0.0, inputTruePeakDbtp = 0.0, inputLufs = 0.0;
        std::array<double, RenderReport::numBands> inputSideBandShare {}; // 0..1
        std::vector<double> sideToMidDb;                                  // at 0, macroStep, .. 100
        std::vector<double> truePeakDbtp;                                 // at 0, macroStep, .. 100
        std::vector<AtMacro> details;                                     // at detailMacros
        std::array<double, rainbowMacros.size()> rainbowMonoSideToMidDb {};
        int widerFrom = -1; // the lowest BRENMOR that comes out wider, or -1
        // The largest difference of any output sample from its input at BRENMOR 0 with
        // the rainbow off and MONO BELOW at ORIGINAL.
        double passThroughDifference = 0.0;

        const AtMacro& at (int macro) const;
        double truePeakRiseDb (int step) const { return truePeakDbtp[(size_t) step] - inputTruePeakDbtp; }
    };

    // Reads the manifest scripts/music-corpus wrote; an error message when a clip is
    // missing or unreadable.
    static std::variant<MusicCorpus, juce::String> load (const juce::File& manifest);

    // A corpus of clips already in memory.
    static MusicCorpus of (std::vector<Clip> clips);

    // The side band shares and the side/mid of any clip, as measured for the corpus.
    static std::array<double, RenderReport::numBands> sideBandShares (const juce::AudioBuffer<float>& clip);
    // Renders the clip through the plug-in at every setting the findings need.
    static Findings measure (const juce::AudioBuffer<float>& clip);
    // The true peak, dBTP, of the plug-in's output for the clip scaled by gainDb at BRENMOR macro.
    static double outputTruePeakDbtp (const juce::AudioBuffer<float>& clip, int macro, double gainDb);
    // The true peak, dBTP, of a clip as it is.
    static double truePeakDbtpOf (const juce::AudioBuffer<float>& clip);

    // Runs job (0 .. count-1) on a few threads at once; each job must touch only its own results.
    static void forEachInParallel (int count, const std::function<void (int)>& job);

    const std::vector<Clip>& clips() const noexcept { return entries; }

private:
    std::vector<Clip> entries;
};
