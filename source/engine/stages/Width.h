#pragma once

#include "../SimdLanes.h"

#include <array>

// The width: the side in five bands (BandSplit), the lowest cut as the macro rises, the
// four above it raised by the drive and "width", each band by its own weight.
namespace Width
{
inline constexpr float lowBandCut = 0.985f; // of the band below 120 Hz, by smoothstep (macro)
// 120-350 Hz, 350-2000 Hz, 2-8 kHz and above 8 kHz.
inline constexpr float bandWeights[4] = { 0.18f, 0.75f, 1.45f, 0.8f };

using Gains = std::array<float, 5>;

// Plain form: each band's gain.
inline Gains gains (float drive, float width, float smoothstepMacro) noexcept
{
    const float widthDrive = drive * width;
    return { 1.0f - lowBandCut * smoothstepMacro, 1.0f + bandWeights[0] * widthDrive,
             1.0f + bandWeights[1] * widthDrive, 1.0f + bandWeights[2] * widthDrive,
             1.0f + bandWeights[3] * widthDrive };
}

// Kernel forms: the widened side regrouped as lowBandGain b0 + (b1 + .. + b4) +
// drive width tilt, with the tilt the weighted sum of the upper bands, so that the part
// the drive scales is one product. The regrouping rounds differently from the plain
// form's sum of gains times bands, by a few float spacings of the side.
SKELLVANE_ALWAYS_INLINE float lowBandGainOf (float smoothstepMacro) noexcept
{
    return 1.0f - lowBandCut * smoothstepMacro;
}

SKELLVANE_ALWAYS_INLINE float tiltOf (const float (&upperBands)[4]) noexcept
{
    return bandWeights[0] * upperBands[0] + bandWeights[1] * upperBands[1] + bandWeights[2] * upperBands[2] +
           bandWeights[3] * upperBands[3];
}
} // namespace Width
