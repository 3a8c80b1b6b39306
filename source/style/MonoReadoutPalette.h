#pragma once

#include <juce_core/juce_core.h>

// The colours of the mono-compatibility read-out's three classes, shared by the
// editor's read-out and the renderer's report so the two always agree.
namespace MonoReadoutPalette
{
inline constexpr juce::uint32 safeColour = 0xFF43A15B;
inline constexpr juce::uint32 checkColour = 0xFFDEAA36;
inline constexpr juce::uint32 phaseRiskColour = 0xFFC33D33;
} // namespace MonoReadoutPalette
