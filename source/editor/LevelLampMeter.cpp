/*
 * Turns each tick's peak into a decibel level that rises at once, holds and then falls steadily,
 * lighting the lamps whose thresholds it reaches while the others fade out.
 */
#include "LevelLampMeter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float darkBelow = 0.001f;
constexpr float longestTickSeconds = 2.0f;

float inputLevelDb (float peak) noexcept
{
    // Zero would give minus infinity, so it counts as silence; a peak of 0.5 gives about -6 dB.
    return std::isfinite (peak) && peak > 0.0f ? 20.0f * std::log10 (peak) : LevelLampMeter::silenceDb;
}
} // namespace

void LevelLampMeter::update (float peak, float tickSeconds) noexcept
{
    const auto d = std::clamp (std::isfinite (tickSeconds) ? tickSeconds : 0.0f, 0.0f, longestTickSeconds);
    const auto inputDb = inputLevelDb (peak);

    if (inputDb >= levelDb)
    {
        levelDb = std::min (inputDb, ceilingDb);
        holdSeconds = holdTimeSeconds;
    }
    else
    {
        // The fall uses the hold time left at the start of this tick.
        levelDb = std::max (levelDb - std::max (d - holdSeconds, 0.0f) * fallDbPerSecond, silenceDb);
        holdSeconds = std::max (holdSeconds - d, 0.0f);
    }

    // Depends on elapsed time, so two short ticks fade a lamp as much as one long tick.
    const auto decay = std::exp (-d / fadeTimeConstantSeconds);

    for (size_t lamp = 0; lamp < lampBrightness.size(); ++lamp)
    {
        if (levelDb >= lampThresholdsDb[lamp])
        {
            lampBrightness[lamp] = 1.0f;
        }
        else
        {
            lampBrightness[lamp] *= decay;

            if (lampBrightness[lamp] < darkBelow)
                lampBrightness[lamp] = 0.0f;
        }
    }
}
