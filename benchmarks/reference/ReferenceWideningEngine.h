#pragma once

#include "engine/AllpassPairNetwork.h"
#include "engine/DcBlocker.h"
#include "engine/EngineMath.h"
#include "engine/EnvelopeFollower.h"
#include "engine/OnePoleLowpass.h"
#include "engine/WideningEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The straightforward engine, one stage after the other, kept as the yardstick of the
// optimised WideningEngine: tests compare every output sample of the two, and the
// benchmarks run both side by side. Built only for tests and benchmarks, never into the
// plug-in. Change it only to mend a fault, in the same commit as the optimised engine.
// It shares the product's filters, followers, allpass network and EngineMath, which the
// optimisation left as they were; its micro-delay line is the one the product had before
// both taps came to share one history.
namespace reference
{
// A 32-sample ring read with linear interpolation, for delays of a few tens of microseconds.
class MicroDelayLine
{
public:
    static constexpr std::size_t bufferSize = 32;

    // The longest delay the engine asks for is 54 us, 31 samples at 574 kHz. Capping there
    // changes nothing below that rate, keeps a single wrap enough and means an absurd
    // sample rate cannot turn the wrap into an endless loop on the audio thread.
    static constexpr float maxDelaySamples = static_cast<float> (bufferSize - 1);

    void reset() noexcept;

    // delaySamples >= 0. A delay of 0 returns the input itself, 1 the previous input.
    float process (float input, float delaySamples) noexcept
    {
        const auto slot = static_cast<std::size_t> (writeIndex);
        buffer[slot] = input;

        float position = static_cast<float> (writeIndex) - std::min (delaySamples, maxDelaySamples);

        if (position < 0.0f)
            position += static_cast<float> (bufferSize);

        // position >= 0 here, so truncation is the floor.
        const auto whole = static_cast<std::size_t> (position);
        const float fraction = position - static_cast<float> (whole);
        const std::size_t index = whole % bufferSize;
        const float older = buffer[index];
        const float newer = buffer[(index + 1) % bufferSize];

        writeIndex = (writeIndex + 1) % bufferSize;
        return older + fraction * (newer - older);
    }

    std::array<float, bufferSize> buffer {};
    std::uint64_t writeIndex = 0;
};

class ReferenceWideningEngine
{
public:
    struct Frame
    {
        float left;
        float right;
    };

    // Order of controlTargets and controlSmoothed.
    enum Control : std::size_t
    {
        widthControl,
        harmonicsControl,
        microDelayControl,
        depthControl,
        glueControl,
        rainbowAmountControl,
        numControls
    };

    ReferenceWideningEngine() noexcept;

    void prepare (double newSampleRate);
    Frame processSample (float inputLeft, float inputRight) noexcept;

    // "mono_below" raw value (0..1000) to the side high-pass corner: 0 means ORIGINAL,
    // 1..1000 spans 20..500 Hz logarithmically.
    static float monoBelowHzForRawValue (float rawValue) noexcept;

    static constexpr double microDelayLfoHz = WideningEngine::microDelayLfoHz;
    static constexpr double bloomLfoHz = WideningEngine::bloomLfoHz;

    // Until the first prepare the engine runs at this rate with its filters open.
    static constexpr float unpreparedSampleRateHz = 44100.0f;

    double sampleRate = unpreparedSampleRateHz;
    OnePoleLowpass sideLow120;
    OnePoleLowpass sideLow350;
    OnePoleLowpass sideLow2000;
    OnePoleLowpass sideLow8000;
    OnePoleLowpass sideHighPassA;
    OnePoleLowpass sideHighPassB;
    OnePoleLowpass midHighPassA;
    OnePoleLowpass midHighPassB;
    OnePoleLowpass midLow750;
    OnePoleLowpass midLow3200;
    OnePoleLowpass midLow9000;
    DcBlocker harmonicsDcBlocker;
    EnvelopeFollower inputLevelFollower;
    EnvelopeFollower outputLevelFollower;
    EnvelopeFollower midPowerFollower;
    EnvelopeFollower sidePowerFollower;
    EnvelopeFollower midHighPowerFollower;
    EnvelopeFollower bloomPowerFollower;
    EnvelopeFollower transientFastFollower;
    EnvelopeFollower transientSlowFollower;
    MicroDelayLine microDelayA;
    MicroDelayLine microDelayB;
    float depthAllpassState = 0.0f;
    AllpassPairNetwork bloomNetworkLow;
    AllpassPairNetwork bloomNetworkMid;
    AllpassPairNetwork bloomNetworkHigh;

    // controlTargets (0..1, in Control order), monoBelowHz, macroTarget and rainbowTarget are
    // the control inputs, written by the processor once per block before the samples.
    std::array<float, numControls> controlTargets { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    std::array<float, numControls> controlSmoothed { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    float monoBelowHz = 0.0f; // 0 means ORIGINAL
    float monoBelowBlend = 0.0f;
    float monoBelowCoeff = 0.0f;
    float macroTarget = 0.0f;
    float rainbowTarget = 0.0f;

    // Read by the editor with relaxed loads.
    std::atomic<float> displayCorrelation { 1.0f };

    float macroSmoothed = 0.0f;
    float rainbowSmoothed = 0.0f;
    double microDelayLfoPhase = 0.0;
    double bloomLfoPhase = 0.0;
    float energyLeft = 1.0e-9f;
    float energyRight = 1.0e-9f;
    float energyCross = 0.0f;
    float correlation = 1.0f;
    float safetyGain = 1.0f;
    float correlationCoeff = 0.999f;
    float controlCoeff = 0.999f;
    float rainbowCoeff = 0.999f;
    float safetyFallCoeff = 0.999f;
    float safetyRiseCoeff = 0.999f;

private:
    float synthesiseBloom (float mid, float side, float shape) noexcept;
    void refreshMonoBelowCoeffTarget() noexcept;
    void resetToSettings() noexcept;

    // Values that change only with the sample rate or the mono-below corner.
    float sampleRateHz = unpreparedSampleRateHz;
    double microDelayLfoIncrement = microDelayLfoHz / unpreparedSampleRateHz;
    double bloomLfoIncrement = bloomLfoHz / unpreparedSampleRateHz;
    float monoBelowCoeffTargetHz = 0.0f;
    float monoBelowCoeffTarget = 0.0f;
};
} // namespace reference
