/*
 * Feeds stereo blocks to libebur128 and keeps beside it what the library does not report: when the
 * signal goes over. Each add() scans the samples, passes them on and then asks for the true peak
 * of just that block, with framesSeen turning positions into seconds. figures() can be called
 * between blocks; it joins these running notes with the library's totals and changes neither.
 */
#include "LoudnessMeter.h"

#include <ebur128.h>

#include <cmath>

namespace
{
// The true-peak mode includes the sample-peak mode, which figures() relies on when it asks for
// both.
constexpr int measuredModes = EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK;
} // namespace

struct LoudnessMeter::Library
{
    explicit Library (double sampleRate)
        : state (ebur128_init (2, (unsigned long) sampleRate, measuredModes))
    {
    }

    ~Library() { ebur128_destroy (&state); }

    Library (const Library&) = delete;
    Library& operator= (const Library&) = delete;

    ebur128_state* state;
};

double decibelsOf (double amplitude) noexcept
{
    return amplitude > 0.0 ? 20.0 * std::log10 (amplitude) : -std::numeric_limits<double>::infinity();
}

LoudnessMeter::LoudnessMeter (double sampleRate)
    : library (std::make_unique<Library> (sampleRate))
    , rate (sampleRate)
{
    jassert (library->state != nullptr);
}

LoudnessMeter::~LoudnessMeter() = default;

// The buffer must hold at least two channels of numFrames samples. Blocks must come in signal
// order without gaps, or the reported times shift.
void LoudnessMeter::add (const juce::AudioBuffer<float>& buffer, int numFrames)
{
    auto* state = library->state;

    if (state == nullptr || numFrames <= 0)
        return;

    interleaved.resize ((size_t) numFrames * 2);
    const float* channels[] = { buffer.getReadPointer (0), buffer.getReadPointer (1) };

    for (int i = 0; i < numFrames; ++i)
        for (size_t channel = 0; channel < 2; ++channel)
        {
            const auto sample = channels[channel][i];
            interleaved[(size_t) i * 2 + channel] = sample;

            if (std::abs (sample) > 1.0f)
            {
                if (! running.firstOverFullScaleSeconds.has_value())
                    running.firstOverFullScaleSeconds = (double) (framesSeen + i) / rate;

                // Each channel counts by itself, so a frame that is over on both sides adds 2.
                ++running.samplesOverFullScale;
            }
        }

    ebur128_add_frames_float (state, interleaved.data(), (size_t) numFrames);

    double blockTruePeak = 0.0;

    for (unsigned int channel = 0; channel < 2; ++channel)
    {
        double peak = 0.0;
        // This covers only the frames of the last add call, so it must follow that call directly.
        ebur128_prev_true_peak (state, channel, &peak);
        blockTruePeak = std::max (blockTruePeak, peak);
    }

    const auto blockStart = (double) framesSeen / rate;

    if (blockTruePeak > running.truePeak)
    {
        running.truePeak = blockTruePeak;
        running.truePeakSeconds = blockStart;
    }

    // The limit of -1 dBTP is an amplitude of about 0.891. The time is the start of the block, so
    // its precision is the block length.
    if (! running.firstTruePeakOverLimitSeconds.has_value() &&
        decibelsOf (blockTruePeak) > LoudnessFigures::truePeakLimitDbtp)
        running.firstTruePeakOverLimitSeconds = blockStart;

    // Advanced last, because the times above count from the block's first frame.
    framesSeen += numFrames;
}

LoudnessFigures LoudnessMeter::figures() const
{
    auto result = running;
    auto* state = library->state;

    if (state == nullptr)
        return result;

    double value = 0.0;

    // A silent or too short signal gives no finite loudness; the default of -inf then stays in the
    // result.
    if (ebur128_loudness_global (state, &value) == EBUR128_SUCCESS && std::isfinite (value))
        result.integratedLufs = value;

    if (ebur128_loudness_range (state, &value) == EBUR128_SUCCESS && std::isfinite (value))
        result.rangeLu = value;

    // The library's peaks over the whole signal replace the running ones; the louder channel wins.
    result.samplePeak = 0.0;
    result.truePeak = 0.0;

    for (unsigned int channel = 0; channel < 2; ++channel)
    {
        if (ebur128_sample_peak (state, channel, &value) == EBUR128_SUCCESS)
            result.samplePeak = std::max (result.samplePeak, value);

        if (ebur128_true_peak (state, channel, &value) == EBUR128_SUCCESS)
            result.truePeak = std::max (result.truePeak, value);
    }

    return result;
}
