#pragma once

#include <BinaryData.h>

// Byte sizes of the embedded pictures and typeface. Code always passes the
// generated BinaryData size constants; these pins make a regenerated asset of
// another size fail the build instead of silently dropping a picture.
namespace EmbeddedAssets
{
inline constexpr int backgroundBytes = 2835964;
inline constexpr int rainbowFlashBytes = 2950231;
inline constexpr int eyeTextPlateBytes = 311498;
inline constexpr int eyeKnobBytes = 1991610;
inline constexpr int rainbowMaskBytes = 18443;
inline constexpr int knobFaceBytes = 244589;
inline constexpr int typefaceBytes = 133764;

static_assert (BinaryData::CorvalenBackground_pngSize == backgroundBytes);
static_assert (BinaryData::RainbowFlash_pngSize == rainbowFlashBytes);
static_assert (BinaryData::SkellvaneEyeTextPlate_pngSize == eyeTextPlateBytes);
static_assert (BinaryData::EyeKnob_pngSize == eyeKnobBytes);
static_assert (BinaryData::BlackControlPanel_pngSize == rainbowMaskBytes);
static_assert (BinaryData::TurquoiseBacking_pngSize == knobFaceBytes);
static_assert (BinaryData::VandryScribble_ttfSize == typefaceBytes);
} // namespace EmbeddedAssets
