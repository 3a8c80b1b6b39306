#include "DemoClip.h"

#include <array>
#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double halfPi = juce::MathConstants<double>::halfPi;
constexpr double beatSeconds = 0.5; // 120 bpm

// A minor-ish four-chord loop, one chord per bar, as MIDI note numbers.
constexpr int chordNotes[4][3] = { { 57, 60, 64 }, { 53, 57, 60 }, { 48, 52, 55 }, { 55, 59, 62 } };
constexpr int bassNotes[4] = { 33, 29, 36, 31 };
constexpr int pluckPattern[8] = { 0, 2, 1, 2, 0, 1, 2, 1 };

// Equal temperament around note 69 at 440 Hz: bass note 33 lies 36 semitones lower, three octaves,
// so it gives 440 / 8 = 55 Hz.
double noteHz (int note)
{
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

// Starts at zero and stays below one, since the rise and the decay multiply. Both time constants
// are in seconds and must not be zero.
double envelope (double t, double attack, double decay)
{
    return t < 0.0 ? 0.0 : (1.0 - std::exp (-t / attack)) * std::exp (-t / decay);
}

struct Stereo
{
    double left = 0.0, right = 0.0;

    Stereo& operator+= (Stereo other)
    {
        left += other.left;
        right += other.right;
        return *this;
    }
};

// Constant-power panning: 0 is hard left, 0.5 the centre, 1 hard right.
Stereo panned (double sample, double pan)
{
    return { sample * std::cos (pan * halfPi), sample * std::sin (pan * halfPi) };
}

// The chord pad: its body in the centre, its upper partials slightly detuned between
// the channels, as a chorus spreads them.
Stereo padAt (double t, int bar)
{
    Stereo v;
    const double barT = std::fmod (t, 4 * beatSeconds);
    const auto swell = 0.045 * envelope (barT, 0.25, 3.0);

    for (int i = 0; i < 3; ++i)
    {
        const auto hz = noteHz (chordNotes[bar][i]);

        const auto body = swell * std::sin (twoPi * hz * t + i);
        v += { body, body };
        // The second partial leans a little apart, as two voicings of a chord do.
        v.left += 0.5 * swell * std::sin (twoPi * hz * 2.0 * 1.002 * t + i);
        v.right += 0.5 * swell * std::sin (twoPi * hz * 2.0 * 0.998 * t + 3 * i);

        for (int harmonic = 4; harmonic <= 8; ++harmonic)
        {
            const auto level = 3.2 * swell / harmonic;
            v.left += level * std::sin (twoPi * hz * harmonic * 1.003 * t + i);
            v.right += level * std::sin (twoPi * hz * harmonic * 0.997 * t + 2 * i);
        }
    }

    return v;
}

// A bright plucked figure two octaves up that drifts across the image.
Stereo pluckAt (double t, int bar)
{
    const auto step = (int) (t / (beatSeconds / 2));
    const auto stepT = t - step * (beatSeconds / 2);
    const auto hz = noteHz (chordNotes[bar][pluckPattern[step % 8]] + 24);
    const auto tone =
        envelope (stepT, 0.002, 0.16) *
        (std::sin (twoPi * hz * t) + 0.45 * std::sin (twoPi * 2 * hz * t) + 0.2 * std::sin (twoPi * 3 * hz * t));
    return panned (0.36 * tone, 0.5 + 0.4 * std::sin (twoPi * 0.125 * t));
}

// A bass that sits in the centre, a touch stronger on the left as played bass often is.
Stereo bassAt (double t, int bar)
{
    const auto beatT = std::fmod (t, beatSeconds);
    const auto hz = noteHz (bassNotes[bar]);
    const auto bass = 0.28 * envelope (beatT, 0.005, 0.4) * std::tanh (1.5 * std::sin (twoPi * hz * t));
    return { 1.02 * bass, 0.98 * bass };
}

double kickAt (double t)
{
    const auto beatT = std::fmod (t, beatSeconds);
    const auto sweepHz = 45.0 + 90.0 * std::exp (-beatT / 0.03);
    return 0.5 * envelope (beatT, 0.001, 0.12) * std::sin (twoPi * sweepHz * beatT);
}

// One-pole high-pass filters, one per channel, for the noise of the drums and the room.
struct HighPass
{
    explicit HighPass (double cornerHz)
        : coefficient (std::exp (-twoPi * cornerHz / DemoClip::sampleRate))
    {
    }

    double process (double sample)
    {
        const auto output = coefficient * (previousOutput + sample - previousInput);
        previousInput = sample;
        previousOutput = output;
        return output;
    }

    double coefficient, previousInput = 0.0, previousOutput = 0.0;
};

// A one-pole low-pass, which takes the edge off the noise above the hats' band.
struct LowPass
{
    explicit LowPass (double cornerHz)
        : coefficient (1.0 - std::exp (-twoPi * cornerHz / DemoClip::sampleRate))
    {
    }

    double process (double sample) { return state += coefficient * (sample - state); }

    double coefficient, state = 0.0;
};
} // namespace

juce::AudioBuffer<float> DemoClip::generate()
{
    const auto numFrames = (int) (sampleRate * lengthSeconds);
    juce::AudioBuffer<float> clip (2, numFrames);
    juce::Random noise (2024);
    // The room: noise that differs between the channels, as a reverb's tail does,
    // and the hats' and shaker's noise, each high-passed twice.
    std::array<HighPass, 4> roomFilters { HighPass (1500.0), HighPass (1500.0), HighPass (1500.0), HighPass (1500.0) };
    std::array<HighPass, 2> hatFilters { HighPass (3000.0), HighPass (3000.0) };
    std::array<LowPass, 3> edgeFilters { LowPass (5000.0), LowPass (5000.0), LowPass (7000.0) };

    for (int i = 0; i < numFrames; ++i)
    {
        const auto t = i / sampleRate;
        const auto bar = (int) (t / (4 * beatSeconds)) % 4;
        Stereo mix = padAt (t, bar);
        mix += pluckAt (t, bar);
        mix += bassAt (t, bar);
        mix += { kickAt (t), kickAt (t) };

        // A snare on beats two and four, in the centre, and its room spread wide.
        const auto snareT = std::fmod (t + beatSeconds, 2 * beatSeconds);
        const auto snareBody = 0.12 * envelope (snareT, 0.001, 0.06) * std::sin (twoPi * 190.0 * snareT);
        const auto snareNoise = 0.07 * envelope (snareT, 0.001, 0.05) * (noise.nextDouble() * 2.0 - 1.0);
        mix += { snareBody + snareNoise, snareBody + snareNoise };
        const auto roomLevel = 0.6 * envelope (snareT, 0.004, 0.35) + 0.035;
        const auto roomLeft =
            edgeFilters[0].process (roomFilters[1].process (roomFilters[0].process (noise.nextDouble() * 2.0 - 1.0)));
        const auto roomRight =
            edgeFilters[1].process (roomFilters[3].process (roomFilters[2].process (noise.nextDouble() * 2.0 - 1.0)));
        mix += { roomLevel * roomLeft, roomLevel * roomRight };

        // Hats on the off-beats to the left, a shaker in sixteenths to the right.
        const auto hatT = std::fmod (t + beatSeconds / 2, beatSeconds);
        const auto shakerT = std::fmod (t, beatSeconds / 4);
        const auto hiss =
            edgeFilters[2].process (hatFilters[1].process (hatFilters[0].process (noise.nextDouble() * 2.0 - 1.0)));
        mix += panned (0.5 * envelope (hatT, 0.0005, 0.04) * hiss, 0.2);
        mix += panned (0.24 * envelope (shakerT, 0.003, 0.03) * hiss, 0.85);

        const auto fade = std::min ({ 1.0, t / 0.01, (lengthSeconds - t) / 0.3 });
        clip.setSample (0, i, (float) (fade * mix.left));
        clip.setSample (1, i, (float) (fade * mix.right));
    }

    // Leave the plug-in some headroom: peaks at -3 dBFS.
    clip.applyGain (0.708f / clip.getMagnitude (0, numFrames));
    return clip;
}
