#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// A 32-sample ring read with linear interpolation, for delays of a few tens of microseconds.
// Several taps may read one history: write the input, read each tap, then advance.
class MicroDelayLine
{
public:
    static constexpr std::size_t bufferSize = 32;

    // The longest delay the engine asks for is 54 us, 31 samples at 574 kHz. Capping there
    // changes nothing below that rate, keeps a single wrap enough and means an absurd
    // sample rate cannot turn the wrap into an endless loop on the audio thread.
    static constexpr float maxDelaySamples = static_cast<float> (bufferSize - 1);

    void reset() noexcept;

    void write (float input) noexcept { buffer[static_cast<std::size_t> (writeIndex)] = input; }

    // delaySamples >= 0, measured from the sample written last. A delay of 0 returns that
    // sample itself, 1 the one before.
    float read (float delaySamples) const noexcept
    {
        float position = static_cast<float> (writeIndex) - std::min (delaySamples, maxDelaySamples);

        if (position < 0.0f)
            position += static_cast<float> (bufferSize);

        // position >= 0 here, so truncation is the floor.
        const auto whole = static_cast<std::size_t> (position);
        const float fraction = position - static_cast<float> (whole);
        const std::size_t index = whole % bufferSize;
        const float older = buffer[index];
        const float newer = buffer[(index + 1) % bufferSize];
        return older + fraction * (newer - older);
    }

    void advance() noexcept { writeIndex = (writeIndex + 1) % bufferSize; }

    // One tap: write, read, advance.
    float process (float input, float delaySamples) noexcept
    {
        write (input);
        const float output = read (delaySamples);
        advance();
        return output;
    }

    std::array<float, bufferSize> buffer {};
    std::uint64_t writeIndex = 0;
};
