#pragma once

// Part of the engine's kernel: included only by WideningEngine.cpp, where the kernel is
// compiled for each instruction set.
#include "../stages/BloomGuards.h"
#include "../stages/Correlation.h"
#include "../stages/Glue.h"
#include "../stages/Harmonics.h"
#include "../stages/HarmonicsDcBlocker.h"
#include "../stages/PhaseSafety.h"
#include "../stages/Saturation.h"
#include "../stages/SideHighPass.h"
#include "KernelBasics.h"

// Pass 3: the stages inside the feedback loop.
struct WideningEngine::FeedbackPass : KernelBasics
{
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

    // The phase safety's gain (stages/PhaseSafety.h); unfused, see above. Both updates are computed and the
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

    // The micro delay, depth and bloom up to the side high-pass: the processed side plus the bloom, trimmed,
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

    // The side high-pass (stages/SideHighPass.h) with this frame's control row.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float sideHighPassStage (LoopState& s, float side, const Controls& controls,
                                                            int c) noexcept
    {
        const SideHighPass::Weights weights { controls.highPassGain[c], controls.highPassStateA[c],
                                              controls.highPassStateB[c] };
        return SideHighPass::processOf<fused> (s.highPassA, s.highPassB, side, weights, controls.highPassCoeff[c]);
    }

    // The output level's input, max (|mid + side|, |mid - side|): that is |mid| + |side|,
    // rounded once, bit for bit.
    static SKELLVANE_ALWAYS_INLINE float outputPeakOf (float mid, float finalSide) noexcept
    {
        return magnitude (mid) + magnitude (finalSide);
    }

    // The output's correlation (stages/Correlation.h); unfused, see above.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE float correlationStage (LoopState& s, float outLeft, float outRight) noexcept
    {
        Correlation::updateEnergies (s, outLeft, outRight);
        return Correlation::clamped<fused> (Correlation::exactOf (s));
    }

    // What the previous frame's correlation sets, the safety gain's target and the bloom's
    // correlation guard, are both exactly 1 while it is 0.45 or more.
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
    // tanh the next frame expands from (Harmonics::shapeNear).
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

        // Width: the lowest band follows the macro alone, the others the drive.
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
};
