#pragma once

#include <array>

// Two cascades of three first-order allpass sections fed the same input; half their
// difference is a phase-shifted, decorrelated copy of the input. The coefficients are
// passed on every call because the engine modulates them.
class AllpassPairNetwork
{
public:
    void reset() noexcept;

    float process (float input, float a1, float a2, float a3, float b1, float b2, float b3) noexcept
    {
        const float chainA = section (section (section (input, a1, states[0]), a2, states[1]), a3, states[2]);
        const float chainB = section (section (section (input, b1, states[3]), b2, states[4]), b3, states[5]);
        return 0.5f * (chainA - chainB);
    }

    // states[0..2] belong to chain A, states[3..5] to chain B.
    std::array<float, 6> states {};

private:
    // (z^-1 - c) / (1 - c z^-1)
    static float section (float input, float coefficient, float& state) noexcept
    {
        const float output = state - coefficient * input;
        state = coefficient * output + input;
        return output;
    }
};
