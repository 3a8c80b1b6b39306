#pragma once

// Part of the engine's kernel: included only by WideningEngine.cpp, where the kernel is
// compiled for each instruction set.
#include "../EngineMath.h"
#include "../FastMath.h"
#include "../SimdLanes.h"
#include "../WideningEngine.h"
#include "../stages/Harmonics.h"

// What the kernel's three passes share: the chunk, the per-frame controls and analysis that
// pass from one to the next, and the filter and follower updates with (1 - c) taken once.
struct WideningEngine::KernelBasics
{
    static constexpr int chunkFrames = 128;
    using Lanes4 = SimdLanes::Lanes4;

    // Per-frame values of the smoothed controls, already combined the way pass 3 needs them.
    struct Controls
    {
        float shape[chunkFrames];
        float lowBandGain[chunkFrames];    // Width::lowBandGainOf
        float highPassWeight[chunkFrames]; // SideHighPass::weightOf
        float highPassCoeff[chunkFrames];
        float highPassGain[chunkFrames];   // SideHighPass::weightsOf, for this row's coefficient
        float highPassStateA[chunkFrames]; // w c^2
        float highPassStateB[chunkFrames]; // w c
        float width[chunkFrames];
        float harmonicsScale[chunkFrames];  // Harmonics::gainPerControl "harmonics"
        float microDelayScale[chunkFrames]; // MicroDelay::gainPerControl "micro_delay"
        float depthScale[chunkFrames];      // Depth::gainPerControl "depth"
        float bloomScale[chunkFrames];      // Bloom's level, the rainbow weight and "rainbow_amount"
        float trim[chunkFrames];            // Macro::trimOf
        float glueOctaves[chunkFrames];     // Glue::octavesOf
        float saturationDry[chunkFrames];   // Saturation::weightsOf
        float saturationCurve[chunkFrames]; // Saturation::weightsOf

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
        float bandTilt[chunkFrames];   // Width::tiltOf
        float sideTilt[chunkFrames];   // d width bandTilt
        float sideFixed[chunkFrames];  // lowBandGain b0 + (b1 + b2 + b3 + b4)
        // The harmonics' tanh argument per safety, Harmonics::drive sideTilt, and its fixed
        // part, Harmonics::drive sideFixed + Harmonics::offset. The frame after the chunk's last is 0 (padded to keep
        // the arrays aligned): the last frame of pass 3 shapes the next one's argument too.
        float harmonicsTilt[chunkFrames + 4];
        float harmonicsFixed[chunkFrames + 4];
        float harmonicsGain[chunkFrames]; // d Harmonics::gainPerControl "harmonics" trim, per safety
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

    // Bit comparison: no float equality warning, and a NaN still counts as unchanged.
    static bool sameBits (float a, float b) noexcept { return EngineMath::bitsOf (a) == EngineMath::bitsOf (b); }
};
