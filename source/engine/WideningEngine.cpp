#include "WideningEngine.h"

#include "EngineMath.h"
#include "FastMath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
struct LowpassCorner
{
    OnePoleLowpass WideningEngine::*filter;
    float cornerHz;
};

// The side high-pass starts at 120 Hz here; prepare then sets its mono-below corner.
constexpr LowpassCorner lowpassCorners[] = {
    { &WideningEngine::sideLow120, 120.0f },    { &WideningEngine::sideLow350, 350.0f },
    { &WideningEngine::sideLow2000, 2000.0f },  { &WideningEngine::sideLow8000, 8000.0f },
    { &WideningEngine::sideHighPassA, 120.0f }, { &WideningEngine::sideHighPassB, 120.0f },
    { &WideningEngine::midHighPassA, 180.0f },  { &WideningEngine::midHighPassB, 180.0f },
    { &WideningEngine::midLow750, 750.0f },     { &WideningEngine::midLow3200, 3200.0f },
    { &WideningEngine::midLow9000, 9000.0f },
};

constexpr float harmonicsDcCornerHz = 8.0f;

struct FollowerTiming
{
    EnvelopeFollower WideningEngine::*follower;
    float attackMs;
    float releaseMs;
};

constexpr FollowerTiming followerTimings[] = {
    { &WideningEngine::inputLevelFollower, 45.0f, 420.0f },   { &WideningEngine::outputLevelFollower, 28.0f, 190.0f },
    { &WideningEngine::midPowerFollower, 70.0f, 850.0f },     { &WideningEngine::sidePowerFollower, 70.0f, 850.0f },
    { &WideningEngine::midHighPowerFollower, 70.0f, 850.0f }, { &WideningEngine::bloomPowerFollower, 18.0f, 420.0f },
    { &WideningEngine::transientFastFollower, 1.5f, 65.0f },  { &WideningEngine::transientSlowFollower, 32.0f, 310.0f },
};

struct SmootherTiming
{
    float WideningEngine::*coefficient;
    float timeConstantSeconds;
};

constexpr SmootherTiming smootherTimings[] = {
    { &WideningEngine::correlationCoeff, 0.24f }, { &WideningEngine::controlCoeff, 0.045f },
    { &WideningEngine::rainbowCoeff, 0.06f },     { &WideningEngine::safetyFallCoeff, 0.08f },
    { &WideningEngine::safetyRiseCoeff, 0.9f },
};

constexpr float originalCornerHz = 120.0f; // side high-pass corner under ORIGINAL

// tanh (0.075f) and tanh (1.035f), the offset of the harmonics curve and the level at
// which the saturation curve passes through full scale.
constexpr float harmonicsOffsetTanh = 0.0748596936f;
constexpr float saturationFullScaleTanh = 0.775905907f;
constexpr float harmonicsDrive = 1.12f;
constexpr float harmonicsOffset = 0.075f;
constexpr float harmonicsUnitSlope = (1.0f - harmonicsOffsetTanh * harmonicsOffsetTanh) * harmonicsDrive;
constexpr float saturationDrive = 1.035f;

float timeConstantCoefficient (float seconds, float sampleRateHz) noexcept
{
    return std::exp (-1.0f / (sampleRateHz * seconds));
}

float levelInDecibels (float envelope) noexcept
{
    // 20 log10 (x) as 20 log10 (2) log2 (x): glibc's log2f is several times cheaper than
    // its log10f and the two differ by float rounding only.
    constexpr float decibelsPerOctave = 6.02059991f;
    return decibelsPerOctave * std::log2 (envelope + 1.0e-7f);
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

    return std::clamp (20.0f * std::pow (25.0f, (rawValue - 1.0f) / 999.0f), 20.0f, 500.0f);
}

float WideningEngine::macroShape (float macro) noexcept
{
    const float squared = macro * macro;
    return 0.12f * macro + 0.33f * squared + 0.55f * (squared * macro);
}

float WideningEngine::levelCompensation (float inputEnvelope) noexcept
{
    const float position = std::clamp ((levelInDecibels (inputEnvelope) + 34.0f) / 27.0f, 0.0f, 1.0f);
    return 1.04f - 0.1f * EngineMath::smoothstep (position);
}

float WideningEngine::safetyGainTarget (float previousCorrelation) noexcept
{
    float target = 1.0f;

    if (previousCorrelation < 0.05f)
        target = 0.75f + 0.25f * std::clamp ((previousCorrelation + 0.25f) / 0.3f, 0.0f, 1.0f);

    if (previousCorrelation < -0.25f)
        target = 0.4f + 0.35f * std::clamp ((previousCorrelation + 1.0f) / 0.75f, 0.0f, 1.0f);

    return target;
}

WideningEngine::SideBands WideningEngine::widthGains (float drive, float width, float smoothstepMacro) noexcept
{
    const float widthDrive = drive * width;
    return { 1.0f - 0.985f * smoothstepMacro, 1.0f + 0.18f * widthDrive, 1.0f + 0.75f * widthDrive,
             1.0f + 1.45f * widthDrive, 1.0f + 0.8f * widthDrive };
}

float WideningEngine::harmonicsCurve (float sideWidened) noexcept
{
    // The offset tanh scaled to unit slope at zero, minus the identity: only the curvature
    // is left, odd harmonics from the tanh and even ones from the offset.
    return (std::tanh (harmonicsDrive * sideWidened + harmonicsOffset) - harmonicsOffsetTanh) / harmonicsUnitSlope -
           sideWidened;
}

WideningEngine::MicroDelayTimes WideningEngine::microDelayTimes (float lfoPhase, float sampleRateHz) noexcept
{
    const float sweepSeconds = (std::sin (EngineMath::twoPi * lfoPhase) + 1.0f) * 1.3e-5f;
    return { (sweepSeconds + 2.0e-5f) * sampleRateHz, (5.4e-5f - sweepSeconds) * sampleRateHz };
}

float WideningEngine::ratioGuard (float sidePower, float midPower) noexcept
{
    const float ratio = std::sqrt (sidePower + 1.0e-12f) / (std::sqrt (midPower + 1.0e-12f) + 1.0e-6f);
    return 1.0f - EngineMath::smoothstep (std::clamp ((ratio - 0.06f) / 0.46f, 0.0f, 1.0f));
}

float WideningEngine::transientGuard (float fastEnvelope, float slowEnvelope) noexcept
{
    const float rise = std::clamp ((fastEnvelope - 1.08f * slowEnvelope) / (slowEnvelope + 0.018f), 0.0f, 1.0f);
    return 1.0f - 0.58f * EngineMath::smoothstep (rise);
}

float WideningEngine::correlationGuard (float previousCorrelation) noexcept
{
    return EngineMath::smoothstep (std::clamp ((previousCorrelation + 0.1f) / 0.55f, 0.0f, 1.0f));
}

float WideningEngine::levelMatch (float midHighPower, float bloomPower) noexcept
{
    // The cap keeps the make-up gain below about +18 dB while the bloom is still silent.
    return std::min (8.0f, std::sqrt (midHighPower + 1.0e-12f) / (std::sqrt (bloomPower + 1.0e-12f) + 1.0e-6f));
}

float WideningEngine::glueGain (float outputEnvelope, float macroShapeValue, float glue) noexcept
{
    const float reductionDb = std::min (0.85f, 0.065f * std::max (0.0f, levelInDecibels (outputEnvelope) + 11.0f));
    // 10^(dB / 20) as 2^(dB log2 (10) / 20), the cheaper exp2f.
    constexpr float octavesPerDecibel = 0.166096404f;
    return std::exp2 (-reductionDb * macroShapeValue * glue * octavesPerDecibel);
}

float WideningEngine::saturate (float sample, float amount) noexcept
{
    return sample + (std::tanh (saturationDrive * sample) / saturationFullScaleTanh - sample) * amount;
}

double WideningEngine::lfoPhaseIncrement (double lfoHz, double sampleRateHz) noexcept
{
    return lfoHz / sampleRateHz;
}

double WideningEngine::advanceLfoPhase (double phase, double increment) noexcept
{
    phase += increment;
    return phase >= 1.0 ? phase - 1.0 : phase;
}

WideningEngine::SideBands WideningEngine::splitSideBands (float side) noexcept
{
    const float low120 = sideLow120.process (side);
    const float low350 = sideLow350.process (side);
    const float low2000 = sideLow2000.process (side);
    const float low8000 = sideLow8000.process (side);
    return { low120, low350 - low120, low2000 - low350, low8000 - low2000, side - low8000 };
}

//==============================================================================
void WideningEngine::prepare (double newSampleRate, InstructionSet fastest)
{
    kernel = fastest == InstructionSet::avx2 && avx2Available() ? InstructionSet::avx2 : InstructionSet::baseline;
    sampleRate = std::max (1.0, newSampleRate);
    sampleRateHz = static_cast<float> (sampleRate);

    for (const auto& corner : lowpassCorners)
        (this->*corner.filter).prepare (corner.cornerHz, sampleRateHz);

    harmonicsDcBlocker.prepare (harmonicsDcCornerHz, sampleRateHz);

    for (const auto& timing : followerTimings)
        (this->*timing.follower).prepare (sampleRateHz, timing.attackMs, timing.releaseMs);

    for (const auto& timing : smootherTimings)
        this->*timing.coefficient = timeConstantCoefficient (timing.timeConstantSeconds, sampleRateHz);

    microDelayLfoIncrement = lfoPhaseIncrement (microDelayLfoHz, sampleRate);
    bloomLfoIncrement = lfoPhaseIncrement (bloomLfoHz, sampleRate);

    resetToSettings();
}

void WideningEngine::refreshMonoBelowCoeffTarget() noexcept
{
    monoBelowCoeffTargetHz = monoBelowHz;
    const float cornerHz = monoBelowHz > 0.0f ? monoBelowHz : originalCornerHz;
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

    for (const auto& corner : lowpassCorners)
        (this->*corner.filter).reset();

    harmonicsDcBlocker.reset();

    for (const auto& timing : followerTimings)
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
// The per-sample path, block by block. Each chunk of up to 64 frames runs in three passes:
//
//   1. control smoothing, skipped when every smoother already sits on its constant target;
//   2. everything that depends on the input alone (band split, input level, micro delay,
//      depth, the bloom's source, networks, guards and level match);
//   3. the feedback loop: the output correlation of one frame sets the safety gain and the
//      bloom's correlation guard of the next, so these stages run frame after frame.
//
// Every frame computes what the straightforward formulas compute, regrouped (constants
// folded, factors that do not depend on the feedback multiplied in pass 2) and with the
// bounded-error functions of FastMath; results agree with them to about 1e-6. The slow
// recursive smoothers (followers, filters, safety gain, correlation energies) keep their
// unfused form: a fused multiply-add rounds their updates differently, and a smoother with
// a coefficient near 1 accumulates that into a drift of about one float spacing / (1 - c).
struct WideningEngine::Kernel
{
    static constexpr int chunkFrames = 64;

    // Per-frame values of the smoothed controls, already combined the way pass 3 needs them.
    struct Controls
    {
        float shape[chunkFrames];
        float lowBandGain[chunkFrames];    // 1 - 0.985 smoothstep (m)
        float highPassWeight[chunkFrames]; // smoothstep (m) + (1 - smoothstep (m)) monoBelowBlend
        float highPassCoeff[chunkFrames];
        float width[chunkFrames];
        float harmonicsScale[chunkFrames];  // 0.024 "harmonics"
        float microDelayScale[chunkFrames]; // 0.03 "micro_delay"
        float depthScale[chunkFrames];      // 0.028 "depth"
        float bloomScale[chunkFrames];      // (0.12 + 0.18 macroShape) rainbow weight "rainbow_amount"
        float trim[chunkFrames];            // 1 - 0.01 macroShape
        float glueOctaves[chunkFrames];     // macroShape "glue" log2 (10) / 20
        float saturationAmount[chunkFrames];
    };

    // Pass 2's results: what pass 3 needs of each frame.
    struct InputAnalysis
    {
        float mid[chunkFrames];
        float lowBand[chunkFrames];    // b0
        float upperBands[chunkFrames]; // b1 + b2 + b3 + b4
        float bandTilt[chunkFrames];   // 0.18 b1 + 0.75 b2 + 1.45 b3 + 0.8 b4
        float compensation[chunkFrames];
        float delayAndDepth[chunkFrames]; // the micro delay and depth additions divided by drive
        float bloomSource[chunkFrames];   // the bloom apart from the correlation guard and safety gain
        float envelopeSum[chunkFrames];   // the input-side followers, for the finiteness probe
    };

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float mulAdd (float a, float b, float c) noexcept
    {
        if constexpr (fused)
            return __builtin_fmaf (a, b, c);
        else
            return a * b + c;
    }

    static SKELLVANE_ALWAYS_INLINE float magnitude (float x) noexcept { return x < 0.0f ? -x : x; }
    static SKELLVANE_ALWAYS_INLINE float larger (float a, float b) noexcept { return a < b ? b : a; }
    static SKELLVANE_ALWAYS_INLINE float smaller (float a, float b) noexcept { return b < a ? b : a; }
    static SKELLVANE_ALWAYS_INLINE float smoothstepOfClamped (float t) noexcept
    {
        return EngineMath::smoothstep (FastMath::clampTo (t, 0.0f, 1.0f));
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
            const bool rising = x > envelope;
            envelope = (rising ? attackOneMinus : releaseOneMinus) * x + (rising ? attack : release) * envelope;
            return envelope;
        }
    };

    static Follower followerOf (const EnvelopeFollower& follower) noexcept
    {
        return { follower.attackCoefficient, follower.releaseCoefficient, 1.0f - follower.attackCoefficient,
                 1.0f - follower.releaseCoefficient, follower.envelope };
    }

    static SKELLVANE_ALWAYS_INLINE float levelInDecibels (float envelope) noexcept
    {
        constexpr float decibelsPerOctave = 6.02059991f; // 20 log10 (2)
        return decibelsPerOctave * FastMath::log2 (envelope + 1.0e-7f);
    }

    //==========================================================================
    // Pass 1: control smoothing (stages 1 and 2).
    static SKELLVANE_ALWAYS_INLINE bool smoothersSettled (const WideningEngine& e, float controlStep,
                                                          float rainbowStep, float blendTarget) noexcept
    {
        bool settled = sameBits (e.macroSmoothed + (e.macroTarget - e.macroSmoothed) * controlStep, e.macroSmoothed) &&
                       sameBits (e.rainbowSmoothed + (e.rainbowTarget - e.rainbowSmoothed) * rainbowStep,
                                 e.rainbowSmoothed) &&
                       sameBits (EngineMath::smoothTowards (e.monoBelowBlend, blendTarget, controlStep),
                                 e.monoBelowBlend) &&
                       sameBits (EngineMath::smoothTowards (e.monoBelowCoeff, e.monoBelowCoeffTarget, controlStep),
                                 e.monoBelowCoeff);

        for (std::size_t c = 0; c < numControls; ++c)
            settled = settled && sameBits (EngineMath::smoothTowards (e.controlSmoothed[c], e.controlTargets[c],
                                                                      controlStep),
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
        constexpr float octavesPerDecibel = 0.166096404f; // log2 (10) / 20

        out.shape[i] = shape;
        out.lowBandGain[i] = 1.0f - 0.985f * smoothMacro;
        out.highPassWeight[i] = smoothMacro + (1.0f - smoothMacro) * blend;
        out.highPassCoeff[i] = highPassCoeff;
        out.width[i] = controls[widthControl];
        out.harmonicsScale[i] = 0.024f * controls[harmonicsControl];
        out.microDelayScale[i] = 0.03f * controls[microDelayControl];
        out.depthScale[i] = 0.028f * controls[depthControl];
        out.bloomScale[i] = (0.12f + 0.18f * shape) * rainbow * controls[rainbowAmountControl];
        out.trim[i] = 1.0f - 0.01f * shape;
        out.glueOctaves[i] = shape * controls[glueControl] * octavesPerDecibel;
        out.saturationAmount[i] = 0.055f * shape;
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

            for (auto* values : { out.shape, out.lowBandGain, out.highPassWeight, out.highPassCoeff, out.width,
                                  out.harmonicsScale, out.microDelayScale, out.depthScale, out.bloomScale, out.trim,
                                  out.glueOctaves, out.saturationAmount })
                std::fill (values + 1, values + frames, values[0]);
        }
        else
        {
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
    // Pass 2: the stages that depend on the input alone.
    struct InputState
    {
        Lowpass sideLow120, sideLow350, sideLow2000, sideLow8000;
        Lowpass midHighPassA, midHighPassB, midLow750, midLow3200, midLow9000;
        Follower inputLevel, midPower, sidePower, midHighPower, bloomPower, transientFast, transientSlow;
        float depthAllpassState;
        std::array<float, 6> low, mid, high; // the three networks' states
    };

    static InputState loadInputState (const WideningEngine& e) noexcept
    {
        return { lowpassOf (e.sideLow120),           lowpassOf (e.sideLow350),
                 lowpassOf (e.sideLow2000),          lowpassOf (e.sideLow8000),
                 lowpassOf (e.midHighPassA),         lowpassOf (e.midHighPassB),
                 lowpassOf (e.midLow750),            lowpassOf (e.midLow3200),
                 lowpassOf (e.midLow9000),           followerOf (e.inputLevelFollower),
                 followerOf (e.midPowerFollower),    followerOf (e.sidePowerFollower),
                 followerOf (e.midHighPowerFollower), followerOf (e.bloomPowerFollower),
                 followerOf (e.transientFastFollower), followerOf (e.transientSlowFollower),
                 e.depthAllpassState,                e.bloomNetworkLow.states,
                 e.bloomNetworkMid.states,           e.bloomNetworkHigh.states };
    }

    static void storeInputState (WideningEngine& e, const InputState& s) noexcept
    {
        e.sideLow120.state = s.sideLow120.state;
        e.sideLow350.state = s.sideLow350.state;
        e.sideLow2000.state = s.sideLow2000.state;
        e.sideLow8000.state = s.sideLow8000.state;
        e.midHighPassA.state = s.midHighPassA.state;
        e.midHighPassB.state = s.midHighPassB.state;
        e.midLow750.state = s.midLow750.state;
        e.midLow3200.state = s.midLow3200.state;
        e.midLow9000.state = s.midLow9000.state;
        e.inputLevelFollower.envelope = s.inputLevel.envelope;
        e.midPowerFollower.envelope = s.midPower.envelope;
        e.sidePowerFollower.envelope = s.sidePower.envelope;
        e.midHighPowerFollower.envelope = s.midHighPower.envelope;
        e.bloomPowerFollower.envelope = s.bloomPower.envelope;
        e.transientFastFollower.envelope = s.transientFast.envelope;
        e.transientSlowFollower.envelope = s.transientSlow.envelope;
        e.depthAllpassState = s.depthAllpassState;
        e.bloomNetworkLow.states = s.low;
        e.bloomNetworkMid.states = s.mid;
        e.bloomNetworkHigh.states = s.high;
    }

    // One first-order allpass section, (z^-1 - c) / (1 - c z^-1).
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float allpassSection (float input, float coefficient, float& state) noexcept
    {
        const float output = state - coefficient * input;
        state = mulAdd<fused> (coefficient, output, input);
        return output;
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float allpassPair (float input, const float (&c)[6],
                                                      std::array<float, 6>& states) noexcept
    {
        const float chainA = allpassSection<fused> (
            allpassSection<fused> (allpassSection<fused> (input, c[0], states[0]), c[1], states[1]), c[2], states[2]);
        const float chainB = allpassSection<fused> (
            allpassSection<fused> (allpassSection<fused> (input, c[3], states[3]), c[4], states[4]), c[5], states[5]);
        return 0.5f * (chainA - chainB);
    }

    // Stage 4: input level and levelCompensation.
    static SKELLVANE_ALWAYS_INLINE float inputLevelStage (InputState& s, float mid, float side) noexcept
    {
        const float envelope = s.inputLevel.process (0.35f * magnitude (side) + 0.65f * magnitude (mid));
        constexpr float perDecibel = 1.0f / 27.0f;
        return 1.04f - 0.1f * smoothstepOfClamped ((levelInDecibels (envelope) + 34.0f) * perDecibel);
    }

    // Stage 8 without its drive: two taps of one history sweeping against each other.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float microDelayStage (WideningEngine& e, MicroDelayLine& line, float treble,
                                                          float sampleRateHz) noexcept
    {
        e.microDelayLfoPhase = advanceLfoPhase (e.microDelayLfoPhase, e.microDelayLfoIncrement);
        const float sweepSeconds =
            mulAdd<fused> (FastMath::sinTurns (static_cast<float> (e.microDelayLfoPhase)), 1.3e-5f, 1.3e-5f);
        line.write (treble);
        const float delayedA = line.read ((sweepSeconds + 2.0e-5f) * sampleRateHz);
        const float delayedB = line.read ((5.4e-5f - sweepSeconds) * sampleRateHz);
        line.advance();
        return delayedA - delayedB;
    }

    // Stage 9 without its drive: the allpassed presence range minus itself.
    static SKELLVANE_ALWAYS_INLINE float depthStage (InputState& s, float presence) noexcept
    {
        const float allpassed = s.depthAllpassState - 0.61f * presence;
        s.depthAllpassState = 0.61f * allpassed + presence;
        return allpassed - presence;
    }

    // Stage 10 apart from the correlation guard and the safety gain, which pass 3 applies.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float bloomSourceStage (WideningEngine& e, InputState& s, float mid,
                                                           float side) noexcept
    {
        const float midPower = s.midPower.process (mid * mid);
        const float sidePower = s.sidePower.process (side * side);
        const float wideMaterialWeight = ratioGuard (sidePower, midPower);

        const float midMagnitude = magnitude (mid);
        const float fastEnvelope = s.transientFast.process (midMagnitude);
        const float slowEnvelope = s.transientSlow.process (midMagnitude);
        const float transientWeight = transientGuard (fastEnvelope, slowEnvelope);

        const float midHighFirstStage = mid - s.midHighPassA.process (mid);
        const float midHigh = midHighFirstStage - s.midHighPassB.process (midHighFirstStage);
        const float low750 = s.midLow750.process (midHigh);
        const float low3200 = s.midLow3200.process (midHigh);
        const float low9000 = s.midLow9000.process (midHigh);

        e.bloomLfoPhase = advanceLfoPhase (e.bloomLfoPhase, e.bloomLfoIncrement);
        const float phase = static_cast<float> (e.bloomLfoPhase);
        const float sn = 0.012f * FastMath::sinTurns (phase);
        const float cs = 0.009f * FastMath::sinTurns (phase + 0.25f);

        const float lowCoefficients[6] = { 0.72f + sn, 0.55f, 0.31f + cs, -0.62f - cs, -0.28f, 0.18f - sn };
        const float midCoefficients[6] = { 0.68f - cs, 0.42f, 0.15f + sn, sn - 0.7f, -0.36f, 0.24f + cs };
        const float highCoefficients[6] = { 0.52f + cs, 0.28f, -0.12f - sn, -0.58f - sn, -0.22f, 0.34f + cs };
        const float p1 = allpassPair<fused> (low750, lowCoefficients, s.low);
        const float p2 = allpassPair<fused> (low3200 - low750, midCoefficients, s.mid);
        const float p3 =
            allpassPair<fused> (mulAdd<fused> (0.28f, midHigh - low9000, low9000 - low3200), highCoefficients, s.high);
        const float rawBloom = 0.52f * p3 + 0.78f * p2 + 0.34f * p1;

        const float bloomPower = s.bloomPower.process (rawBloom * rawBloom);
        const float midHighPower = s.midHighPower.process (midHigh * midHigh);
        return levelMatch (midHighPower, bloomPower) * rawBloom * wideMaterialWeight * transientWeight;
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void analyseInput (WideningEngine& e, const float* left, const float* right,
                                                      const Controls& controls, InputAnalysis& out,
                                                      int frames) noexcept
    {
        InputState s = loadInputState (e);
        MicroDelayLine line = e.microDelay;
        const float sampleRateHz = e.sampleRateHz;

        for (int i = 0; i < frames; ++i)
        {
            const float l = EngineMath::saneInputOrZero (left[i]);
            const float r = EngineMath::saneInputOrZero (right[i]);
            const float mid = 0.5f * (l + r);
            const float side = 0.5f * (l - r);

            // Stage 3, the side band split.
            const float low120 = s.sideLow120.process (side);
            const float low350 = s.sideLow350.process (side);
            const float low2000 = s.sideLow2000.process (side);
            const float low8000 = s.sideLow8000.process (side);
            const float band1 = low350 - low120;
            const float band2 = low2000 - low350;
            const float band3 = low8000 - low2000;
            const float band4 = side - low8000;

            out.mid[i] = mid;
            out.lowBand[i] = low120;
            out.upperBands[i] = side - low120;
            out.bandTilt[i] = 0.18f * band1 + 0.75f * band2 + 1.45f * band3 + 0.8f * band4;
            out.compensation[i] = inputLevelStage (s, mid, side);

            const float delayed = microDelayStage<fused> (e, line, band3 + band4, sampleRateHz);
            const float depth = depthStage (s, 0.65f * band3 + band2);
            out.delayAndDepth[i] = delayed * controls.microDelayScale[i] + depth * controls.depthScale[i];

            out.bloomSource[i] = bloomSourceStage<fused> (e, s, mid, side) * controls.bloomScale[i];
            out.envelopeSum[i] = s.inputLevel.envelope + s.midPower.envelope + s.sidePower.envelope +
                                 s.midHighPower.envelope + s.bloomPower.envelope + s.transientFast.envelope +
                                 s.transientSlow.envelope;
        }

        storeInputState (e, s);
        e.microDelay = line;
    }

    //==========================================================================
    // Pass 3: the stages inside the feedback loop, frame after frame.
    struct LoopState
    {
        float correlation, safetyGain, energyLeft, energyRight, energyCross;
        float dcCoefficient, dcPreviousInput, dcState;
        float highPassA, highPassB;
        Follower outputLevel;
    };

    // Stage 5: the safety gain from the previous correlation; unfused, see the top.
    static SKELLVANE_ALWAYS_INLINE float safetyStage (const WideningEngine& e, LoopState& s) noexcept
    {
        const float target = safetyGainTarget (s.correlation);
        const bool falling = s.safetyGain > target;
        const float coefficient = falling ? e.safetyFallCoeff : e.safetyRiseCoeff;
        s.safetyGain = (1.0f - coefficient) * target + coefficient * s.safetyGain;
        return s.safetyGain;
    }

    // Stage 7 up to the DC blocker: the curvature of the offset tanh.
    // offsetTanh is FastMath::tanh (harmonicsOffset), so that silence gives exactly 0.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float harmonicsStage (LoopState& s, float sideWidened, float offsetTanh) noexcept
    {
        constexpr float inverseUnitSlope = 1.0f / harmonicsUnitSlope;
        const float curve =
            (FastMath::tanh (mulAdd<fused> (harmonicsDrive, sideWidened, harmonicsOffset)) - offsetTanh) *
                inverseUnitSlope -
            sideWidened;
        s.dcState = s.dcCoefficient * s.dcState + (curve - s.dcPreviousInput);
        s.dcPreviousInput = curve;
        return s.dcState;
    }

    // Stage 11, second step: the two-stage side high-pass and its weight.
    static SKELLVANE_ALWAYS_INLINE float sideHighPassStage (LoopState& s, float side, float coefficient,
                                                            float weight) noexcept
    {
        const float oneMinus = 1.0f - coefficient;
        s.highPassA = oneMinus * side + coefficient * s.highPassA;
        const float firstStage = side - s.highPassA;
        s.highPassB = oneMinus * firstStage + coefficient * s.highPassB;
        const float highPassed = firstStage - s.highPassB;
        return side + weight * (highPassed - side);
    }

    // Stage 11, glue: the linked gain from the output envelope.
    static SKELLVANE_ALWAYS_INLINE float glueStage (LoopState& s, float left, float right, float octaves) noexcept
    {
        const float envelope = s.outputLevel.process (larger (magnitude (left), magnitude (right)));
        const float reductionDb = smaller (0.85f, 0.065f * larger (0.0f, levelInDecibels (envelope) + 11.0f));
        return FastMath::exp2Small (-reductionDb * octaves);
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float saturationStage (float sample, float amount) noexcept
    {
        constexpr float inverseFullScale = 1.0f / saturationFullScaleTanh;
        return mulAdd<fused> (mulAdd<fused> (FastMath::tanh (saturationDrive * sample), inverseFullScale, -sample),
                              amount, sample);
    }

    // Stage 12: the correlation of the output; unfused, see the top.
    static SKELLVANE_ALWAYS_INLINE float correlationStage (const WideningEngine& e, LoopState& s, float outLeft,
                                                           float outRight) noexcept
    {
        const float c = e.correlationCoeff;
        const float step = 1.0f - c;
        s.energyLeft = c * s.energyLeft + step * (outLeft * outLeft);
        s.energyCross = c * s.energyCross + step * (outLeft * outRight);
        s.energyRight = c * s.energyRight + step * (outRight * outRight);
        return FastMath::clampTo (s.energyCross / (std::sqrt (s.energyLeft * s.energyRight) + 1.0e-12f), -1.0f,
                                  1.0f);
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
                      followerOf (e.outputLevelFollower) };

        const float offsetTanh = FastMath::tanh (harmonicsOffset);

        for (int i = 0; i < frames; ++i)
        {
            const float safety = safetyStage (e, s);
            const float drive = in.compensation[i] * controls.shape[i] * safety;

            // Stage 6, width: the lowest band follows the macro alone, the others the drive.
            const float widthDrive = drive * controls.width[i];
            const float sideWidened =
                mulAdd<fused> (widthDrive, in.bandTilt[i],
                               mulAdd<fused> (controls.lowBandGain[i], in.lowBand[i], in.upperBands[i]));

            const float harmonics = harmonicsStage<fused> (s, sideWidened, offsetTanh);
            const float processedSide = mulAdd<fused> (
                drive, mulAdd<fused> (controls.harmonicsScale[i], harmonics, in.delayAndDepth[i]), sideWidened);

            const float bloom = in.bloomSource[i] * correlationGuard (s.correlation) * safety;
            const float trimmedSide = (processedSide + bloom) * controls.trim[i];
            const float finalSide =
                sideHighPassStage (s, trimmedSide, controls.highPassCoeff[i], controls.highPassWeight[i]);

            const float preGlueLeft = in.mid[i] + finalSide;
            const float preGlueRight = in.mid[i] - finalSide;
            const float glue = glueStage (s, preGlueLeft, preGlueRight, controls.glueOctaves[i]);
            const float outLeft = saturationStage<fused> (glue * preGlueLeft, controls.saturationAmount[i]);
            const float outRight = saturationStage<fused> (glue * preGlueRight, controls.saturationAmount[i]);

            const float measured = correlationStage (e, s, outLeft, outRight);

            // A non-finite state never recovers by itself. Every state either reaches the
            // output within this frame or is one of the accumulators summed here, so one
            // test on the sum catches all of them; the engine then starts over as if just
            // prepared, from the next frame on.
            const float probe = outLeft + outRight + s.energyLeft + s.energyRight + s.energyCross +
                                s.outputLevel.envelope + in.envelopeSum[i];

            if (! EngineMath::isFinite (probe))
            {
                left[i] = 0.0f;
                right[i] = 0.0f;
                e.resetToSettings();
                return i + 1;
            }

            s.correlation = measured;
            left[i] = outLeft;
            right[i] = outRight;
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
    static SKELLVANE_ALWAYS_INLINE int processChunk (WideningEngine& e, float* left, float* right,
                                                     int frames) noexcept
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
