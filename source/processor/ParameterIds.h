#pragma once

#include <array>

// Parameter IDs are the vocabulary of the host's automation, the saved state and
// the editor: changing one breaks saved projects.
namespace ParameterIds
{
inline constexpr const char* macro = "corvalen";
inline constexpr const char* rainbow = "rainbow";
inline constexpr const char* monoBelow = "mono_below";

inline constexpr int numPercentParams = 6;

// The six percentage controls, in the order of the parameter layout and the
// processor's raw-value pointers; the processor checks at compile time that the
// engine's controls (WideningEngine::Control) follow the same order.
inline constexpr std::array<const char*, numPercentParams> percentParamIds { "width", "harmonics", "micro_delay",
                                                                             "depth", "glue",      "rainbow_amount" };

inline constexpr std::array<const char*, numPercentParams> percentParamNames { "WIDTH", "HARMONICS", "MICRO DELAY",
                                                                               "DEPTH", "GLUE",      "RAINBOW AMOUNT" };

inline constexpr int versionHint = 1;

// Defaults, shared by the layout and the audio path's guard against non-finite raw values.
inline constexpr float macroDefault = 0.0f;
inline constexpr float percentDefault = 100.0f;
inline constexpr float monoBelowDefault = 0.0f; // "ORIGINAL"
inline constexpr bool rainbowDefault = false;
} // namespace ParameterIds
