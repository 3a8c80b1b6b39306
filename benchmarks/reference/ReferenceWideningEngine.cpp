/*
 * Widens a stereo signal one sample at a time: splits it into mid and side, shapes the side
 * through a chain of stages, then rebuilds left and right. Filter, envelope and oscillator state
 * lives in the engine and carries over between samples. The output correlation closes a feedback
 * loop, since what one sample measures steers the safety gain and the bloom of the next. prepare
 * derives the rate-dependent values and then resets; a non-finite result triggers the same reset
 * from inside processSample.
 */
#include "ReferenceWideningEngine.h"

#include "engine/stages/BandSplit.h"
#include "engine/stages/Bloom.h"
#include "engine/stages/BloomGuards.h"
#include "engine/stages/Correlation.h"
#include "engine/stages/Depth.h"
#include "engine/stages/Glue.h"
#include "engine/stages/Harmonics.h"
#include "engine/stages/HarmonicsDcBlocker.h"
#include "engine/stages/LevelCompensation.h"
#include "engine/stages/Macro.h"
#include "engine/stages/MicroDelay.h"
#include "engine/stages/Oscillators.h"
#include "engine/stages/PhaseSafety.h"
#include "engine/stages/Saturation.h"
#include "engine/stages/SideHighPass.h"
#include "engine/stages/Timings.h"
#include "engine/stages/Width.h"

namespace reference
{
// The samples are cleared as well as the index, because process reads slots behind the write
// position before it has refilled them.
void MicroDelayLine::reset() noexcept
{
    buffer.fill (0.0f);
    writeIndex = 0;
}

namespace
{

// Bit comparison: no float equality warning, and a NaN corner still counts as unchanged.
bool sameBits (float a, float b) noexcept
{
    return EngineMath::bitsOf (a) == EngineMath::bitsOf (b);
}
} // namespace

ReferenceWideningEngine::ReferenceWideningEngine() noexcept
{
    // monoBelowHz and monoBelowCoeffTargetHz both start at 0, so processSample would see no change
    // and leave the target uncomputed without this call.
    refreshMonoBelowCoeffTarget();
}

//==============================================================================
float ReferenceWideningEngine::monoBelowHzForRawValue (float rawValue) noexcept
{
    // Written as a negated >= so that a NaN also returns 0.
    if (! (rawValue >= 0.5f))
        return 0.0f;

    // Raw 1 gives 20 * 25^0 = 20 Hz, 500.5 gives 20 * 25^0.5 = 100 Hz and 1000 gives 500 Hz. The
    // clamp holds raw values between 0.5 and 1 at 20 Hz.
    return std::clamp (20.0f * std::pow (25.0f, (rawValue - 1.0f) / 999.0f), 20.0f, 500.0f);
}

//==============================================================================
void ReferenceWideningEngine::prepare (double newSampleRate)
{
    // Zero, negative and NaN rates all become 1 Hz: std::max returns its first argument when the
    // comparison fails.
    sampleRate = std::max (1.0, newSampleRate);
    sampleRateHz = static_cast<float> (sampleRate);

    Timings::prepareCoefficients (*this, sampleRateHz);

    microDelayLfoIncrement = Oscillators::phaseIncrement (microDelayLfoHz, sampleRate);
    bloomLfoIncrement = Oscillators::phaseIncrement (bloomLfoHz, sampleRate);

    // Needs sampleRateHz to be set already, because the mono-below coefficient is derived from it.
    resetToSettings();
}

void ReferenceWideningEngine::refreshMonoBelowCoeffTarget() noexcept
{
    // Remembers which corner the target belongs to, so processSample recomputes it only after the
    // corner has moved.
    monoBelowCoeffTargetHz = monoBelowHz;
    monoBelowCoeffTarget = OnePoleLowpass::coefficientFor (SideHighPass::cornerHzFor (monoBelowHz), sampleRateHz);
}

void ReferenceWideningEngine::resetToSettings() noexcept
{
    Timings::resetToSettings (*this);
    refreshMonoBelowCoeffTarget();
    // Jumps to the target instead of gliding, so a reset leaves no sweep of the corner behind.
    monoBelowCoeff = monoBelowCoeffTarget;
    sideHighPassA.coefficient = monoBelowCoeff;
    sideHighPassB.coefficient = monoBelowCoeff;
    microDelayA.reset();
    microDelayB.reset();
}

//==============================================================================
float ReferenceWideningEngine::synthesiseBloom (float mid, float side, float shape) noexcept
{
    // Hold back on material that is already wide, on transients of the mid and when the
    // output correlation (measured at the previous sample) falls.
    const float midPower = midPowerFollower.process (mid * mid);
    const float sidePower = sidePowerFollower.process (side * side);
    const float wideMaterialWeight = BloomGuards::ratioGuard (sidePower, midPower);

    const float midMagnitude = std::abs (mid);
    const float fastEnvelope = transientFastFollower.process (midMagnitude);
    const float slowEnvelope = transientSlowFollower.process (midMagnitude);
    const float transientWeight = BloomGuards::transientGuard (fastEnvelope, slowEnvelope);

    const float correlationWeight = BloomGuards::correlationGuard (correlation);

    // Subtracting a one-pole low-pass from its own input leaves a high-pass; the second stage
    // repeats this on the first one's result for a steeper slope.
    const float midHighFirstStage = mid - midHighPassA.process (mid);
    const float midHigh = midHighFirstStage - midHighPassB.process (midHighFirstStage);
    const float low750 = midLow750.process (midHigh);
    const float low3200 = midLow3200.process (midHigh);
    const float low9000 = midLow9000.process (midHigh);

    bloomLfoPhase = Oscillators::advance (bloomLfoPhase, bloomLfoIncrement);
    const float rawBloom = Bloom::rawBloom (bloomNetworkLow, bloomNetworkMid, bloomNetworkHigh, midHigh, low750,
                                            low3200, low9000, static_cast<float> (bloomLfoPhase));

    // Both powers are taken before the gains below apply, so the level match cannot undo them.
    const float bloomPower = bloomPowerFollower.process (rawBloom * rawBloom);
    const float midHighPower = midHighPowerFollower.process (midHigh * midHigh);

    // The factors multiply, so any one of them at zero silences the bloom. There is no early
    // return for that case: the followers, filters and phase above keep moving and are current
    // when the bloom returns.
    return BloomGuards::levelMatch (midHighPower, bloomPower) * rawBloom *
           (Bloom::baseLevel + Bloom::levelPerShape * shape) * rainbowSmoothed * wideMaterialWeight *
           correlationWeight * transientWeight * safetyGain * controlSmoothed[rainbowAmountControl];
}

ReferenceWideningEngine::Frame ReferenceWideningEngine::processSample (float inputLeft, float inputRight) noexcept
{
    const float left = EngineMath::saneInputOrZero (inputLeft);
    const float right = EngineMath::saneInputOrZero (inputRight);

    // Control smoothing. The macro and the rainbow weight approach without snapping.
    const float controlStep = 1.0f - controlCoeff;
    // With a coefficient of 0.999 the step is 0.001: from 0 towards 1 the macro reaches 0.001,
    // then 0.001999.
    macroSmoothed += (macroTarget - macroSmoothed) * controlStep;
    rainbowSmoothed += (rainbowTarget - rainbowSmoothed) * (1.0f - rainbowCoeff);

    for (std::size_t i = 0; i < numControls; ++i)
        controlSmoothed[i] = EngineMath::smoothTowards (controlSmoothed[i], controlTargets[i], controlStep);

    // Fades between ORIGINAL and a set corner instead of switching.
    monoBelowBlend = EngineMath::smoothTowards (monoBelowBlend, monoBelowHz > 0.0f ? 1.0f : 0.0f, controlStep);

    if (! sameBits (monoBelowHz, monoBelowCoeffTargetHz))
        refreshMonoBelowCoeffTarget();

    // The coefficient glides as well, so moving the corner does not make the filters jump.
    monoBelowCoeff = EngineMath::smoothTowards (monoBelowCoeff, monoBelowCoeffTarget, controlStep);
    sideHighPassA.coefficient = monoBelowCoeff;
    sideHighPassB.coefficient = monoBelowCoeff;

    const float macro = std::clamp (macroSmoothed, 0.0f, 1.0f);
    const float shape = Macro::shape (macro);
    const float smoothMacro = EngineMath::smoothstep (macro);

    // Halving here makes the later sum and difference exact inverses: left 1 and right 0.5 give
    // mid 0.75 and side 0.25, and 0.75 + 0.25 and 0.75 - 0.25 restore them.
    const float mid = 0.5f * (left + right);
    const float side = 0.5f * (left - right);
    const BandSplit::Bands bands = BandSplit::split (sideLow120, sideLow350, sideLow2000, sideLow8000, side);

    // Measured on the input, so the level added by widening cannot feed back into its own
    // compensation.
    const float inputEnvelope = inputLevelFollower.process (LevelCompensation::sideWeight * std::abs (side) +
                                                            LevelCompensation::midWeight * std::abs (mid));
    const float compensation = LevelCompensation::gain (inputEnvelope);

    // Works from the previous sample's correlation, as this sample's output does not exist yet.
    safetyGain = PhaseSafety::step (safetyGain, PhaseSafety::target (correlation), safetyFallCoeff, safetyRiseCoeff);
    // Scales several side stages at once, so a falling safety gain weakens them together; the
    // bloom applies safetyGain itself.
    const float drive = compensation * shape * safetyGain;

    // Width: the lowest band follows the macro alone, the others the drive.
    const Width::Gains gains = Width::gains (drive, controlSmoothed[widthControl], smoothMacro);
    const float sideWidened =
        gains[0] * bands[0] + gains[1] * bands[1] + gains[2] * bands[2] + gains[3] * bands[3] + gains[4] * bands[4];

    // Only the curve's output passes the DC blocker; sideWidened goes on unfiltered.
    const float harmonics = harmonicsDcBlocker.process (Harmonics::curve (sideWidened));
    const float sideAfterHarmonics =
        sideWidened + Harmonics::gainPerControl * drive * harmonics * controlSmoothed[harmonicsControl];

    // Two delays of the side above 2 kHz sweeping against each other.
    microDelayLfoPhase = Oscillators::advance (microDelayLfoPhase, microDelayLfoIncrement);
    const MicroDelay::Times delays = MicroDelay::times (static_cast<float> (microDelayLfoPhase), sampleRateHz);
    const float treble = bands[3] + bands[4];
    // Both lines hold the same history, so equal delays cancel and add nothing. A delay of 1.25
    // samples at write index 10 reads position 8.75: a quarter of slot 8 plus three quarters of
    // slot 9.
    const float delayedA = microDelayA.process (treble, delays.delayA);
    const float delayedB = microDelayB.process (treble, delays.delayB);
    const float sideAfterDelay = sideAfterHarmonics + (delayedA - delayedB) * MicroDelay::gainPerControl * drive *
                                                          controlSmoothed[microDelayControl];

    // Depth: a phase-shifted copy of the presence range.
    const float presence = Depth::presenceOf (bands[2], bands[3]);
    const float processedSide = sideAfterDelay + Depth::process (depthAllpassState, presence) * Depth::gainPerControl *
                                                     drive * controlSmoothed[depthControl];

    // Takes the unprocessed mid and side, so its wide-material guard judges the input, not the
    // widening done above.
    const float bloom = synthesiseBloom (mid, side, shape);

    // The bloom is made from the mid but joins only the side. It therefore enters left and right
    // with opposite signs and drops out of their sum until glue and saturation.
    const float trimmedSide = (processedSide + bloom) * Macro::trimOf (shape);
    const float finalSide = SideHighPass::process (sideHighPassA, sideHighPassB,
                                                   SideHighPass::weightOf (smoothMacro, monoBelowBlend), trimmedSide);

    const float preGlueLeft = mid + finalSide;
    const float preGlueRight = mid - finalSide;
    // The louder channel sets one gain for both, so glue does not shift the stereo balance.
    const float outputEnvelope =
        outputLevelFollower.process (std::max (std::abs (preGlueLeft), std::abs (preGlueRight)));
    const float glue = Glue::gain (outputEnvelope, shape, controlSmoothed[glueControl]);
    const float saturationAmount = Saturation::amountPerShape * shape;
    const float outLeft = Saturation::saturate (glue * preGlueLeft, saturationAmount);
    const float outRight = Saturation::saturate (glue * preGlueRight, saturationAmount);

    // The accumulators have to take in this sample before the correlation is read from them.
    Correlation::update (*this, correlationCoeff, outLeft, outRight);
    const float measured = Correlation::of (*this);

    // A non-finite state never recovers by itself. Every state either reaches the output
    // within this sample or is one of the accumulators summed here, so one test on the sum
    // catches all of them; the engine then starts over as if just prepared.
    const float probe = outLeft + outRight + energyLeft + energyRight + energyCross + inputLevelFollower.envelope +
                        outputLevelFollower.envelope + midPowerFollower.envelope + sidePowerFollower.envelope +
                        midHighPowerFollower.envelope + bloomPowerFollower.envelope + transientFastFollower.envelope +
                        transientSlowFollower.envelope;

    // A NaN or infinity survives the addition: no finite term can hide it, and opposite infinities
    // sum to NaN.
    if (! EngineMath::isFinite (probe))
    {
        // Returning here skips the stores below, so this sample's measurement reaches neither the
        // feedback nor the display.
        resetToSettings();
        return { 0.0f, 0.0f };
    }

    correlation = measured;
    // Relaxed order is enough because no other data is published along with this value.
    displayCorrelation.store (measured, std::memory_order_relaxed);
    return { outLeft, outRight };
}
} // namespace reference
