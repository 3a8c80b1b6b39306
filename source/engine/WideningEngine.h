#pragma once

#include "AllpassPairNetwork.h"
#include "DcBlocker.h"
#include "EnvelopeFollower.h"
#include "MicroDelayLine.h"
#include "OnePoleLowpass.h"

#include <array>
#include <atomic>
#include <cstddef>

// The whole signal path: mid/side split, five-band side widening with harmonics, micro
// delay and depth, the rainbow bloom synthesised from the mid, the side high-pass, glue
// and saturation, and the correlation of the output, block by block (processBlock).
//
// The processor writes the control inputs once per block and reads displayCorrelation;
// everything else is state the engine keeps for itself. All of it is public so tests can
// look at what the engine is doing.
class WideningEngine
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

    using SideBands = std::array<float, 5>;

    struct MicroDelayTimes
    {
        float delayA;
        float delayB;
    };

    // The kernels the engine can run: the baseline x86-64 one, which every machine runs,
    // and one built for AVX2 with fused multiply-add. prepare picks one and keeps it.
    enum class InstructionSet
    {
        baseline,
        avx2
    };

    WideningEngine() noexcept;

    // Takes the fastest instruction set the processor supports, up to `fastest`.
    void prepare (double newSampleRate, InstructionSet fastest = InstructionSet::avx2);

    // Processes numFrames stereo frames in place; the result does not depend on how a
    // signal is cut into blocks.
    void processBlock (float* left, float* right, int numFrames) noexcept;

    // One frame: a block of one.
    Frame processSample (float inputLeft, float inputRight) noexcept;

    static bool avx2Available() noexcept;
    InstructionSet instructionSet() const noexcept { return kernel; }

    // "mono_below" raw value (0..1000) to the side high-pass corner: 0 means ORIGINAL,
    // 1..1000 spans 20..500 Hz logarithmically.
    static float monoBelowHzForRawValue (float rawValue) noexcept;

    // The stages' curves in their plain forms (source/engine/stages/), for tests and the
    // manual's figures; the kernel runs their kernel forms.
    static float macroShape (float macro) noexcept;
    static float levelCompensation (float inputEnvelope) noexcept;
    static float safetyGainTarget (float previousCorrelation) noexcept;
    static SideBands widthGains (float drive, float width, float smoothstepMacro) noexcept;
    static float harmonicsCurve (float sideWidened) noexcept;
    static MicroDelayTimes microDelayTimes (float lfoPhase, float sampleRateHz) noexcept;
    static float ratioGuard (float sidePower, float midPower) noexcept;
    static float transientGuard (float fastEnvelope, float slowEnvelope) noexcept;
    static float correlationGuard (float previousCorrelation) noexcept;
    static float levelMatch (float midHighPower, float bloomPower) noexcept;
    static float glueGain (float outputEnvelope, float macroShapeValue, float glue) noexcept;
    static float saturate (float sample, float amount) noexcept;

    // The two slow oscillators keep their phase (0..1) in double: a float phase stepping by
    // 0.011 / fs loses a growing part of each step to rounding near 1, which stretched the
    // period at every rate and above about 369 kHz stopped the phase for good.
    static double lfoPhaseIncrement (double lfoHz, double sampleRateHz) noexcept;
    static double advanceLfoPhase (double phase, double increment) noexcept;

    static constexpr double microDelayLfoHz = 0.035;
    static constexpr double bloomLfoHz = 0.011;

    // Runs the four side low-passes and returns the bands below 120 Hz, 120-350 Hz,
    // 350-2000 Hz, 2-8 kHz and above 8 kHz; they add back up to the side.
    SideBands splitSideBands (float side) noexcept;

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
    MicroDelayLine microDelay; // one history for both taps: they read the same signal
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
    // The kernel, in kernel/: what its passes share, its three passes and the whole.
    struct KernelBasics;
    struct ControlPass;
    struct InputPass;
    struct FeedbackPass;
    struct Kernel;

    void refreshMonoBelowCoeffTarget() noexcept;
    void resetToSettings() noexcept;

    // Each processes up to Kernel::chunkFrames frames and returns how many it took: all of
    // them, unless a non-finite state made the engine start over after that frame.
    int processChunkBaseline (float* left, float* right, int numFrames) noexcept;
    int processChunkAvx2 (float* left, float* right, int numFrames) noexcept;

    InstructionSet kernel = InstructionSet::baseline;

    // Values that change only with the sample rate or the mono-below corner.
    float sampleRateHz = unpreparedSampleRateHz;
    double microDelayLfoIncrement = microDelayLfoHz / unpreparedSampleRateHz;
    double bloomLfoIncrement = bloomLfoHz / unpreparedSampleRateHz;
    float monoBelowCoeffTargetHz = 0.0f;
    float monoBelowCoeffTarget = 0.0f;
};
