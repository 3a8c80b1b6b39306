#pragma once

// y = (1 - c) * x + c * y. Every high-pass in the engine is the input minus one of these.
class OnePoleLowpass
{
public:
    // exp (-2 pi fc / fs), in single precision.
    static float coefficientFor (float cornerHz, float sampleRateHz) noexcept;

    void prepare (float cornerHz, float sampleRateHz) noexcept
    {
        coefficient = coefficientFor (cornerHz, sampleRateHz);
        state = 0.0f;
    }

    void reset() noexcept { state = 0.0f; }

    float process (float input) noexcept
    {
        state = (1.0f - coefficient) * input + coefficient * state;
        return state;
    }

    float coefficient = 0.0f;
    float state = 0.0f;
};
