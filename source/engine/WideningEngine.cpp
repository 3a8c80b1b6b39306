#include "WideningEngine.h"

#include "EngineMath.h"
#include "MonoBelowRange.h"
#include "kernel/ControlPass.h"
#include "kernel/FeedbackPass.h"
#include "kernel/InputPass.h"
#include "stages/BandSplit.h"
#include "stages/BloomGuards.h"
#include "stages/Glue.h"
#include "stages/Harmonics.h"
#include "stages/HarmonicsDcBlocker.h"
#include "stages/LevelCompensation.h"
#include "stages/Macro.h"
#include "stages/MicroDelay.h"
#include "stages/Oscillators.h"
#include "stages/PhaseSafety.h"
#include "stages/Saturation.h"
#include "stages/SideHighPass.h"
#include "stages/Timings.h"
#include "stages/Width.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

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
    return Oscillators::phaseIncrement (lfoHz, sampleRateHz);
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

    Timings::prepareCoefficients (*this, sampleRateHz);

    microDelayLfoIncrement = lfoPhaseIncrement (microDelayLfoHz, sampleRate);
    bloomLfoIncrement = lfoPhaseIncrement (bloomLfoHz, sampleRate);

    resetToSettings();
}

void WideningEngine::refreshMonoBelowCoeffTarget() noexcept
{
    monoBelowCoeffTargetHz = monoBelowHz;
    monoBelowCoeffTarget = OnePoleLowpass::coefficientFor (SideHighPass::cornerHzFor (monoBelowHz), sampleRateHz);
}

void WideningEngine::resetToSettings() noexcept
{
    Timings::resetToSettings (*this);
    refreshMonoBelowCoeffTarget();
    monoBelowCoeff = monoBelowCoeffTarget;
    sideHighPassA.coefficient = monoBelowCoeff;
    sideHighPassB.coefficient = monoBelowCoeff;
    microDelay.reset();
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
struct WideningEngine::Kernel : ControlPass, InputPass, FeedbackPass
{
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
    return Oscillators::advance (phase, increment);
}
