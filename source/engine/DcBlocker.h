#pragma once

// y = c * y + (x - previous x): a differentiator with a leaky integrator, zero gain at DC.
class DcBlocker
{
public:
    void prepare (float cornerHz, float sampleRateHz) noexcept;

    void reset() noexcept
    {
        previousInput = 0.0f;
        state = 0.0f;
    }

    float process (float input) noexcept
    {
        state = coefficient * state + (input - previousInput);
        previousInput = input;
        return state;
    }

    float coefficient = 0.999f;
    float previousInput = 0.0f;
    float state = 0.0f;
};
