/*
 * Recomputes, in double precision and apart from the engine, what its targets should be for a set
 * of raw parameter values, and describes each difference as text. The remaining helpers supply
 * those values: they read them from a live processor, by ID or through pointers fetched
 * beforehand, or parse them out of a saved state. Others move parameters through the host-facing
 * normalised route and read back what was stored. Parameters are addressed by their index in
 * parameterIds, so the order of that table ties all of this together.
 */
#include "StressSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace StressSupport
{
namespace
{
// The engine's control targets as the parameters define them: percentages as
// fractions clamped to 0..1, the switch on from one half, "mono_below" 0 as the
// macro's own bass (no corner) and 1..1000 as 20..500 Hz on a logarithmic scale.
struct ExpectedTargets
{
    std::array<double, WideningEngine::numControls> controls;
    double macro;
    double rainbow;
    double monoBelowHz;
};

double fraction (double percent)
{
    // For example, 35 gives 0.35, while 150 and -20 are held at 1 and 0.
    return std::clamp (percent * 0.01, 0.0, 1.0);
}

ExpectedTargets expectedTargetsFor (const ParameterValues& values)
{
    ExpectedTargets targets {};

    // parameterIds[2..7] are the six controls, in the engine's control order.
    for (size_t i = 0; i < targets.controls.size(); ++i)
        targets.controls[i] = fraction (values[i + 2]);

    targets.macro = fraction (values[0]);
    targets.rainbow = values[1] >= 0.5f ? 1.0 : 0.0;

    // Position 1 gives 20 Hz, 500.5 gives 20 * 25^0.5 = 100 Hz and 1000 gives 500 Hz. Between 0.5
    // and 1 the exponent is slightly negative, so the clamp holds the corner at 20 Hz.
    const auto position = (double) values[8];
    targets.monoBelowHz =
        position < 0.5 ? 0.0 : std::clamp (20.0 * std::pow (25.0, (position - 1.0) / 999.0), 20.0, 500.0);
    return targets;
}

// The tolerance is absolute up to a magnitude of 1 and relative above it: 1e-5 allows 0.005 Hz at
// 500 Hz. A NaN in actual compares false and so counts as a mismatch.
bool close (double actual, double expected, double relativeTolerance)
{
    return std::abs (actual - expected) <= relativeTolerance * std::max (1.0, std::abs (expected));
}
} // namespace

juce::RangedAudioParameter& parameterOf (CorvalenAudioProcessor& processor, int index)
{
    auto* parameter = processor.parameters.getParameter (parameterIds[(size_t) index]);
    jassert (parameter != nullptr);
    return *parameter;
}

float rawValueOf (CorvalenAudioProcessor& processor, int index)
{
    return processor.parameters.getRawParameterValue (parameterIds[(size_t) index])->load();
}

ParameterValues rawValuesOf (CorvalenAudioProcessor& processor)
{
    ParameterValues values {};

    for (int i = 0; i < numParameters; ++i)
        values[(size_t) i] = rawValueOf (processor, i);

    return values;
}

// Looks each ID up once so that repeated reads need only an atomic load. The pointers refer to
// storage held by the processor's parameter tree and must not outlive it.
RawValuePointers rawValuePointersOf (CorvalenAudioProcessor& processor)
{
    RawValuePointers pointers {};

    for (size_t i = 0; i < pointers.size(); ++i)
        pointers[i] = processor.parameters.getRawParameterValue (parameterIds[i]);

    return pointers;
}

ParameterValues rawValuesOf (const RawValuePointers& pointers)
{
    ParameterValues values {};

    for (size_t i = 0; i < pointers.size(); ++i)
        values[i] = pointers[i]->load();

    return values;
}

// Takes a 0..1 position but returns the stored value in the parameter's own units.
float automate (CorvalenAudioProcessor& processor, int index, float normalised)
{
    parameterOf (processor, index).setValueNotifyingHost (normalised);
    return rawValueOf (processor, index);
}

float setRawValue (CorvalenAudioProcessor& processor, int index, float rawValue)
{
    auto& parameter = parameterOf (processor, index);
    return automate (processor, index, parameter.convertTo0to1 (rawValue));
}

float monoBelowPositionForHz (CorvalenAudioProcessor& processor, double hz)
{
    // Through the parameter's own text, as a user types it.
    auto& parameter = parameterOf (processor, monoBelowIndex);
    // getValueForText yields a normalised value, which has to be converted back to the raw
    // position.
    return parameter.convertFrom0to1 (parameter.getValueForText (juce::String (hz) + " Hz"));
}

// An empty string means agreement. The first pass builds no text, which keeps the usual case cheap
// when this runs after every block; both passes must apply the same conditions, or a mismatch
// could come back empty.
std::string targetMismatch (const WideningEngine& engine, const ParameterValues& values)
{
    // Single precision against double: a few units in the last place.
    constexpr double tolerance = 1.0e-6;
    const auto expected = expectedTargetsFor (values);
    auto agree = close (engine.macroTarget, expected.macro, tolerance) &&
                 engine.rainbowTarget == (float) expected.rainbow &&
                 close (engine.monoBelowHz, expected.monoBelowHz, 1.0e-5);

    for (size_t i = 0; i < expected.controls.size(); ++i)
        agree = agree && close (engine.controlTargets[i], expected.controls[i], tolerance);

    if (agree)
        return {};

    std::ostringstream out;

    for (size_t i = 0; i < expected.controls.size(); ++i)
        if (! close (engine.controlTargets[i], expected.controls[i], tolerance))
            out << parameterIds[i + 2] << " target " << engine.controlTargets[i] << " instead of "
                << expected.controls[i] << "; ";

    if (! close (engine.macroTarget, expected.macro, tolerance))
        out << "macro target " << engine.macroTarget << " instead of " << expected.macro << "; ";

    if (engine.rainbowTarget != (float) expected.rainbow)
        out << "rainbow target " << engine.rainbowTarget << " instead of " << expected.rainbow << "; ";

    if (! close (engine.monoBelowHz, expected.monoBelowHz, 1.0e-5))
        out << "mono-below corner " << engine.monoBelowHz << " Hz instead of " << expected.monoBelowHz << " Hz; ";

    return out.str();
}

// True only if every parameter ID was found. On false, values may already be partly overwritten;
// if an ID occurs twice, the later element wins.
bool valuesInState (const juce::MemoryBlock& state, ParameterValues& values)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

    if (xml == nullptr || ! xml->hasTagName ("SKELLVANE_STATE"))
        return false;

    std::array<bool, numParameters> found {};

    for (const auto* element : xml->getChildWithTagNameIterator ("PARAM"))
    {
        for (size_t i = 0; i < parameterIds.size(); ++i)
        {
            if (element->getStringAttribute ("id") == parameterIds[i])
            {
                values[i] = (float) element->getDoubleAttribute ("value");
                found[i] = true;
            }
        }
    }

    return std::all_of (found.begin(), found.end(), [] (bool f) { return f; });
}

double environmentNumber (const char* name, double fallback)
{
    const auto* text = std::getenv (name);

    if (text == nullptr || *text == 0)
        return fallback;

    char* end = nullptr;
    const auto value = std::strtod (text, &end);
    // strtod leaves end at text when it finds no number, so "abc" gives the fallback, while "60s"
    // gives 60.
    return end != text ? value : fallback;
}
} // namespace StressSupport
