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
        return readHistory (&buffer[static_cast<std::size_t> (writeIndex) + bufferSize], writeIndex, delaySamples);
    }

    // The same read from a history laid out oldest first, where `newest` points at the
    // sample written last and writeIndexThen is the write index it was written at. The
    // write index sets how the position rounds, so this gives read's bits wherever the
    // history lives.
    static float readHistory (const float* newest, std::uint64_t writeIndexThen, float delaySamples) noexcept
    {
        const int slot = static_cast<int> (writeIndexThen) + static_cast<int> (bufferSize);          // 32 to 63
        const float position = static_cast<float> (slot) - std::min (delaySamples, maxDelaySamples); // >= 1
        const int older = static_cast<int> (position);
        const float fraction = position - static_cast<float> (older);
        const float* at = newest - (slot - older);
        return at[0] + fraction * (at[1] - at[0]);
    }

    // The 32 samples written last, oldest first.
    void copyHistory (float* oldestFirst) const noexcept
    {
        std::copy_n (&buffer[static_cast<std::size_t> (writeIndex)], bufferSize, oldestFirst);
    }

    // write and advance for each of `count` samples; only the last 32 can still be read.
    void writeAll (const float* samples, int count) noexcept
    {
        const int skipped = std::max (0, count - static_cast<int> (bufferSize));
        writeIndex = (writeIndex + static_cast<std::uint64_t> (skipped)) % bufferSize;

        for (int n = skipped; n < count; ++n)
        {
            write (samples[n]);
            advance();
        }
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
