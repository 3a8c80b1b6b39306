#pragma once

#include "processor/CorvalenAudioProcessor.h"

#include <array>
#include <cstdint>
#include <string>

// What the stress programs share: the parameter table, setting a parameter the
// way a host's automation does, and the control targets the engine must hold
// for a set of parameter values, worked out from the parameters' meaning rather
// than from the processor's code.
namespace StressSupport
{
inline constexpr int numParameters = 9;

// Every parameter of the plug-in, in layout order.
inline constexpr std::array<const char*, numParameters> parameterIds { "corvalen",  "rainbow",        "width",
                                                                       "harmonics", "micro_delay",    "depth",
                                                                       "glue",      "rainbow_amount", "mono_below" };

// Positions in that table of the parameters the programs set by name.
inline constexpr int macroIndex = 0;
inline constexpr int rainbowIndex = 1;
inline constexpr int widthIndex = 2;
inline constexpr int glueIndex = 6;
inline constexpr int monoBelowIndex = 8;

using ParameterValues = std::array<float, numParameters>;

juce::RangedAudioParameter& parameterOf (CorvalenAudioProcessor& processor, int index);

// The raw (denormalised) value the audio thread reads for a parameter.
float rawValueOf (CorvalenAudioProcessor& processor, int index);
ParameterValues rawValuesOf (CorvalenAudioProcessor& processor);

// The same without looking the parameters up each time.
using RawValuePointers = std::array<const std::atomic<float>*, numParameters>;
RawValuePointers rawValuePointersOf (CorvalenAudioProcessor& processor);
ParameterValues rawValuesOf (const RawValuePointers& pointers);

// Automation: sets the normalised value through setValueNotifyingHost, as a
// host does, and returns the raw value the parameter then holds.
float automate (CorvalenAudioProcessor& processor, int index, float normalised);

// Sets a parameter to a value in its own units ("mono_below" steps, percent, 0/1).
float setRawValue (CorvalenAudioProcessor& processor, int index, float rawValue);

// "mono_below" position the parameter reads from the text "<hz> Hz".
float monoBelowPositionForHz (CorvalenAudioProcessor& processor, double hz);

// Compares the engine's control targets with the ones the parameter values
// call for; returns an empty string when they agree, else what differs.
std::string targetMismatch (const WideningEngine& engine, const ParameterValues& values);

// Reads the parameter values a saved state holds; false if it is no state of ours.
bool valuesInState (const juce::MemoryBlock& state, ParameterValues& values);

// A value of the environment as a number, or fallback when it is unset or not a number.
double environmentNumber (const char* name, double fallback);

// Small fast generator with a fixed seed, so every run of a program feeds the
// same sequence (juce::Random would do too, but this one is also usable where
// nothing may call into the framework).
class Xorshift
{
public:
    explicit Xorshift (std::uint64_t seed) noexcept
        : state (seed != 0 ? seed : 0x9e3779b97f4a7c15ull)
    {
    }

    std::uint64_t next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }

    // Uniform in [0, 1).
    float unit() noexcept { return (float) (next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float bipolar() noexcept { return 2.0f * unit() - 1.0f; }
    // Uniform integer in [low, high].
    int between (int low, int high) noexcept { return low + (int) (next() % (std::uint64_t) (high - low + 1)); }
    bool chance (float probability) noexcept { return unit() < probability; }

private:
    std::uint64_t state;
};
} // namespace StressSupport
