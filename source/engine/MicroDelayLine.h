#pragma once

#include "SimdLanes.h"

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

    // readHistory for four frames in a row: frame k reads from newestOfFirst + k, written at
    // write index writeIndexOfFirst + k. Each read takes its two neighbouring samples at once.
    static SimdLanes::Lanes4 readHistoryOfFourFrames (const float* newestOfFirst, std::uint64_t writeIndexOfFirst,
                                                      __m128 delaySamples) noexcept
    {
        const __m128i frame = _mm_setr_epi32 (0, 1, 2, 3);
        const __m128i writeIndex =
            _mm_and_si128 (_mm_add_epi32 (frame, _mm_set1_epi32 (static_cast<int> (writeIndexOfFirst))),
                           _mm_set1_epi32 (static_cast<int> (bufferSize) - 1));
        const __m128i slot = _mm_add_epi32 (writeIndex, _mm_set1_epi32 (static_cast<int> (bufferSize)));
        const __m128 position =
            _mm_sub_ps (_mm_cvtepi32_ps (slot), _mm_min_ps (_mm_set1_ps (maxDelaySamples), delaySamples));
        const __m128i older = _mm_cvttps_epi32 (position);
        const __m128 fraction = _mm_sub_ps (position, _mm_cvtepi32_ps (older));
        alignas (16) std::int32_t at[4]; // from newestOfFirst: k - (slot - older)
        _mm_store_si128 (reinterpret_cast<__m128i*> (at), _mm_add_epi32 (frame, _mm_sub_epi32 (older, slot)));

        const __m128 first = neighbourPairs (newestOfFirst, at[0], at[1]);  // o0 n0 o1 n1
        const __m128 second = neighbourPairs (newestOfFirst, at[2], at[3]); // o2 n2 o3 n3
        const __m128 olderSamples = _mm_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 newerSamples = _mm_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1));
        return { _mm_add_ps (olderSamples, _mm_mul_ps (fraction, _mm_sub_ps (newerSamples, olderSamples))) };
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

    // The samples at base + a and base + a + 1, then those at base + b and base + b + 1.
    static __m128 neighbourPairs (const float* base, std::int32_t a, std::int32_t b) noexcept
    {
        const __m128 low = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (base + a));
        return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (base + b));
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
