#pragma once

#include "../OnePoleLowpass.h"
#include "../SimdLanes.h"

#include <array>

// The side in five bands, below 120 Hz, 120-350 Hz, 350-2000 Hz, 2-8 kHz and above
// 8 kHz: four one-pole low-passes, each band the difference of neighbouring low-passes, so
// the bands add back up to the side.
namespace BandSplit
{
inline constexpr float cornersHz[4] = { 120.0f, 350.0f, 2000.0f, 8000.0f };

using Bands = std::array<float, 5>;

// Plain form.
inline Bands split (OnePoleLowpass& low120, OnePoleLowpass& low350, OnePoleLowpass& low2000, OnePoleLowpass& low8000,
                    float side) noexcept
{
    const float below120 = low120.process (side);
    const float below350 = low350.process (side);
    const float below2000 = low2000.process (side);
    const float below8000 = low8000.process (side);
    return { below120, below350 - below120, below2000 - below350, below8000 - below2000, side - below8000 };
}

// Kernel form: with the four low-passes in the lanes of one vector, the bands above 120 Hz
// are each lane's upper neighbour minus itself, the side standing in above the last; the
// same subtractions, the same bits.
SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 upperBandsOf (SimdLanes::Lanes4 lowpasses, float side) noexcept
{
    return SimdLanes::shiftDownInserting (lowpasses, side) - lowpasses;
}
} // namespace BandSplit
