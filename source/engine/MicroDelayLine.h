#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// A 32-sample ring read with linear interpolation, for delays of a few tens of microseconds.
// Several taps may read one history: write the input, read each tap, then advance.
//
// Every sample is stored twice, 32 slots apart, so a read never wraps: it takes two
// neighbouring slots at (writeIndex + 32 - delay). The last slot is only ever read with a
// weight of 0 (a delay of 0 at the end of the ring).
class MicroDelayLine
{
public:
    static constexpr std::size_t bufferSize = 32;

    // The longest delay the engine asks for is 54 us, 31 samples at 574 kHz. Capping there
    // changes nothing below that rate and keeps every read inside the buffer whatever the
    // sample rate.
    static constexpr float maxDelaySamples = static_cast<float> (bufferSize - 1);

    void reset() noexcept;

    void write (float input) noexcept
    {
        const auto slot = static_cast<std::size_t> (writeIndex);
        buffer[slot] = input;
        buffer[slot + bufferSize] = input;
    }

    // delaySamples >= 0, measured from the sample written last. A delay of 0 returns that
    // sample itself, 1 the one before.
    float read (float delaySamples) const noexcept
    {
        const float position =
            static_cast<float> (writeIndex + bufferSize) - std::min (delaySamples, maxDelaySamples); // >= 1
        const auto older = static_cast<std::size_t> (position);
        const float fraction = position - static_cast<float> (older);
        return buffer[older] + fraction * (buffer[older + 1] - buffer[older]);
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

    std::array<float, 2 * bufferSize + 1> buffer {};
    std::uint64_t writeIndex = 0;
};
