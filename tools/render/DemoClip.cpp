/*
 * Synthesises a stereo clip frame by frame from formulas of time. For each frame the generator
 * works out the time and the bar, asks the pad, pluck, bass and kick functions for their values
 * and adds noise bursts for the hats. Only the random generator carries state from one frame to
 * the next. The sum is faded at both ends and then scaled to a fixed peak.
 */
#include "DemoClip.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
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

struct Voice
{
    double left = 0.0, right = 0.0;
};

Voice padAt (double t, int bar)
{
    Voice v;
    const double barT = std::fmod (t, 4 * beatSeconds);

    for (int i = 0; i < 3; ++i)
    {
        const auto hz = noteHz (chordNotes[bar][i]);
        const auto swell = 0.05 * envelope (barT, 0.25, 3.0);
        // Two slightly detuned partial stacks give the pad its natural width.
        for (int harmonic = 1; harmonic <= 4; ++harmonic)
        {
            const auto level = swell / harmonic;
            v.left += level * std::sin (twoPi * hz * 1.002 * harmonic * t + i);
            v.right += level * std::sin (twoPi * hz * 0.998 * harmonic * t + 2 * i);
        }
    }

    return v;
}

Voice pluckAt (double t, int bar)
{
    // Steps count on across bars. At t = 2.6 s this is step 10, 0.1 s in; the pattern gives index
    // 1 of the chord of bar 1, and 57 + 12 = 69 sounds at 440 Hz.
    const auto step = (int) (t / (beatSeconds / 2));
    const auto stepT = t - step * (beatSeconds / 2);
    const auto note = chordNotes[bar][pluckPattern[step % 8]] + 12;
    const auto hz = noteHz (note);
    const auto tone = envelope (stepT, 0.002, 0.18) * (std::sin (twoPi * hz * t) + 0.3 * std::sin (twoPi * 2 * hz * t));
    const auto pan = 0.5 + 0.35 * std::sin (twoPi * 0.125 * t); // drifts across the image
    // Cosine and sine of the same angle keep the summed power of both channels constant while pan
    // moves between 0.15 and 0.85.
    return { 0.22 * tone * std::cos (pan * juce::MathConstants<double>::halfPi),
             0.22 * tone * std::sin (pan * juce::MathConstants<double>::halfPi) };
}

double bassAt (double t, int bar)
{
    const auto beatT = std::fmod (t, beatSeconds);
    const auto hz = noteHz (bassNotes[bar]);
    return 0.28 * envelope (beatT, 0.005, 0.4) * std::tanh (1.5 * std::sin (twoPi * hz * t));
}

double kickAt (double t)
{
    const auto beatT = std::fmod (t, beatSeconds);
    // The pitch heard is the slope of sweepHz * beatT, so it falls faster than sweepHz: at 0.03 s
    // sweepHz is about 78 Hz but the slope is already 45 Hz.
    const auto sweepHz = 45.0 + 90.0 * std::exp (-beatT / 0.03);
    return 0.5 * envelope (beatT, 0.001, 0.12) * std::sin (twoPi * sweepHz * beatT);
}
} // namespace

juce::AudioBuffer<float> DemoClip::generate()
{
    const auto numFrames = (int) (sampleRate * lengthSeconds);
    juce::AudioBuffer<float> clip (2, numFrames);
    juce::Random noise (2024);

    for (int i = 0; i < numFrames; ++i)
    {
        const auto t = i / sampleRate;
        const auto bar = (int) (t / (4 * beatSeconds)) % 4;
        const auto pad = padAt (t, bar);
        const auto pluck = pluckAt (t, bar);
        const auto mono = bassAt (t, bar) + kickAt (t);
        // Hats on the off-beats lean left, the sixteenths in between lean right.
        const auto hatT = std::fmod (t + beatSeconds / 2, beatSeconds);
        const auto tickT = std::fmod (t + beatSeconds / 4, beatSeconds / 2);
        const auto hiss = noise.nextDouble() * 2.0 - 1.0;
        const auto hat = 0.06 * envelope (hatT, 0.0005, 0.03) * hiss;
        const auto tick = 0.03 * envelope (tickT, 0.0005, 0.015) * hiss;

        // The smallest value wins: 10 ms up from zero, full level, then 0.3 s down towards zero.
        const auto fade = std::min ({ 1.0, t / 0.01, (lengthSeconds - t) / 0.3 });
        clip.setSample (0, i, (float) (fade * (pad.left + pluck.left + mono + hat + 0.4 * tick)));
        clip.setSample (1, i, (float) (fade * (pad.right + pluck.right + mono + 0.5 * hat + tick)));
    }

    // Leave the plug-in some headroom: peaks at -3 dBFS.
    clip.applyGain (0.708f / clip.getMagnitude (0, numFrames));
    return clip;
}
