#pragma once

#include "../OnePoleLowpass.h"
#include "../SimdLanes.h"

// The side high-pass of MONO BELOW: two one-pole stages whose corner glides to the chosen
// frequency (ORIGINAL: 120 Hz), blended in by weight w, which rises with the macro's
// smoothstep and, while a corner is chosen, is 1.
namespace SideHighPass
{
inline constexpr float originalCornerHz = 120.0f;

// The corner for a MONO BELOW setting, 0 meaning ORIGINAL.
inline float cornerHzFor (float monoBelowHz) noexcept
{
    return monoBelowHz > 0.0f ? monoBelowHz : originalCornerHz;
}

// Plain forms.
inline float weightOf (float smoothstepMacro, float monoBelowBlend) noexcept
{
    return smoothstepMacro + (1.0f - smoothstepMacro) * monoBelowBlend;
}

inline float process (OnePoleLowpass& stageA, OnePoleLowpass& stageB, float weight, float side) noexcept
{
    const float firstStage = side - stageA.process (side);
    const float highPassed = firstStage - stageB.process (firstStage);
    return side + weight * (highPassed - side);
}

// Kernel forms. Written out, the two stages with coefficient c and states A and B give
// c^2 (x - A) - c B, so the weighted output is x (1 - w + w c^2) - (w c^2 A + w c B): one
// multiply and one subtraction after x, with the weights taken once per control row. The
// states take their own updates as in the plain form. The regrouping rounds differently,
// by a few float spacings of the side.
struct Weights
{
    float gain, stateA, stateB; // 1 - w + w c^2, w c^2, w c
};

SKELLVANE_ALWAYS_INLINE Weights weightsOf (float weight, float coefficient) noexcept
{
    const float squared = coefficient * coefficient;
    return { 1.0f - weight + weight * squared, weight * squared, weight * coefficient };
}

template <bool fused>
SKELLVANE_ALWAYS_INLINE float processOf (float& stateA, float& stateB, float side, const Weights& weights,
                                         float coefficient) noexcept
{
    using SimdLanes::mulAdd;
    const float held = mulAdd<fused> (stateA, weights.stateA, stateB * weights.stateB);
    const float output = mulAdd<fused> (side, weights.gain, -held);
    const float oneMinus = 1.0f - coefficient;
    stateA = oneMinus * side + coefficient * stateA;
    const float firstStage = side - stateA;
    stateB = oneMinus * firstStage + coefficient * stateB;
    return output;
}
} // namespace SideHighPass
