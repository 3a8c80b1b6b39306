#pragma once

#include "../EnvelopeFollower.h"
#include "../OnePoleLowpass.h"
#include "BandSplit.h"
#include "Bloom.h"
#include "Correlation.h"
#include "Glue.h"
#include "HarmonicsDcBlocker.h"
#include "LevelCompensation.h"
#include "Macro.h"
#include "PhaseSafety.h"
#include "SideHighPass.h"

#include <atomic>
#include <cmath>

// Every coefficient that prepare derives from the sample rate, as tables over the members
// of an engine, and the reset that follows it: both the engine and the straightforward
// reference engine prepare and reset through these, so a corner, a time constant or a
// state's starting value lives here once.
namespace Timings
{

// A smoother's coefficient for its time constant.
inline float smootherCoefficient (float seconds, float sampleRateHz) noexcept
{
    return std::exp (-1.0f / (sampleRateHz * seconds));
}

template <typename Engine> struct LowpassCorner
{
    OnePoleLowpass Engine::*filter;
    float cornerHz;
};

// The side high-pass starts at its ORIGINAL corner; prepare then sets its mono-below corner.
template <typename Engine>
inline constexpr LowpassCorner<Engine> lowpassCorners[] = {
    { &Engine::sideLow120, BandSplit::cornersHz[0] },
    { &Engine::sideLow350, BandSplit::cornersHz[1] },
    { &Engine::sideLow2000, BandSplit::cornersHz[2] },
    { &Engine::sideLow8000, BandSplit::cornersHz[3] },
    { &Engine::sideHighPassA, SideHighPass::originalCornerHz },
    { &Engine::sideHighPassB, SideHighPass::originalCornerHz },
    { &Engine::midHighPassA, Bloom::midHighCornerHz },
    { &Engine::midHighPassB, Bloom::midHighCornerHz },
    { &Engine::midLow750, Bloom::bandCornersHz[0] },
    { &Engine::midLow3200, Bloom::bandCornersHz[1] },
    { &Engine::midLow9000, Bloom::bandCornersHz[2] },
};

template <typename Engine> struct FollowerTiming
{
    EnvelopeFollower Engine::*follower;
    float attackMs;
    float releaseMs;
};

template <typename Engine>
inline constexpr FollowerTiming<Engine> followerTimings[] = {
    { &Engine::inputLevelFollower, LevelCompensation::attackMs, LevelCompensation::releaseMs },
    { &Engine::outputLevelFollower, Glue::attackMs, Glue::releaseMs },
    { &Engine::midPowerFollower, Bloom::powerAttackMs, Bloom::powerReleaseMs },
    { &Engine::sidePowerFollower, Bloom::powerAttackMs, Bloom::powerReleaseMs },
    { &Engine::midHighPowerFollower, Bloom::powerAttackMs, Bloom::powerReleaseMs },
    { &Engine::bloomPowerFollower, Bloom::bloomPowerAttackMs, Bloom::bloomPowerReleaseMs },
    { &Engine::transientFastFollower, Bloom::transientFastAttackMs, Bloom::transientFastReleaseMs },
    { &Engine::transientSlowFollower, Bloom::transientSlowAttackMs, Bloom::transientSlowReleaseMs },
};

template <typename Engine> struct SmootherTiming
{
    float Engine::*coefficient;
    float timeConstantSeconds;
};

template <typename Engine>
inline constexpr SmootherTiming<Engine> smootherTimings[] = {
    { &Engine::correlationCoeff, Correlation::smoothingSeconds },
    { &Engine::controlCoeff, Macro::controlSeconds },
    { &Engine::rainbowCoeff, Macro::rainbowSeconds },
    { &Engine::safetyFallCoeff, PhaseSafety::fallSeconds },
    { &Engine::safetyRiseCoeff, PhaseSafety::riseSeconds },
};

// Every coefficient of `engine`'s filters, followers and smoothers for the rate.
template <typename Engine> void prepareCoefficients (Engine& engine, float sampleRateHz) noexcept
{
    for (const auto& corner : lowpassCorners<Engine>)
        (engine.*corner.filter).prepare (corner.cornerHz, sampleRateHz);

    engine.harmonicsDcBlocker.prepare (HarmonicsDcBlocker::cornerHz, sampleRateHz);

    for (const auto& timing : followerTimings<Engine>)
        (engine.*timing.follower).prepare (sampleRateHz, timing.attackMs, timing.releaseMs);

    for (const auto& timing : smootherTimings<Engine>)
        engine.*timing.coefficient = smootherCoefficient (timing.timeConstantSeconds, sampleRateHz);
}

// The states of the same filters and followers cleared; their coefficients stay.
template <typename Engine> void resetFiltersAndFollowers (Engine& engine) noexcept
{
    for (const auto& corner : lowpassCorners<Engine>)
        (engine.*corner.filter).reset();

    engine.harmonicsDcBlocker.reset();

    for (const auto& timing : followerTimings<Engine>)
        (engine.*timing.follower).reset();
}

// Everything prepare leaves apart from the rate-dependent coefficients and the micro delay
// line, which each engine keeps in its own way: the smoothers sit on the settings last
// written (no fade-in after a prepare) and every state the audio writes into is cleared.
// The side high-pass's coefficient follows from monoBelowCoeff, which the engine sets.
template <typename Engine> void resetToSettings (Engine& engine) noexcept
{
    engine.macroSmoothed = engine.macroTarget;
    engine.rainbowSmoothed = engine.rainbowTarget;
    engine.controlSmoothed = engine.controlTargets;
    engine.monoBelowBlend = engine.monoBelowHz > 0.0f ? 1.0f : 0.0f;

    resetFiltersAndFollowers (engine);
    engine.depthAllpassState = 0.0f;
    engine.bloomNetworkLow.reset();
    engine.bloomNetworkMid.reset();
    engine.bloomNetworkHigh.reset();

    engine.microDelayLfoPhase = 0.0;
    engine.bloomLfoPhase = 0.0;
    engine.energyLeft = 1.0e-9f;
    engine.energyRight = 1.0e-9f;
    engine.energyCross = 0.0f;
    engine.correlation = 1.0f;
    engine.safetyGain = 1.0f;
    engine.displayCorrelation.store (1.0f, std::memory_order_relaxed);
}
} // namespace Timings
