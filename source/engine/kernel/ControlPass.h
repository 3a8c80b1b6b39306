/*
 * Turns the engine's control inputs into per-frame rows of gains and filter weights, so that the
 * later passes only look factors up. Smoothing state lives in the engine and carries on from one
 * call to the next, while the rows are rewritten on each call. A bitwise test first decides
 * whether the smoothers still move: at rest one row serves the whole chunk, otherwise each frame
 * steps them and fills its own row. The row mask tells readers which case holds, so it must be set
 * together with the rows.
 */
#pragma once

// Part of the engine's kernel: included only by WideningEngine.cpp, where the kernel is
// compiled for each instruction set.
#include "../stages/Bloom.h"
#include "../stages/Depth.h"
#include "../stages/Glue.h"
#include "../stages/Harmonics.h"
#include "../stages/Macro.h"
#include "../stages/MicroDelay.h"
#include "../stages/Saturation.h"
#include "../stages/SideHighPass.h"
#include "../stages/Width.h"
#include "KernelBasics.h"

// Pass 1: the controls' smoothers, and per frame the controls combined the way pass 3 needs them.
struct WideningEngine::ControlPass : KernelBasics
{
    // Pass 1: control smoothing (Macro and the controls' smoothers).
    static SKELLVANE_ALWAYS_INLINE bool smoothersSettled (const WideningEngine& e, float controlStep, float rainbowStep,
                                                          float blendTarget) noexcept
    {
        // Takes one trial step per smoother and compares it with the current value, not with the
        // target: an approach without snapping can stall just short of its target once the
        // increment rounds away. Exact bits are needed, since a tolerance would skip steps that
        // still change the output.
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
        // Only the derived curves see the clamped macro; the smoother's own state is left as it
        // is.
        const float macro = FastMath::clampTo (macroSmoothed, 0.0f, 1.0f);
        const float shape = macroShape (macro);
        const float smoothMacro = EngineMath::smoothstep (macro);

        out.shape[i] = shape;
        out.lowBandGain[i] = Width::lowBandGainOf (smoothMacro);
        out.highPassWeight[i] = SideHighPass::weightOf (smoothMacro, blend);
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
        // Reads the weight stored in this row above, so it has to come after that assignment.
        const SideHighPass::Weights highPass = SideHighPass::weightsOf (out.highPassWeight[i], highPassCoeff);
        out.highPassGain[i] = highPass.gain;
        out.highPassStateA[i] = highPass.stateA;
        out.highPassStateB[i] = highPass.stateB;
    }

    static SKELLVANE_ALWAYS_INLINE void smoothControls (WideningEngine& e, Controls& out, int frames) noexcept
    {
        // Must run before the settled test, which compares against the coefficient target
        // refreshed here.
        if (! sameBits (e.monoBelowHz, e.monoBelowCoeffTargetHz))
            e.refreshMonoBelowCoeffTarget();

        // With a coefficient of 0.999 the step is about 0.001: a macro going from 0 to 1 reaches
        // 0.001 after one frame and 0.001999 after two.
        const float controlStep = 1.0f - e.controlCoeff;
        const float rainbowStep = 1.0f - e.rainbowCoeff;
        // A corner of 0 selects ORIGINAL, and the blend glides there instead of switching at once.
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
            // All bits set leave a frame index unchanged under the mask, so frame 5 reads row 5; a
            // mask of 0 turns it into row 0.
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

        // Leaves the filters with the last frame's coefficient; the feedback loop itself takes the
        // coefficient from each row.
        e.sideHighPassA.coefficient = e.monoBelowCoeff;
        e.sideHighPassB.coefficient = e.monoBelowCoeff;
    }
};
