/*
 * Turns attack and release times into per-sample decay factors and restarts the envelope at zero.
 */
#include "EnvelopeFollower.h"

#include <algorithm>
#include <cmath>

float EnvelopeFollower::coefficientFor (float timeMs, float sampleRateHz) noexcept
{
    // 10 ms at 48 kHz is 480 samples, giving exp (-1 / 480), about 0.9979.
    return std::exp (-1.0f / std::max (1.0f, timeMs * 0.001f * sampleRateHz));
}

void EnvelopeFollower::prepare (float newSampleRate, float attackMs, float releaseMs) noexcept
{
    sampleRate = std::max (1.0f, newSampleRate);
    attackCoefficient = coefficientFor (attackMs, sampleRate);
    releaseCoefficient = coefficientFor (releaseMs, sampleRate);
    envelope = 0.0f;
}
