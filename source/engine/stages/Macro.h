#pragma once

// The macro ("BRENMOR"): its shape sets how hard every stage works; the side is trimmed
// by up to 1 % as it rises. The controls glide with a 45 ms time constant, the rainbow's
// on/off weight with 60 ms.
namespace Macro
{
inline constexpr float linearWeight = 0.12f;
inline constexpr float squareWeight = 0.33f;
inline constexpr float cubeWeight = 0.55f;
inline constexpr float trimPerShape = 0.01f;
inline constexpr float controlSeconds = 0.045f;
inline constexpr float rainbowSeconds = 0.06f;

// 0.12 m + 0.33 m^2 + 0.55 m^3: 0 at 0 and exactly 1 at 1.
inline float shape (float macro) noexcept
{
    const float squared = macro * macro;
    return linearWeight * macro + squareWeight * squared + cubeWeight * (squared * macro);
}

inline float trimOf (float shape) noexcept
{
    return 1.0f - trimPerShape * shape;
}
} // namespace Macro
