#include "WideningEngine.h"

#include "EngineMath.h"
#include "FastMath.h"
#include "MonoBelowRange.h"
#include "SimdLanes.h"
#include "stages/BandSplit.h"
#include "stages/Bloom.h"
#include "stages/BloomGuards.h"
#include "stages/Correlation.h"
#include "stages/Decibels.h"
#include "stages/Depth.h"
#include "stages/Glue.h"
#include "stages/Harmonics.h"
#include "stages/HarmonicsDcBlocker.h"
#include "stages/LevelCompensation.h"
#include "stages/Macro.h"
#include "stages/MicroDelay.h"
#include "stages/PhaseSafety.h"
#include "stages/Saturation.h"
#include "stages/Timings.h"
#include "stages/Width.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace
{
float timeConstantCoefficient (float seconds, float sampleRateHz) noexcept
{
    return std::exp (-1.0f / (sampleRateHz * seconds));
}

// Bit comparison: no float equality warning, and a NaN corner still counts as unchanged.
bool sameBits (float a, float b) noexcept
{
    return EngineMath::bitsOf (a) == EngineMath::bitsOf (b);
}
} // namespace

WideningEngine::WideningEngine() noexcept
{
    refreshMonoBelowCoeffTarget();
}

//==============================================================================
float WideningEngine::monoBelowHzForRawValue (float rawValue) noexcept
{
    if (! (rawValue >= 0.5f))
        return 0.0f;

    return std::clamp (MonoBelowRange::hzForPosition (rawValue), static_cast<float> (MonoBelowRange::lowestHz),
                       static_cast<float> (MonoBelowRange::highestHz));
}

float WideningEngine::macroShape (float macro) noexcept
{
    return Macro::shape (macro);
}

float WideningEngine::levelCompensation (float inputEnvelope) noexcept
{
    return LevelCompensation::gain (inputEnvelope);
}

WideningEngine::SideBands WideningEngine::widthGains (float drive, float width, float smoothstepMacro) noexcept
{
    return Width::gains (drive, width, smoothstepMacro);
}

float WideningEngine::harmonicsCurve (float sideWidened) noexcept
{
    return Harmonics::curve (sideWidened);
}

WideningEngine::MicroDelayTimes WideningEngine::microDelayTimes (float lfoPhase, float sampleRateHz) noexcept
{
    const MicroDelay::Times times = MicroDelay::times (lfoPhase, sampleRateHz);
    return { times.delayA, times.delayB };
}

float WideningEngine::glueGain (float outputEnvelope, float macroShapeValue, float glue) noexcept
{
    return Glue::gain (outputEnvelope, macroShapeValue, glue);
}

float WideningEngine::saturate (float sample, float amount) noexcept
{
    return Saturation::saturate (sample, amount);
}

double WideningEngine::lfoPhaseIncrement (double lfoHz, double sampleRateHz) noexcept
{
    return lfoHz / sampleRateHz;
}

WideningEngine::SideBands WideningEngine::splitSideBands (float side) noexcept
{
    return BandSplit::split (sideLow120, sideLow350, sideLow2000, sideLow8000, side);
}

//==============================================================================
void WideningEngine::prepare (double newSampleRate, InstructionSet fastest)
{
    kernel = fastest == InstructionSet::avx2 && avx2Available() ? InstructionSet::avx2 : InstructionSet::baseline;
    sampleRate = std::max (1.0, newSampleRate);
    sampleRateHz = static_cast<float> (sampleRate);

    for (const auto& corner : Timings::lowpassCorners<WideningEngine>)
        (this->*corner.filter).prepare (corner.cornerHz, sampleRateHz);

    harmonicsDcBlocker.prepare (HarmonicsDcBlocker::cornerHz, sampleRateHz);

    for (const auto& timing : Timings::followerTimings<WideningEngine>)
        (this->*timing.follower).prepare (sampleRateHz, timing.attackMs, timing.releaseMs);

    for (const auto& timing : Timings::smootherTimings<WideningEngine>)
        this->*timing.coefficient = timeConstantCoefficient (timing.timeConstantSeconds, sampleRateHz);

    microDelayLfoIncrement = lfoPhaseIncrement (microDelayLfoHz, sampleRate);
    bloomLfoIncrement = lfoPhaseIncrement (bloomLfoHz, sampleRate);

    resetToSettings();
}

void WideningEngine::refreshMonoBelowCoeffTarget() noexcept
{
    monoBelowCoeffTargetHz = monoBelowHz;
    const float cornerHz = monoBelowHz > 0.0f ? monoBelowHz : Timings::originalSideHighPassHz;
    monoBelowCoeffTarget = OnePoleLowpass::coefficientFor (cornerHz, sampleRateHz);
}

// Everything prepare leaves apart from the rate-dependent coefficients: the smoothers sit on
// the settings last written (no fade-in after a prepare) and every state the audio writes
// into is cleared.
void WideningEngine::resetToSettings() noexcept
{
    macroSmoothed = macroTarget;
    rainbowSmoothed = rainbowTarget;
    controlSmoothed = controlTargets;

    monoBelowBlend = monoBelowHz > 0.0f ? 1.0f : 0.0f;
    refreshMonoBelowCoeffTarget();
    monoBelowCoeff = monoBelowCoeffTarget;
    sideHighPassA.coefficient = monoBelowCoeff;
    sideHighPassB.coefficient = monoBelowCoeff;

    for (const auto& corner : Timings::lowpassCorners<WideningEngine>)
        (this->*corner.filter).reset();

    harmonicsDcBlocker.reset();

    for (const auto& timing : Timings::followerTimings<WideningEngine>)
        (this->*timing.follower).reset();

    microDelay.reset();
    depthAllpassState = 0.0f;
    bloomNetworkLow.reset();
    bloomNetworkMid.reset();
    bloomNetworkHigh.reset();

    microDelayLfoPhase = 0.0;
    bloomLfoPhase = 0.0;
    energyLeft = 1.0e-9f;
    energyRight = 1.0e-9f;
    energyCross = 0.0f;
    correlation = 1.0f;
    safetyGain = 1.0f;
    displayCorrelation.store (1.0f, std::memory_order_relaxed);
}

//==============================================================================
// The per-sample path, block by block. Each chunk of up to 128 frames runs in three passes:
//
//   1. control smoothing, skipped when every smoother already sits on its constant target;
//   2. everything that depends on the input alone (band split, input level, micro delay,
//      depth, the bloom's source, networks, guards and level match): the recursive filters
//      frame by frame in vector lanes, the rest element-wise across frames;
//   3. the feedback loop: the output correlation of one frame sets the safety gain and the
//      bloom's correlation guard of the next. While the correlation is 0.45 or more both are
//      exactly 1 and the loop runs stage by stage over the chunk (runSpeculatively);
//      otherwise frame after frame.
//
// The chunks live on the stack, about 30 KB; nothing is allocated.
//
// Every frame computes what the straightforward formulas compute, regrouped (constants
// folded, factors that do not depend on the feedback multiplied in pass 2) and with the
// bounded-error functions of FastMath; results agree with them to about 1e-6. The slow
// recursive smoothers (followers, filters, safety gain, correlation energies) keep their
// unfused form: a fused multiply-add rounds their updates differently, and a smoother with
// a coefficient near 1 accumulates that into a drift of about one float spacing / (1 - c).
//
// The kernel's template parameter `fused` is true in its AVX2 instantiation, which rounds
// the products it may fuse once and takes the VEX-encoded scalar minimum and maximum.
struct WideningEngine::Kernel
{
    static constexpr int chunkFrames = 128;

    // Per-frame values of the smoothed controls, already combined the way pass 3 needs them.
    struct Controls
    {
        float shape[chunkFrames];
        float lowBandGain[chunkFrames];    // 1 - 0.985 smoothstep (m)
        float highPassWeight[chunkFrames]; // smoothstep (m) + (1 - smoothstep (m)) monoBelowBlend
        float highPassCoeff[chunkFrames];
        float highPassGain[chunkFrames];   // 1 - w + w c^2 of the side high-pass, w its weight
        float highPassStateA[chunkFrames]; // w c^2
        float highPassStateB[chunkFrames]; // w c
        float width[chunkFrames];
        float harmonicsScale[chunkFrames];  // 0.024 "harmonics"
        float microDelayScale[chunkFrames]; // 0.03 "micro_delay"
        float depthScale[chunkFrames];      // 0.028 "depth"
        float bloomScale[chunkFrames];      // (0.12 + 0.18 macroShape) rainbow weight "rainbow_amount"
        float trim[chunkFrames];            // 1 - 0.01 macroShape
        float glueOctaves[chunkFrames];     // macroShape "glue" log2 (10) / 20
        float saturationDry[chunkFrames];   // 1 - 0.055 macroShape, the saturation's amount a
        float saturationCurve[chunkFrames]; // a / tanh (1.035)

        // Frame i's values are at [i & frameMask]: all frames share row 0 while the
        // smoothers rest.
        int frameMask;
    };

    // Pass 2's results: what pass 3 needs of each frame.
    struct InputAnalysis
    {
        // The feedback loop's per-frame inputs, folded so that the loop multiplies each by
        // the safety gain at most once. With d = compensation * macroShape, the drive is
        // d * safety and the widened side is safety * sideTilt + sideFixed.
        float mid[chunkFrames];
        float lowBand[chunkFrames];    // b0
        float upperBands[chunkFrames]; // b1 + b2 + b3 + b4
        float bandTilt[chunkFrames];   // 0.18 b1 + 0.75 b2 + 1.45 b3 + 0.8 b4
        float sideTilt[chunkFrames];   // d width bandTilt
        float sideFixed[chunkFrames];  // lowBandGain b0 + (b1 + b2 + b3 + b4)
        // The harmonics' tanh argument per safety, 1.12 sideTilt, and its fixed part, 1.12
        // sideFixed + 0.075. The frame after the chunk's last is 0 (padded to keep the
        // arrays aligned): the last frame of pass 3 shapes the next one's argument too.
        float harmonicsTilt[chunkFrames + 4];
        float harmonicsFixed[chunkFrames + 4];
        float harmonicsGain[chunkFrames]; // d 0.024 "harmonics" trim, per safety
        float delayAndDepth[chunkFrames]; // d (micro delay and depth additions), per safety
        float bloomSource[chunkFrames];   // the bloom apart from the correlation guard and safety gain
        float envelopeSum[chunkFrames];   // the input-side followers, for the finiteness probe
    };

    static SKELLVANE_ALWAYS_INLINE float magnitude (float x) noexcept { return std::fabs (x); }
    static SKELLVANE_ALWAYS_INLINE float squareRoot (float x) noexcept { return std::sqrt (x); }
    static SKELLVANE_ALWAYS_INLINE float larger (float a, float b) noexcept { return FastMath::larger (a, b); }
    static SKELLVANE_ALWAYS_INLINE float smaller (float a, float b) noexcept { return FastMath::smaller (a, b); }
    static SKELLVANE_ALWAYS_INLINE float smoothstepOfClamped (float t) noexcept
    {
        return FastMath::smoothstepOfClamped (t);
    }

    // y = (1 - c) x + c y, the OnePoleLowpass update with (1 - c) taken once.
    struct Lowpass
    {
        float coefficient, oneMinus, state;

        SKELLVANE_ALWAYS_INLINE float process (float x) noexcept
        {
            state = oneMinus * x + coefficient * state;
            return state;
        }
    };

    static Lowpass lowpassOf (const OnePoleLowpass& filter) noexcept
    {
        return { filter.coefficient, 1.0f - filter.coefficient, filter.state };
    }

    // The EnvelopeFollower update with both (1 - c) taken once.
    struct Follower
    {
        float attack, release, attackOneMinus, releaseOneMinus, envelope;

        SKELLVANE_ALWAYS_INLINE float process (float x) noexcept
        {
            // Both updates, then the pick: the comparison is not in the chain.
            const float attacked = attackOneMinus * x + attack * envelope;
            const float released = releaseOneMinus * x + release * envelope;
            envelope = x > envelope ? attacked : released;
            return envelope;
        }
    };

    static Follower followerOf (const EnvelopeFollower& follower) noexcept
    {
        return { follower.attackCoefficient, follower.releaseCoefficient, 1.0f - follower.attackCoefficient,
                 1.0f - follower.releaseCoefficient, follower.envelope };
    }

    //==========================================================================
    // The curves of the guards and controls, shared with the public functions of the same name.
    static SKELLVANE_ALWAYS_INLINE double advancePhase (double phase, double increment) noexcept
    {
        phase += increment;
        return phase >= 1.0 ? phase - 1.0 : phase;
    }

    //==========================================================================
    // Pass 1: control smoothing (stages 1 and 2).
    static SKELLVANE_ALWAYS_INLINE bool smoothersSettled (const WideningEngine& e, float controlStep, float rainbowStep,
                                                          float blendTarget) noexcept
    {
        bool settled =
            sameBits (e.macroSmoothed + (e.macroTarget - e.macroSmoothed) * controlStep, e.macroSmoothed) &&
            sameBits (e.rainbowSmoothed + (e.rainbowTarget - e.rainbowSmoothed) * rainbowStep, e.rainbowSmoothed) &&
            sameBits (EngineMath::smoothTowards (e.monoBelowBlend, blendTarget, controlStep), e.monoBelowBlend) &&
            sameBits (EngineMath::smoothTowards (e.monoBelowCoeff, e.monoBelowCoeffTarget, controlStep),
                      e.monoBelowCoeff);

        for (std::size_t c = 0; c < numControls; ++c)
            settled =
                settled && sameBits (EngineMath::smoothTowards (e.controlSmoothed[c], e.controlTargets[c], controlStep),
                                     e.controlSmoothed[c]);
        return settled;
    }

    static SKELLVANE_ALWAYS_INLINE void writeControls (Controls& out, int i, float macroSmoothed, float rainbow,
                                                       const std::array<float, numControls>& controls, float blend,
                                                       float highPassCoeff) noexcept
    {
        const float macro = FastMath::clampTo (macroSmoothed, 0.0f, 1.0f);
        const float shape = macroShape (macro);
        const float smoothMacro = EngineMath::smoothstep (macro);

        out.shape[i] = shape;
        out.lowBandGain[i] = Width::lowBandGainOf (smoothMacro);
        out.highPassWeight[i] = smoothMacro + (1.0f - smoothMacro) * blend;
        out.highPassCoeff[i] = highPassCoeff;
        out.width[i] = controls[widthControl];
        out.harmonicsScale[i] = Harmonics::gainPerControl * controls[harmonicsControl];
        out.microDelayScale[i] = MicroDelay::gainPerControl * controls[microDelayControl];
        out.depthScale[i] = Depth::gainPerControl * controls[depthControl];
        out.bloomScale[i] =
            (Bloom::baseLevel + Bloom::levelPerShape * shape) * rainbow * controls[rainbowAmountControl];
        out.trim[i] = Macro::trimOf (shape);
        out.glueOctaves[i] = Glue::octavesOf (shape, controls[glueControl]);
        const Saturation::Weights saturation = Saturation::weightsOf (shape);
        out.saturationDry[i] = saturation.dry;
        out.saturationCurve[i] = saturation.curve;
        out.highPassGain[i] = 1.0f - out.highPassWeight[i] + out.highPassWeight[i] * (highPassCoeff * highPassCoeff);
        out.highPassStateA[i] = out.highPassWeight[i] * (highPassCoeff * highPassCoeff);
        out.highPassStateB[i] = out.highPassWeight[i] * highPassCoeff;
    }

    static SKELLVANE_ALWAYS_INLINE void smoothControls (WideningEngine& e, Controls& out, int frames) noexcept
    {
        if (! sameBits (e.monoBelowHz, e.monoBelowCoeffTargetHz))
            e.refreshMonoBelowCoeffTarget();

        const float controlStep = 1.0f - e.controlCoeff;
        const float rainbowStep = 1.0f - e.rainbowCoeff;
        const float blendTarget = e.monoBelowHz > 0.0f ? 1.0f : 0.0f;

        if (smoothersSettled (e, controlStep, rainbowStep, blendTarget))
        {
            // Every step would leave every smoother where it is: one frame's values hold for all.
            writeControls (out, 0, e.macroSmoothed, e.rainbowSmoothed, e.controlSmoothed, e.monoBelowBlend,
                           e.monoBelowCoeff);

            // Every frame reads row 0.
            out.frameMask = 0;
        }
        else
        {
            out.frameMask = ~0;

            for (int i = 0; i < frames; ++i)
            {
                // The macro and the rainbow weight approach without snapping.
                e.macroSmoothed += (e.macroTarget - e.macroSmoothed) * controlStep;
                e.rainbowSmoothed += (e.rainbowTarget - e.rainbowSmoothed) * rainbowStep;

                for (std::size_t c = 0; c < numControls; ++c)
                    e.controlSmoothed[c] =
                        EngineMath::smoothTowards (e.controlSmoothed[c], e.controlTargets[c], controlStep);

                e.monoBelowBlend = EngineMath::smoothTowards (e.monoBelowBlend, blendTarget, controlStep);
                e.monoBelowCoeff = EngineMath::smoothTowards (e.monoBelowCoeff, e.monoBelowCoeffTarget, controlStep);
                writeControls (out, i, e.macroSmoothed, e.rainbowSmoothed, e.controlSmoothed, e.monoBelowBlend,
                               e.monoBelowCoeff);
            }
        }

        e.sideHighPassA.coefficient = e.monoBelowCoeff;
        e.sideHighPassB.coefficient = e.monoBelowCoeff;
    }

    //==========================================================================
    // Pass 2: the stages that depend on the input alone. Filters and followers that run
    // side by side share the four lanes of one vector. They round each product on both
    // kernels: the FMA kernel's single rounding moves their slow states by enough for the
    // bloom's level match to drift by up to 4.7e-5 in the output (at 96 kHz), against 1e-6
    // unfused. The allpass networks are fast and take FMA.
    using Lanes4 = SimdLanes::Lanes4;

    // Four one-pole low-passes, y = (1 - c) x + c y per lane.
    struct LowpassLanes
    {
        Lanes4 coefficient, oneMinus, state;

        SKELLVANE_ALWAYS_INLINE Lanes4 process (Lanes4 x) noexcept
        {
            state = oneMinus * x + coefficient * state;
            return state;
        }
    };

    static LowpassLanes lowpassLanes (const OnePoleLowpass& a, const OnePoleLowpass& b, const OnePoleLowpass& c,
                                      const OnePoleLowpass& d) noexcept
    {
        return { SimdLanes::lanes (a.coefficient, b.coefficient, c.coefficient, d.coefficient),
                 SimdLanes::lanes (1.0f - a.coefficient, 1.0f - b.coefficient, 1.0f - c.coefficient,
                                   1.0f - d.coefficient),
                 SimdLanes::lanes (a.state, b.state, c.state, d.state) };
    }

    // Four envelope followers, each with its own attack and release.
    struct FollowerLanes
    {
        Lanes4 attack, release, envelope;

        SKELLVANE_ALWAYS_INLINE Lanes4 process (Lanes4 x) noexcept
        {
            const Lanes4 coefficient = SimdLanes::selectGreater (x, envelope, attack, release);
            envelope = (SimdLanes::broadcast (1.0f) - coefficient) * x + coefficient * envelope;
            return envelope;
        }
    };

    static FollowerLanes followerLanes (const EnvelopeFollower& a, const EnvelopeFollower& b, const EnvelopeFollower& c,
                                        const EnvelopeFollower& d) noexcept
    {
        return { SimdLanes::lanes (a.attackCoefficient, b.attackCoefficient, c.attackCoefficient, d.attackCoefficient),
                 SimdLanes::lanes (a.releaseCoefficient, b.releaseCoefficient, c.releaseCoefficient,
                                   d.releaseCoefficient),
                 SimdLanes::lanes (a.envelope, b.envelope, c.envelope, d.envelope) };
    }

    struct InputState
    {
        LowpassLanes sideLows;   // 120, 350, 2000, 8000 Hz
        LowpassLanes bloomBands; // 750, 3200, 9000 Hz and an unused lane
        Lowpass midHighPassA, midHighPassB;
        FollowerLanes early; // input level, mid power, side power, transient fast
        FollowerLanes late;  // transient slow, mid-high power, bloom power, unused
        float depthAllpassState;
        Bloom::NetworkLanes networks;
    };

    static InputState loadInputState (const WideningEngine& e) noexcept
    {
        InputState s;
        s.sideLows = lowpassLanes (e.sideLow120, e.sideLow350, e.sideLow2000, e.sideLow8000);
        s.bloomBands = lowpassLanes (e.midLow750, e.midLow3200, e.midLow9000, e.midLow9000);
        s.midHighPassA = lowpassOf (e.midHighPassA);
        s.midHighPassB = lowpassOf (e.midHighPassB);
        s.early =
            followerLanes (e.inputLevelFollower, e.midPowerFollower, e.sidePowerFollower, e.transientFastFollower);
        s.late =
            followerLanes (e.transientSlowFollower, e.midHighPowerFollower, e.bloomPowerFollower, e.bloomPowerFollower);
        s.depthAllpassState = e.depthAllpassState;

        const auto& low = e.bloomNetworkLow.states;
        const auto& mid = e.bloomNetworkMid.states;
        const auto& high = e.bloomNetworkHigh.states;

        for (std::size_t k = 0; k < 3; ++k)
        {
            s.networks.lowMid[k] = SimdLanes::lanes (low[k], low[k + 3], mid[k], mid[k + 3]);
            s.networks.high[k] = SimdLanes::lanes (high[k], high[k + 3], 0.0f, 0.0f);
        }

        return s;
    }

    static void storeInputState (WideningEngine& e, const InputState& s) noexcept
    {
        float lanesOut[4];
        const auto unpack = [&lanesOut] (Lanes4 x) -> const float (&)[4]
        {
            _mm_storeu_ps (lanesOut, x.v);
            return lanesOut;
        };

        const auto& sideLows = unpack (s.sideLows.state);
        e.sideLow120.state = sideLows[0];
        e.sideLow350.state = sideLows[1];
        e.sideLow2000.state = sideLows[2];
        e.sideLow8000.state = sideLows[3];
        const auto& bands = unpack (s.bloomBands.state);
        e.midLow750.state = bands[0];
        e.midLow3200.state = bands[1];
        e.midLow9000.state = bands[2];
        e.midHighPassA.state = s.midHighPassA.state;
        e.midHighPassB.state = s.midHighPassB.state;
        const auto& early = unpack (s.early.envelope);
        e.inputLevelFollower.envelope = early[0];
        e.midPowerFollower.envelope = early[1];
        e.sidePowerFollower.envelope = early[2];
        e.transientFastFollower.envelope = early[3];
        const auto& late = unpack (s.late.envelope);
        e.transientSlowFollower.envelope = late[0];
        e.midHighPowerFollower.envelope = late[1];
        e.bloomPowerFollower.envelope = late[2];
        e.depthAllpassState = s.depthAllpassState;

        for (std::size_t k = 0; k < 3; ++k)
        {
            const auto& lowMid = unpack (s.networks.lowMid[k]);
            e.bloomNetworkLow.states[k] = lowMid[0];
            e.bloomNetworkLow.states[k + 3] = lowMid[1];
            e.bloomNetworkMid.states[k] = lowMid[2];
            e.bloomNetworkMid.states[k + 3] = lowMid[3];
            const auto& high = unpack (s.networks.high[k]);
            e.bloomNetworkHigh.states[k] = high[0];
            e.bloomNetworkHigh.states[k + 3] = high[1];
        }
    }

    // What the recursive part of pass 2 leaves for the element-wise part, per frame.
    struct Envelopes
    {
        // Per frame, the lanes of the two follower vectors: input level, mid power, side
        // power, transient fast; transient slow, mid-high power, bloom power, unused.
        alignas (16) float early[chunkFrames][4];
        alignas (16) float late[chunkFrames][4];
        alignas (16) float bands[chunkFrames][4]; // b1..b4
        float rawBloom[chunkFrames], delayed[chunkFrames], depth[chunkFrames];
    };

    // The input after the garbage test, in mid/side form (the mid goes straight to pass 3's
    // inputs), and per frame the four lanes the early followers take: input level, mid
    // power, side power, mid magnitude.
    struct MidSide
    {
        float side[chunkFrames];
        alignas (16) float earlyInput[chunkFrames][4];
    };

    static SKELLVANE_ALWAYS_INLINE void midSideStage (const float* left, const float* right, float* midOut,
                                                      MidSide& out, int frames) noexcept
    {
        for (int i = 0; i < frames; ++i)
        {
            const float l = EngineMath::saneInputOrZero (left[i]);
            const float r = EngineMath::saneInputOrZero (right[i]);
            const float mid = 0.5f * (l + r);
            const float side = 0.5f * (l - r);
            midOut[i] = mid;
            out.side[i] = side;
            out.earlyInput[i][0] =
                LevelCompensation::sideWeight * magnitude (side) + LevelCompensation::midWeight * magnitude (mid);
            out.earlyInput[i][1] = mid * mid;
            out.earlyInput[i][2] = side * side;
            out.earlyInput[i][3] = magnitude (mid);
        }
    }

    // The oscillators, ahead of everything that reads them: the sines of a chunk in one
    // element-wise loop.
    struct Oscillators
    {
        float microDelayTurns[chunkFrames], bloomTurns[chunkFrames];
        float delayA[chunkFrames], delayB[chunkFrames]; // micro delay taps in samples
        // sn = 0.012 sin and cs = 0.009 cos of the bloom's phase, as (sn, cs, -sn, -cs)
        alignas (16) float modulation[chunkFrames][4];
    };

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void oscillatorStage (WideningEngine& e, Oscillators& o, int frames) noexcept
    {
        // Both phases in the two lanes of one vector, each step advancePhase's addition and
        // wrap: below 1 the wrap subtracts 0, which leaves the phase as it is.
        __m128d phases = _mm_setr_pd (e.microDelayLfoPhase, e.bloomLfoPhase);
        const __m128d increments = _mm_setr_pd (e.microDelayLfoIncrement, e.bloomLfoIncrement);
        const auto nextTurns = [&phases, increments]
        {
            const __m128d one = _mm_set1_pd (1.0);
            phases = _mm_add_pd (phases, increments);
            phases = _mm_sub_pd (phases, _mm_and_pd (_mm_cmpge_pd (phases, one), one));
            return _mm_cvtpd_ps (phases); // micro delay, bloom, 0, 0
        };
        int frame = 0;

        // Two frames at a time, each array taking its two turns in one store.
        for (; frame + 2 <= frames; frame += 2)
        {
            const __m128 first = nextTurns();
            const __m128 pairs = _mm_unpacklo_ps (first, nextTurns()); // delay, delay, bloom, bloom
            _mm_storel_pi (reinterpret_cast<__m64*> (&o.microDelayTurns[frame]), pairs);
            _mm_storeh_pi (reinterpret_cast<__m64*> (&o.bloomTurns[frame]), pairs);
        }

        if (frame < frames)
        {
            const Lanes4 turns { nextTurns() };
            o.microDelayTurns[frame] = SimdLanes::get<0> (turns);
            o.bloomTurns[frame] = SimdLanes::get<1> (turns);
        }

        e.microDelayLfoPhase = _mm_cvtsd_f64 (phases);
        e.bloomLfoPhase = _mm_cvtsd_f64 (_mm_unpackhi_pd (phases, phases));
        int i = 0;

        // The baseline kernel takes four frames at a time in explicit lanes. The FMA kernel
        // leaves the loop below to the compiler, which runs it eight frames at a time.
        if constexpr (! fused)
            for (; i + 4 <= frames; i += 4)
                oscillatorsOfFourFrames (o, i, e.sampleRateHz);

        for (; i < frames; ++i)
        {
            const MicroDelay::Times times = MicroDelay::timesOf (
                MicroDelay::sweepOf<fused> (FastMath::sinTurns (o.microDelayTurns[i])), e.sampleRateHz);
            o.delayA[i] = times.delayA;
            o.delayB[i] = times.delayB;
            const Bloom::ModulationLanes m = Bloom::modulationOf (o.bloomTurns[i]);
            o.modulation[i][Bloom::plusSn] = m.sn;
            o.modulation[i][Bloom::plusCs] = m.cs;
            o.modulation[i][Bloom::minusSn] = -m.sn;
            o.modulation[i][Bloom::minusCs] = -m.cs;
        }
    }

    // (sn, cs, -sn, -cs) from (sn, cs, sn, cs).
    static SKELLVANE_ALWAYS_INLINE void storeModulation (float (&modulation)[4], __m128 snCsSnCs) noexcept
    {
        _mm_store_ps (modulation, _mm_xor_ps (snCsSnCs, _mm_setr_ps (0.0f, 0.0f, -0.0f, -0.0f)));
    }

    // The oscillators of four frames in the lanes of vectors, on the baseline kernel: the
    // lane sine gives the scalar's bits, and the modulation's four lanes per frame come from
    // two interleaves.
    static SKELLVANE_ALWAYS_INLINE void oscillatorsOfFourFrames (Oscillators& o, int i, float sampleRateHz) noexcept
    {
        using SimdLanes::broadcast;
        const Lanes4 sampleRate = broadcast (sampleRateHz);
        const Lanes4 sweepSeconds =
            MicroDelay::sweepOf<false> (FastMath::sinTurns (Lanes4 { _mm_loadu_ps (&o.microDelayTurns[i]) }));
        _mm_storeu_ps (&o.delayA[i], MicroDelay::delayAOf (sweepSeconds, sampleRate).v);
        _mm_storeu_ps (&o.delayB[i], MicroDelay::delayBOf (sweepSeconds, sampleRate).v);

        const Lanes4 bloomTurns { _mm_loadu_ps (&o.bloomTurns[i]) };
        const Lanes4 sn = broadcast (Bloom::sineDepth) * FastMath::sinTurns (bloomTurns);
        const Lanes4 cs = broadcast (Bloom::cosineDepth) * FastMath::sinTurns (bloomTurns + broadcast (0.25f));
        const __m128 firstTwo = _mm_unpacklo_ps (sn.v, cs.v); // sn0 cs0 sn1 cs1
        const __m128 lastTwo = _mm_unpackhi_ps (sn.v, cs.v);  // sn2 cs2 sn3 cs3
        storeModulation (o.modulation[i], _mm_movelh_ps (firstTwo, firstTwo));
        storeModulation (o.modulation[i + 1], _mm_movehl_ps (firstTwo, firstTwo));
        storeModulation (o.modulation[i + 2], _mm_movelh_ps (lastTwo, lastTwo));
        storeModulation (o.modulation[i + 3], _mm_movehl_ps (lastTwo, lastTwo));
    }

    // The micro delay's last 32 inputs, oldest first, followed by the chunk's and one slot
    // that a delay of 0 reads with a weight of 0, as the line's last slot.
    struct MicroDelayHistory
    {
        float samples[MicroDelayLine::bufferSize + chunkFrames + 1];
    };

    // Stage 8 without its drive: two taps of one history sweeping against each other, read
    // as the line would read them frame by frame; then the line takes the chunk's input.
    static SKELLVANE_ALWAYS_INLINE void microDelayStage (MicroDelayLine& line, MicroDelayHistory& history,
                                                         const Oscillators& o, Envelopes& env, int frames) noexcept
    {
        constexpr int ringSize = static_cast<int> (MicroDelayLine::bufferSize);
        const int firstWriteIndex = static_cast<int> (line.writeIndex);
        history.samples[ringSize + frames] = 0.0f;
        int i = 0;

        for (; i + 4 <= frames; i += 4)
        {
            const float* newest = &history.samples[ringSize + i];
            const auto writeIndex = static_cast<std::uint64_t> (firstWriteIndex + i);
            const Lanes4 tapA =
                MicroDelayLine::readHistoryOfFourFrames (newest, writeIndex, _mm_loadu_ps (&o.delayA[i]));
            const Lanes4 tapB =
                MicroDelayLine::readHistoryOfFourFrames (newest, writeIndex, _mm_loadu_ps (&o.delayB[i]));
            _mm_storeu_ps (&env.delayed[i], (tapA - tapB).v);
        }

        for (; i < frames; ++i)
        {
            const float* newest = &history.samples[ringSize + i];
            const auto writeIndex = static_cast<std::uint64_t> ((firstWriteIndex + i) & (ringSize - 1));
            env.delayed[i] = MicroDelayLine::readHistory (newest, writeIndex, o.delayA[i]) -
                             MicroDelayLine::readHistory (newest, writeIndex, o.delayB[i]);
        }

        line.writeAll (&history.samples[ringSize], frames);
    }

    // One frame of stage 3, the side band split: the four low-passes side by side, and the
    // bands b1..b4 as each low-pass's upper neighbour minus itself; the followers fed
    // straight from the input (input level, mid and side power, the transient's fast
    // envelope); the micro delay's input and the depth stage.
    static SKELLVANE_ALWAYS_INLINE void sideAnalysisStage (InputState& s, const MidSide& input, InputAnalysis& out,
                                                           Envelopes& env, MicroDelayHistory& delay, int i) noexcept
    {
        const float side = input.side[i];
        const Lanes4 sideLows = s.sideLows.process (SimdLanes::broadcast (side));
        const Lanes4 upperBands = BandSplit::upperBandsOf (sideLows, side);
        const float low120 = SimdLanes::get<0> (sideLows);
        const float band2 = SimdLanes::get<1> (upperBands);
        const float band3 = SimdLanes::get<2> (upperBands);
        out.lowBand[i] = low120;
        out.upperBands[i] = side - low120;
        _mm_store_ps (env.bands[i], upperBands.v);

        const Lanes4 early = s.early.process ({ _mm_load_ps (input.earlyInput[i]) });
        _mm_store_ps (env.early[i], early.v);

        delay.samples[MicroDelayLine::bufferSize + i] = band3 + SimdLanes::get<3> (upperBands);
        env.depth[i] = Depth::process (s.depthAllpassState, Depth::presenceOf (band2, band3));
    }

    // One frame of the bloom's source: the mid above 180 Hz in three bands through the
    // networks, and the followers of the transient's slow envelope, the mid-high and the
    // bloom power.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void bloomSourceStage (InputState& s, float mid, float midMagnitude,
                                                          const Oscillators& o, Envelopes& env, int i) noexcept
    {
        const float midHighFirstStage = mid - s.midHighPassA.process (mid);
        const float midHigh = midHighFirstStage - s.midHighPassB.process (midHighFirstStage);
        const Lanes4 bands = s.bloomBands.process (SimdLanes::broadcast (midHigh));
        const float low750 = SimdLanes::get<0> (bands);
        const float low3200 = SimdLanes::get<1> (bands);
        const float low9000 = SimdLanes::get<2> (bands);
        const float rawBloom = Bloom::rawBloomOf<fused> (s.networks, low750, low3200 - low750,
                                                         Bloom::highBandOf<fused> (midHigh, low3200, low9000),
                                                         { _mm_load_ps (o.modulation[i]) });

        // The unused fourth lane follows the bloom power a second time: its input and its
        // coefficients are those of the third.
        const float bloomPower = rawBloom * rawBloom;
        const Lanes4 late = s.late.process (SimdLanes::lanes (midMagnitude, midHigh * midHigh, bloomPower, bloomPower));
        _mm_store_ps (env.late[i], late.v);
        env.rawBloom[i] = rawBloom;
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void analyseInput (WideningEngine& e, const float* left, const float* right,
                                                      const Controls& controls, InputAnalysis& out, int frames) noexcept
    {
        Oscillators oscillators;
        oscillatorStage<fused> (e, oscillators, frames);

        // The recursive part: filters, followers and networks, frame by frame. Its two halves
        // share no state and run in one loop, where each hides the other's latency. The
        // micro delay's input is kept after its history, and its taps are read once the loop
        // is done.
        MidSide input;
        midSideStage (left, right, out.mid, input, frames);

        Envelopes env;
        InputState s = loadInputState (e);
        MicroDelayHistory delay;
        e.microDelay.copyHistory (delay.samples);
        for (int i = 0; i < frames; ++i)
        {
            sideAnalysisStage (s, input, out, env, delay, i);
            bloomSourceStage<fused> (s, out.mid[i], input.earlyInput[i][3], oscillators, env, i);
        }

        storeInputState (e, s);
        microDelayStage (e.microDelay, delay, oscillators, env, frames);

        if (controls.frameMask == 0)
            elementwiseStages<true> (env, controls, out, frames);
        else
            elementwiseStages<false> (env, controls, out, frames);

        out.harmonicsTilt[frames] = 0.0f;
        out.harmonicsFixed[frames] = 0.0f;
    }

    // The element-wise part of pass 2, which the compiler runs on several frames at once:
    // input level compensation (stage 4), the micro delay and depth additions (stages 8 and
    // 9), the band tilt of the width stage and the bloom's guards and level match (stage 10).
    // While the smoothers rest, every frame takes the controls of row 0.
    template <bool resting>
    static SKELLVANE_ALWAYS_INLINE void elementwiseStages (const Envelopes& env, const Controls& controls,
                                                           InputAnalysis& out, int frames) noexcept
    {
        for (int i = 0; i < frames; ++i)
        {
            const float inputLevel = env.early[i][0], midPower = env.early[i][1], sidePower = env.early[i][2];
            const float transientFast = env.early[i][3], transientSlow = env.late[i][0];
            const float midHighPower = env.late[i][1], bloomPower = env.late[i][2];

            const int c = resting ? 0 : i;
            const float bandTilt = Width::tiltOf (env.bands[i]);
            const float drivePerSafety = LevelCompensation::gainOf (inputLevel) * controls.shape[c];
            out.sideTilt[i] = drivePerSafety * controls.width[c] * bandTilt;
            out.sideFixed[i] = controls.lowBandGain[c] * out.lowBand[i] + out.upperBands[i];
            out.harmonicsTilt[i] = Harmonics::drive * out.sideTilt[i];
            out.harmonicsFixed[i] = Harmonics::drive * out.sideFixed[i] + Harmonics::offset;
            out.harmonicsGain[i] = drivePerSafety * controls.harmonicsScale[c] * controls.trim[c];
            out.delayAndDepth[i] =
                drivePerSafety * (env.delayed[i] * controls.microDelayScale[c] + env.depth[i] * controls.depthScale[c]);

            const float wideMaterialWeight = BloomGuards::ratioGuardOfRoots (
                squareRoot (sidePower + BloomGuards::powerFloor), squareRoot (midPower + BloomGuards::powerFloor));
            const float transientWeight = BloomGuards::transientGuardOf (transientFast, transientSlow);
            const float levelMatchGain = BloomGuards::levelMatchOfRoots (
                squareRoot (midHighPower + BloomGuards::powerFloor), squareRoot (bloomPower + BloomGuards::powerFloor));
            out.bloomSource[i] =
                levelMatchGain * env.rawBloom[i] * wideMaterialWeight * transientWeight * controls.bloomScale[c];
            out.envelopeSum[i] =
                inputLevel + midPower + sidePower + transientFast + transientSlow + midHighPower + bloomPower;
        }
    }

    //==========================================================================
    // Pass 3: the stages inside the feedback loop, frame after frame.
    //
    // One frame's correlation sets the next frame's safety gain, so on material that keeps
    // the loop frame by frame its speed is the latency of one frame's chain of dependent
    // operations, not its instruction count. The chain is kept short: every factor that
    // does not depend on the safety gain is multiplied in pass 2, recursive updates add the
    // value that arrives last in their final step, both outcomes of a select are computed
    // before the comparison, and polynomials are evaluated in Estrin's order.
    //
    // The FMA kernel fuses the shaping within a frame (the tanh, the glue's log2 and exp2,
    // the side high-pass's weighted output) but no recursive state. A slow state drifts when
    // its rounding changes: fused, the safety gain and the correlation energies move the
    // output by about 8e-4 and the output follower by 7e-6. The DC blocker and the side
    // high-pass's states are slow recursions too and round each product as well.
    struct LoopState
    {
        float correlation, safetyGain, energyLeft, energyRight, energyCross;
        float dcCoefficient, dcPreviousInput, dcState;
        float highPassA, highPassB;
        Follower outputLevel;
        PhaseSafety::Coefficients safety;
        float correlationCoeff, correlationStep;
    };

    // Stage 5: the safety gain; unfused, see above. Both updates are computed and the
    // comparison picks one, so the comparison is not in the chain.
    static SKELLVANE_ALWAYS_INLINE float safetyStage (LoopState& s, float target) noexcept
    {
        s.safetyGain = PhaseSafety::stepOf (s.safetyGain, target, s.safety);
        return s.safetyGain;
    }

    // The harmonics' tanh argument of a frame at the safety gain g: tilt g + fixed.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float harmonicsArgumentOf (const InputAnalysis& in, int frame, float safety) noexcept
    {
        return SimdLanes::mulAdd<fused> (safety, in.harmonicsTilt[frame], in.harmonicsFixed[frame]);
    }

    // The harmonics' DC blocker, its new input added last.
    static SKELLVANE_ALWAYS_INLINE float dcBlockerStage (LoopState& s, float curve) noexcept
    {
        return HarmonicsDcBlocker::processOf (s.dcState, s.dcPreviousInput, s.dcCoefficient, curve);
    }

    // Stages 8 to 11 up to the high-pass: the processed side plus the bloom, trimmed,
    // ((d safety) (0.024 "harmonics" H + D) + widened + bloom) trim, regrouped so that the
    // harmonics H, which arrive last, take one multiply-add.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float trimmedSideOf (float harmonics, float safety, float sideWidened,
                                                        float guardedBloom, const InputAnalysis& in,
                                                        const Controls& controls, int i, int c) noexcept
    {
        const float rest =
            SimdLanes::mulAdd<fused> (safety, in.delayAndDepth[i] + guardedBloom, sideWidened) * controls.trim[c];
        return SimdLanes::mulAdd<fused> (harmonics, safety * in.harmonicsGain[i], rest);
    }

    // Stage 11, second step: the two-stage side high-pass and its weight w. Written out, the
    // two stages with coefficient c and states A and B give c^2 (x - A) - c B, so the
    // weighted output is x (1 - w + w c^2) - (w c^2 A + w c B): one multiply and one
    // subtraction after x. The states take their own updates as before.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float sideHighPassStage (LoopState& s, float side, const Controls& controls,
                                                            int c) noexcept
    {
        using SimdLanes::mulAdd;
        const float held =
            mulAdd<fused> (s.highPassA, controls.highPassStateA[c], s.highPassB * controls.highPassStateB[c]);
        const float output = mulAdd<fused> (side, controls.highPassGain[c], -held);
        const float coefficient = controls.highPassCoeff[c];
        const float oneMinus = 1.0f - coefficient;
        s.highPassA = oneMinus * side + coefficient * s.highPassA;
        const float firstStage = side - s.highPassA;
        s.highPassB = oneMinus * firstStage + coefficient * s.highPassB;
        return output;
    }

    // The output level's input, max (|mid + side|, |mid - side|): that is |mid| + |side|,
    // rounded once, bit for bit.
    static SKELLVANE_ALWAYS_INLINE float outputPeakOf (float mid, float finalSide) noexcept
    {
        return magnitude (mid) + magnitude (finalSide);
    }

    // Stage 12: the correlation of the output; unfused, see above.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float correlationStage (LoopState& s, float outLeft, float outRight) noexcept
    {
        Correlation::updateEnergies (s, outLeft, outRight);
        return Correlation::clamped<fused> (Correlation::exactOf (s));
    }

    // What the previous frame's correlation sets, the safety gain's target (stage 5) and the
    // bloom's correlation guard (stage 10), are both exactly 1 while it is 0.45 or more.
    // This is the same test as the guard's clamp, so NaN counts as below.
    static SKELLVANE_ALWAYS_INLINE bool weightsAreOne (float previousCorrelation) noexcept
    {
        return BloomGuards::correlationGuardPosition (previousCorrelation) >= 1.0f;
    }

    // Per-frame values of the speculative pass, and the recursive states after each frame.
    struct Speculation
    {
        float safety[chunkFrames], sideWidened[chunkFrames], curve[chunkFrames];
        float dcPreviousInput[chunkFrames], dcState[chunkFrames], highPassA[chunkFrames], highPassB[chunkFrames];
        float preGlueLeft[chunkFrames], preGlueRight[chunkFrames], peak[chunkFrames], envelope[chunkFrames];
        float outLeft[chunkFrames], outRight[chunkFrames];
    };

    // Pass 3 stage by stage over the whole chunk, on the assumption that the correlation
    // stays at 0.45 or above, so that every frame's safety target and correlation guard are
    // exactly 1 and no frame waits for the one before. Each loop is either a short
    // recursion or element-wise work the compiler runs on several frames at once. The last
    // loop measures the correlation and checks the assumption; where it fails, the states
    // after that frame are put back and the frame-by-frame loop takes over. Every value is
    // the one the frame-by-frame loop computes, bit for bit.
    //
    // Returns the frames done; sets `reset` when a non-finite state was found in the last one.
    template <bool fused, bool resting>
    static SKELLVANE_ALWAYS_INLINE int runSpeculatively (const Controls& controls, const InputAnalysis& in, float* left,
                                                         float* right, int frames, LoopState& s, float scaledOffsetTanh,
                                                         bool& reset) noexcept
    {
        Speculation p;

        for (int i = 0; i < frames; ++i)
        {
            const float safety = safetyStage (s, 1.0f);
            p.safety[i] = safety;
            p.sideWidened[i] = SimdLanes::mulAdd<fused> (safety, in.sideTilt[i], in.sideFixed[i]);
            p.curve[i] = Harmonics::curveOf<fused> (harmonicsArgumentOf<fused> (in, i, safety), p.sideWidened[i],
                                                    scaledOffsetTanh);
        }

        for (int i = 0; i < frames; ++i)
        {
            const int c = resting ? 0 : i;
            const float harmonics = dcBlockerStage (s, p.curve[i]);
            p.dcPreviousInput[i] = s.dcPreviousInput;
            p.dcState[i] = s.dcState;
            const float trimmedSide = trimmedSideOf<fused> (harmonics, p.safety[i], p.sideWidened[i],
                                                            in.bloomSource[i] * 1.0f, in, controls, i, c);
            const float finalSide = sideHighPassStage<fused> (s, trimmedSide, controls, c);
            p.highPassA[i] = s.highPassA;
            p.highPassB[i] = s.highPassB;
            p.preGlueLeft[i] = in.mid[i] + finalSide * 1.0f;
            p.preGlueRight[i] = in.mid[i] + finalSide * -1.0f;
            p.peak[i] = outputPeakOf (in.mid[i], finalSide);
        }

        for (int i = 0; i < frames; ++i)
            p.envelope[i] = s.outputLevel.process (p.peak[i]);

        for (int i = 0; i < frames; ++i)
        {
            const int c = resting ? 0 : i;
            const float glue = Glue::gainOf<fused, false> (p.envelope[i], controls.glueOctaves[c]);
            p.outLeft[i] = Saturation::saturateOf<fused> (p.preGlueLeft[i] * glue, controls.saturationDry[c],
                                                          controls.saturationCurve[c]);
            p.outRight[i] = Saturation::saturateOf<fused> (p.preGlueRight[i] * glue, controls.saturationDry[c],
                                                           controls.saturationCurve[c]);
        }

        for (int i = 0; i < frames; ++i)
        {
            const float outLeft = p.outLeft[i];
            const float outRight = p.outRight[i];
            const float measured = correlationStage<fused> (s, outLeft, outRight);
            const float probe = s.energyLeft + s.energyRight + s.energyCross + p.envelope[i] + in.envelopeSum[i];

            if (! EngineMath::isFinite (probe))
            {
                left[i] = 0.0f;
                right[i] = 0.0f;
                reset = true;
                return i + 1;
            }

            s.correlation = measured;
            left[i] = outLeft;
            right[i] = outRight;

            if (! weightsAreOne (measured) && i + 1 < frames)
            {
                s.safetyGain = p.safety[i];
                s.dcPreviousInput = p.dcPreviousInput[i];
                s.dcState = p.dcState[i];
                s.highPassA = p.highPassA[i];
                s.highPassB = p.highPassB[i];
                s.outputLevel.envelope = p.envelope[i];
                return i + 1;
            }
        }

        return frames;
    }

    // What one frame of pass 3 gives: its output and its correlation, and the harmonics'
    // tanh the next frame expands from (harmonicsShapeNear).
    struct FrameOutput
    {
        float left, right, correlation, nextHarmonicsShape;
    };

    // Recombination, glue and saturation: left and right in the first two lanes of the
    // saturation's tanh. Its third lane shapes the next frame's harmonics argument at this
    // frame's safety gain: the lanes of a vector give the scalar form's bits, so that value
    // comes for the price of two shuffles.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE FrameOutput outputStage (float mid, float finalSide, float glue,
                                                            float nextHarmonicsArgument, const Controls& controls,
                                                            int c) noexcept
    {
        using SimdLanes::broadcast;
        const Lanes4 recombined = broadcast (mid) + broadcast (finalSide) * SimdLanes::lanes (1.0f, -1.0f, 0.0f, 0.0f);
        const Lanes4 samples = recombined * broadcast (glue);
        const Lanes4 arguments { _mm_movelh_ps ((samples * broadcast (Saturation::drive)).v,
                                                broadcast (nextHarmonicsArgument).v) };
        const Lanes4 shaped = FastMath::tanh<fused> (arguments);
        const Lanes4 saturated = SimdLanes::mulAdd<fused> (shaped, broadcast (controls.saturationCurve[c]),
                                                           samples * broadcast (controls.saturationDry[c]));
        const float outLeft = SimdLanes::get<0> (saturated);
        const float outRight = SimdLanes::get<1> (saturated);
        return { outLeft, outRight, 0.0f, SimdLanes::get<2> (shaped) };
    }

    // One frame of pass 3 while the correlation weights are exactly 1: the same operations
    // as runSpeculatively, so that either pass gives a frame the same bits.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE FrameOutput frameWithWeightsOfOne (LoopState& s, const Controls& controls,
                                                                      const InputAnalysis& in, int i, int next, int c,
                                                                      float scaledOffsetTanh) noexcept
    {
        const float safety = safetyStage (s, 1.0f);

        // Stage 6, width: the lowest band follows the macro alone, the others the drive.
        const float sideWidened = SimdLanes::mulAdd<fused> (safety, in.sideTilt[i], in.sideFixed[i]);

        const float harmonics = dcBlockerStage (
            s, Harmonics::curveOf<fused> (harmonicsArgumentOf<fused> (in, i, safety), sideWidened, scaledOffsetTanh));
        const float trimmedSide =
            trimmedSideOf<fused> (harmonics, safety, sideWidened, in.bloomSource[i] * 1.0f, in, controls, i, c);
        const float finalSide = sideHighPassStage<fused> (s, trimmedSide, controls, c);
        const float glue = Glue::gainOf<fused, true> (s.outputLevel.process (outputPeakOf (in.mid[i], finalSide)),
                                                      controls.glueOctaves[c]);
        FrameOutput out =
            outputStage<fused> (in.mid[i], finalSide, glue, harmonicsArgumentOf<fused> (in, next, safety), controls, c);
        out.correlation = correlationStage<fused> (s, out.left, out.right);
        return out;
    }

    // One frame of pass 3 while the correlation weights are below 1, where every frame waits
    // for the one before and the chain of dependent operations sets the speed. Three of its
    // longest links, the harmonics' tanh, the glue's log2 and exp2 and the correlation's
    // square root and division, are taken off the chain: each is evaluated at what the
    // previous frame left (its safety gain, its output envelope, its energies) and carried
    // to this frame's by its first-order Taylor term.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE FrameOutput frameWithGuards (LoopState& s, const Controls& controls,
                                                                const InputAnalysis& in, int i, int next, int c,
                                                                float scaledOffsetTanh,
                                                                float harmonicsShapeAtPreviousSafety) noexcept
    {
        // Known before the previous frame's correlation is.
        const float previousSafety = s.safetyGain;
        const float previousEnvelope = s.outputLevel.envelope;
        const Harmonics::TaylorTerms shapeNear =
            Harmonics::shapeNear (harmonicsShapeAtPreviousSafety, in.harmonicsTilt[i]);
        const Glue::Near glueNear = Glue::gainNear<fused> (previousEnvelope, controls.glueOctaves[c]);
        const Correlation::Near correlationAt = Correlation::nearOf (s);

        const float safety = safetyStage (s, PhaseSafety::targetOf<fused> (s.correlation));
        const float sideWidened = SimdLanes::mulAdd<fused> (safety, in.sideTilt[i], in.sideFixed[i]);
        const float shaped = SimdLanes::mulAdd<fused> (shapeNear.slope, safety - previousSafety, shapeNear.value);
        const float harmonics = dcBlockerStage (s, Harmonics::curveOfShaped (shaped, sideWidened, scaledOffsetTanh));
        const float trimmedSide = trimmedSideOf<fused> (
            harmonics, safety, sideWidened, in.bloomSource[i] * BloomGuards::correlationGuardOf<fused> (s.correlation),
            in, controls, i, c);
        const float finalSide = sideHighPassStage<fused> (s, trimmedSide, controls, c);
        const float envelope = s.outputLevel.process (outputPeakOf (in.mid[i], finalSide));
        const float glue = Glue::gainFrom<fused> (glueNear, envelope, previousEnvelope, controls.glueOctaves[c]);
        FrameOutput out =
            outputStage<fused> (in.mid[i], finalSide, glue, harmonicsArgumentOf<fused> (in, next, safety), controls, c);
        out.correlation = Correlation::fromNear<fused> (s, correlationAt, out.left, out.right);
        return out;
    }

    // Frames `first` to the end one after another; while the smoothers rest every frame
    // reads the controls of row 0, which the compiler then keeps out of the loop.
    //
    // Returns the frames done; sets `reset` when a non-finite state was found in the last one.
    template <bool fused, bool resting>
    static SKELLVANE_ALWAYS_INLINE int runFrameByFrame (const Controls& controls, const InputAnalysis& in, float* left,
                                                        float* right, int first, int frames, LoopState& s,
                                                        float scaledOffsetTanh, bool& reset) noexcept
    {
        float harmonicsShapeAtSafety = Harmonics::shapeOf<fused> (harmonicsArgumentOf<fused> (in, first, s.safetyGain));

        for (int i = first; i < frames; ++i)
        {
            const int c = resting ? 0 : i;
            const int next = i + 1;

            // Which form a frame takes follows from the engine's state alone, never from
            // where a block or a chunk starts, so block sizes change no bit. The test is a
            // branch, not a select: the processor predicts it and starts on the next frame
            // before this frame's correlation is known.
            FrameOutput out;

            if (weightsAreOne (s.correlation))
                out = frameWithWeightsOfOne<fused> (s, controls, in, i, next, c, scaledOffsetTanh);
            else
                out = frameWithGuards<fused> (s, controls, in, i, next, c, scaledOffsetTanh, harmonicsShapeAtSafety);

            // A non-finite state never recovers by itself. Every state either reaches the
            // output within this frame or is one of the accumulators summed here, so one
            // test on the sum catches all of them; the engine then starts over as if just
            // prepared, from the next frame on. The output is in the sum through the
            // energies: a non-finite sample makes its energy infinite or NaN.
            const float probe =
                s.energyLeft + s.energyRight + s.energyCross + s.outputLevel.envelope + in.envelopeSum[i];

            if (! EngineMath::isFinite (probe))
            {
                left[i] = 0.0f;
                right[i] = 0.0f;
                reset = true;
                return i + 1;
            }

            s.correlation = out.correlation;
            harmonicsShapeAtSafety = out.nextHarmonicsShape;
            left[i] = out.left;
            right[i] = out.right;
        }

        return frames;
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE int runFeedbackLoop (WideningEngine& e, const Controls& controls,
                                                        const InputAnalysis& in, float* left, float* right,
                                                        int frames) noexcept
    {
        LoopState s { e.correlation,
                      e.safetyGain,
                      e.energyLeft,
                      e.energyRight,
                      e.energyCross,
                      e.harmonicsDcBlocker.coefficient,
                      e.harmonicsDcBlocker.previousInput,
                      e.harmonicsDcBlocker.state,
                      e.sideHighPassA.state,
                      e.sideHighPassB.state,
                      followerOf (e.outputLevelFollower),
                      { e.safetyFallCoeff, 1.0f - e.safetyFallCoeff, e.safetyRiseCoeff, 1.0f - e.safetyRiseCoeff },
                      e.correlationCoeff,
                      1.0f - e.correlationCoeff };

        const float scaledOffsetTanh = Harmonics::scaledOffsetTanhOf<fused>();
        int i = 0;
        bool reset = false;

        if (weightsAreOne (s.correlation))
        {
            i = controls.frameMask == 0
                    ? runSpeculatively<fused, true> (controls, in, left, right, frames, s, scaledOffsetTanh, reset)
                    : runSpeculatively<fused, false> (controls, in, left, right, frames, s, scaledOffsetTanh, reset);

            if (reset)
            {
                e.resetToSettings();
                return i;
            }
        }

        i = controls.frameMask == 0
                ? runFrameByFrame<fused, true> (controls, in, left, right, i, frames, s, scaledOffsetTanh, reset)
                : runFrameByFrame<fused, false> (controls, in, left, right, i, frames, s, scaledOffsetTanh, reset);

        if (reset)
        {
            e.resetToSettings();
            return i;
        }

        e.correlation = s.correlation;
        e.safetyGain = s.safetyGain;
        e.energyLeft = s.energyLeft;
        e.energyRight = s.energyRight;
        e.energyCross = s.energyCross;
        e.harmonicsDcBlocker.previousInput = s.dcPreviousInput;
        e.harmonicsDcBlocker.state = s.dcState;
        e.sideHighPassA.state = s.highPassA;
        e.sideHighPassB.state = s.highPassB;
        e.outputLevelFollower.envelope = s.outputLevel.envelope;
        e.displayCorrelation.store (s.correlation, std::memory_order_relaxed);
        return frames;
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE int processChunk (WideningEngine& e, float* left, float* right, int frames) noexcept
    {
        Controls controls;
        InputAnalysis analysis;
        smoothControls (e, controls, frames);
        analyseInput<fused> (e, left, right, controls, analysis, frames);
        return runFeedbackLoop<fused> (e, controls, analysis, left, right, frames);
    }
};

int WideningEngine::processChunkBaseline (float* left, float* right, int numFrames) noexcept
{
    return Kernel::processChunk<false> (*this, left, right, numFrames);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define SKELLVANE_ENGINE_HAS_AVX2 1

// The same kernel compiled for AVX2 with FMA. The target attribute (rather than a second
// translation unit built with -mavx2) keeps every function outside this one baseline code,
// so no inline function compiled for AVX2 can be picked by the linker for the baseline path.
__attribute__ ((target ("avx2,fma"))) int WideningEngine::processChunkAvx2 (float* left, float* right,
                                                                            int numFrames) noexcept
{
    return Kernel::processChunk<true> (*this, left, right, numFrames);
}

bool WideningEngine::avx2Available() noexcept
{
    // SKELLVANE_BASELINE_KERNEL=1 runs the baseline kernel on any processor, so whole-host
    // tests (the thread stress test, for one) can check it too.
    if (const char* forceBaseline = std::getenv ("SKELLVANE_BASELINE_KERNEL"); forceBaseline && *forceBaseline == '1')
        return false;

    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}
#else
int WideningEngine::processChunkAvx2 (float* left, float* right, int numFrames) noexcept
{
    return processChunkBaseline (left, right, numFrames);
}

bool WideningEngine::avx2Available() noexcept
{
    return false;
}
#endif

void WideningEngine::processBlock (float* left, float* right, int numFrames) noexcept
{
    const bool avx2 = kernel == InstructionSet::avx2;

    for (int done = 0; done < numFrames;)
    {
        const int frames = std::min (Kernel::chunkFrames, numFrames - done);
        done += avx2 ? processChunkAvx2 (left + done, right + done, frames)
                     : processChunkBaseline (left + done, right + done, frames);
    }
}

WideningEngine::Frame WideningEngine::processSample (float inputLeft, float inputRight) noexcept
{
    processBlock (&inputLeft, &inputRight, 1);
    return { inputLeft, inputRight };
}

float WideningEngine::safetyGainTarget (float previousCorrelation) noexcept
{
    return PhaseSafety::target (previousCorrelation);
}

float WideningEngine::ratioGuard (float sidePower, float midPower) noexcept
{
    return BloomGuards::ratioGuard (sidePower, midPower);
}

float WideningEngine::transientGuard (float fastEnvelope, float slowEnvelope) noexcept
{
    return BloomGuards::transientGuard (fastEnvelope, slowEnvelope);
}

float WideningEngine::correlationGuard (float previousCorrelation) noexcept
{
    return BloomGuards::correlationGuard (previousCorrelation);
}

float WideningEngine::levelMatch (float midHighPower, float bloomPower) noexcept
{
    return BloomGuards::levelMatch (midHighPower, bloomPower);
}

double WideningEngine::advanceLfoPhase (double phase, double increment) noexcept
{
    return Kernel::advancePhase (phase, increment);
}
