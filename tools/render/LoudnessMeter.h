#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// What the meter found in one stereo signal. Levels are linear amplitudes and
// loudness in LUFS; a loudness that could not be measured (silence, or less than
// the 400 ms one measurement needs) is -inf.
struct LoudnessFigures
{
    double integratedLufs = -std::numeric_limits<double>::infinity();
    double rangeLu = 0.0;
    double samplePeak = 0.0;
    double truePeak = 0.0;
    juce::int64 samplesOverFullScale = 0; // samples whose magnitude exceeds 1.0
    std::optional<double> firstOverFullScaleSeconds;
    std::optional<double> firstTruePeakOverLimitSeconds; // where the true peak first exceeds the limit below
    double truePeakSeconds = 0.0;                        // the start of the block that held the highest true peak

    static constexpr double truePeakLimitDbtp = -1.0;

    bool hasLoudness() const noexcept { return std::isfinite (integratedLufs); }
    bool isOverFullScale() const noexcept { return samplesOverFullScale > 0; }
    bool isOverTruePeakLimit() const noexcept { return firstTruePeakOverLimitSeconds.has_value(); }
};

// Loudness, loudness range and peaks of a stereo signal after EBU R128 and
// ITU-R BS.1770, measured by libebur128. The true peak is also taken for each
// block it is given, which says where the signal goes over.
class LoudnessMeter
{
public:
    explicit LoudnessMeter (double sampleRate);
    ~LoudnessMeter();
    LoudnessMeter (const LoudnessMeter&) = delete;
    LoudnessMeter& operator= (const LoudnessMeter&) = delete;

    void add (const juce::AudioBuffer<float>& buffer, int numFrames);
    LoudnessFigures figures() const;

private:
    struct Library; // the library's state, kept out of this header
    std::unique_ptr<Library> library;
    double rate;
    juce::int64 framesSeen = 0;
    std::vector<float> interleaved;
    LoudnessFigures running;
};

// Level helpers for the texts: dB of a linear amplitude, -inf for 0.
double decibelsOf (double amplitude) noexcept;
