#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// A 32-sample ring read with linear interpolation, for delays of a few tens of microseconds.
class MicroDelayLine
{
public:
    static constexpr std::size_t bufferSize = 32;

    // The longest delay the engine asks for is 54 us, 31 samples at 574 kHz. Capping there
    // changes nothing below that rate, keeps a single wrap enough and means an absurd
    // sample rate cannot turn the wrap into an endless loop on the audio thread.
    static constexpr float maxDelaySamples = static_cast<float> (bufferSize - 1);

    void reset() noexcept;

    // delaySamples >= 0. A delay of 0 returns the input itself, 1 the previous input.
    float process (float input, float delaySamples) noexcept
    {
        const auto slot = static_cast<std::size_t> (writeIndex);
        buffer[slot] = input;

        float position = static_cast<float> (writeIndex) - std::min (delaySamples, maxDelaySamples);

        if (position < 0.0f)
            position += static_cast<float> (bufferSize);

        // position >= 0 here, so truncation is the floor.
        const auto whole = static_cast<std::size_t> (position);
        const float fraction = position - static_cast<float> (whole);
        const std::size_t index = whole % bufferSize;
        const float older = buffer[index];
        const float newer = buffer[(index + 1) % bufferSize];

        writeIndex = (writeIndex + 1) % bufferSize;
        return older + fraction * (newer - older);
    }

    std::array<float, bufferSize> buffer {};
    std::uint64_t writeIndex = 0;
};
