#pragma once

// The two slow oscillators, of the micro delay and of the bloom, as phases in turns (0..1)
// kept in double: a float phase stepping by 0.011 / fs loses a growing part of each step to
// rounding near 1.
namespace Oscillators
{
inline double phaseIncrement (double lfoHz, double sampleRateHz) noexcept
{
    return lfoHz / sampleRateHz;
}

// Plain form. The kernel advances both oscillators in the two lanes of one vector with the
// same addition, and a wrap that subtracts 0 below 1: the same bits.
inline double advance (double phase, double increment) noexcept
{
    phase += increment;
    return phase >= 1.0 ? phase - 1.0 : phase;
}
} // namespace Oscillators
