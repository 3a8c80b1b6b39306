#pragma once

#include "engine/WideningEngine.h"

#include <array>
#include <cmath>
#include <complex>
#include <random>

// What the engine's behaviour tests share: the settings the processor writes, noise, and the
// responses and tone meter their expected values are computed with.
namespace WideningEngineTestSupport
{
inline constexpr double pi = 3.14159265358979323846;

// What the processor writes into the engine before each block.
struct Settings
{
    float macro = 0.0f;
    bool rainbow = false;
    float monoBelowHz = 0.0f;
    std::array<float, WideningEngine::numControls> controls { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
};

// Either engine: the straightforward reference engine takes the same inputs.
template <typename Engine> void writeControls (Engine& engine, const Settings& settings)
{
    engine.controlTargets = settings.controls;
    engine.macroTarget = settings.macro;
    engine.rainbowTarget = settings.rainbow ? 1.0f : 0.0f;
    engine.monoBelowHz = settings.monoBelowHz;
}

// Settings written before prepare take effect at once, with no glide.
inline void prepareWith (WideningEngine& engine, const Settings& settings, double sampleRate)
{
    writeControls (engine, settings);
    engine.prepare (sampleRate);
}

inline float uniformNoise (std::minstd_rand& random)
{
    return static_cast<float> (random() - random.min()) / static_cast<float> (random.max() - random.min()) * 2.0f -
           1.0f;
}

inline double seconds (int samples, double sampleRate)
{
    return samples / sampleRate;
}

// Gain of y = x - lowpass (x) with the engine's one-pole lowpass, at one frequency.
inline std::complex<double> lowpassResponse (double cornerHz, double frequencyHz, double sampleRate)
{
    const double c = std::exp (-2.0 * pi * cornerHz / sampleRate);
    const auto zInverse = std::polar (1.0, -2.0 * pi * frequencyHz / sampleRate);
    return (1.0 - c) / (1.0 - c * zInverse);
}

inline std::complex<double> highpassResponse (double cornerHz, double frequencyHz, double sampleRate)
{
    return 1.0 - lowpassResponse (cornerHz, frequencyHz, sampleRate);
}

// Amplitude of the frequencyHz component of a signal holding a whole number of its periods.
struct ToneMeter
{
    double omega;
    double inPhase = 0.0;
    double quadrature = 0.0;
    int count = 0;

    void add (double value, int sampleIndex)
    {
        inPhase += value * std::sin (omega * sampleIndex);
        quadrature += value * std::cos (omega * sampleIndex);
        ++count;
    }

    double amplitude() const { return 2.0 / count * std::hypot (inPhase, quadrature); }
};
} // namespace WideningEngineTestSupport
