#pragma once

#include "../FastMath.h"
#include "Decibels.h"

#include <algorithm>

// The input level compensation: the drive eases from 1.04 on quiet input to 0.94 on loud,
// along a smoothstep from -34 to -7 dB of the input envelope.
namespace LevelCompensation
{
// The input envelope follows 0.35 |side| + 0.65 |mid| (attack, release).
inline constexpr float sideWeight = 0.35f;
inline constexpr float midWeight = 0.65f;
inline constexpr float attackMs = 45.0f;
inline constexpr float releaseMs = 420.0f;

inline constexpr float quietGain = 1.04f;
inline constexpr float easing = 0.1f; // down to 0.94
inline constexpr float quietestDb = -34.0f;
inline constexpr float spanDb = 27.0f;

// Plain form.
inline float gain (float inputEnvelope) noexcept
{
    const float position = std::clamp ((Decibels::level (inputEnvelope) - quietestDb) / spanDb, 0.0f, 1.0f);
    return quietGain - easing * EngineMath::smoothstep (position);
}

// Kernel form, with FastMath's log2: the level errs by less than 1e-6 dB, and the gain is
// within one float spacing (1.2e-7) of the plain form's.
SKELLVANE_ALWAYS_INLINE float gainOf (float inputEnvelope) noexcept
{
    return quietGain -
           easing * FastMath::smoothstepOfClamped ((Decibels::levelOf (inputEnvelope) - quietestDb) / spanDb);
}
} // namespace LevelCompensation
