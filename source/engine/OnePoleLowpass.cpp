/*
 * Maps a corner to its feedback coefficient: 120 Hz at 48 kHz gives about 0.984.
 */
#include "OnePoleLowpass.h"

#include "EngineMath.h"

#include <cmath>

float OnePoleLowpass::coefficientFor (float cornerHz, float sampleRateHz) noexcept
{
    return std::exp (-EngineMath::twoPi * cornerHz / sampleRateHz);
}
