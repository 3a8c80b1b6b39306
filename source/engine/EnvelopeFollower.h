#pragma once

// One-pole follower with separate attack and release; fed a magnitude or a square.
class EnvelopeFollower
{
public:
    // exp (-1 / max (1, timeMs * 0.001 * fs)): a time constant shorter than one sample
    // behaves as exactly one sample.
    static float coefficientFor (float timeMs, float sampleRateHz) noexcept;

    void prepare (float newSampleRate, float attackMs, float releaseMs) noexcept;

    void reset() noexcept { envelope = 0.0f; }

    float process (float input) noexcept
    {
        const float coefficient = input > envelope ? attackCoefficient : releaseCoefficient;
        envelope = (1.0f - coefficient) * input + coefficient * envelope;
        return envelope;
    }

    float sampleRate = 44100.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float envelope = 0.0f;
};
