#include "SideBandSpectrum.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double squaredWindowSum = 1.5; // sin^4 averages 3/8, four windows overlap
constexpr juce::int64 ringMask = SideBandSpectrum::spectrumSize - 1;
static_assert ((SideBandSpectrum::spectrumSize & ringMask) == 0, "the ring and the transform need a power of two");
static_assert (SideBandSpectrum::spectrumSize % SideBandSpectrum::spectrumHop == 0);
} // namespace

void SideBandSpectrum::prepare (double sampleRate)
{
    constexpr auto size = (size_t) spectrumSize;
    history.assign (size, {});
    window.resize (size);
    bandOfBin.resize (size);
    twiddles.resize (size / 2);
    bitReversed.resize (size);
    scratch.resize (size);

    for (size_t n = 0; n < size; ++n)
    {
        const auto s = std::sin (juce::MathConstants<double>::pi * (double) n / (double) size);
        window[n] = s * s;

        const auto hz = (double) std::min (n, size - n) * sampleRate / (double) size;
        const auto edge = std::upper_bound (bandEdgesHz.begin(), bandEdgesHz.end(), hz);
        bandOfBin[n] = (int) (edge - bandEdgesHz.begin());

        size_t reversed = 0;

        for (size_t bit = 1, mirrored = size >> 1; bit < size; bit <<= 1, mirrored >>= 1)
            if ((n & bit) != 0)
                reversed |= mirrored;

        bitReversed[n] = (int) reversed;
    }

    for (size_t k = 0; k < size / 2; ++k)
        twiddles[k] = std::polar (1.0, -juce::MathConstants<double>::twoPi * (double) k / (double) size);

    sums = {};
    written = 0;
}

void SideBandSpectrum::add (float before, float after) noexcept
{
    history[(size_t) (written & ringMask)] = { before, after };
    ++written;

    if ((written % spectrumHop) == 0)
        addFrame (sums, written, scratch);
}

// In-place radix-2 transform of spectrumSize points, from the tables prepare made.
void SideBandSpectrum::transform (std::vector<std::complex<double>>& data) const
{
    const auto size = data.size();

    for (size_t i = 0; i < size; ++i)
        if (const auto j = (size_t) bitReversed[i]; i < j)
            std::swap (data[i], data[j]);

    for (size_t length = 2; length <= size; length <<= 1)
    {
        const auto half = length / 2, stride = size / length;

        for (size_t start = 0; start < size; start += length)
            for (size_t k = 0; k < half; ++k)
            {
                // Spelled out: std::complex's operator* checks for infinities and
                // NaNs on every product, which made it most of the report's time.
                auto& even = data[start + k];
                auto& odd = data[start + k + half];
                const auto& twiddle = twiddles[k * stride];
                const auto re = odd.real() * twiddle.real() - odd.imag() * twiddle.imag();
                const auto im = odd.real() * twiddle.imag() + odd.imag() * twiddle.real();
                odd = { even.real() - re, even.imag() - im };
                even = { even.real() + re, even.imag() + im };
            }
    }
}

// The frame of spectrumSize samples that ends just before endFrame; samples before the
// start and from the end of what was written count as zeros.
void SideBandSpectrum::addFrame (Sums& bandSums, juce::int64 endFrame, std::vector<std::complex<double>>& data) const
{
    constexpr auto size = (size_t) spectrumSize;

    for (size_t n = 0; n < size; ++n)
    {
        const auto frame = endFrame - spectrumSize + (juce::int64) n;
        const auto inside = frame >= 0 && frame < written && frame >= written - spectrumSize;
        const auto pair = inside ? history[(size_t) (frame & ringMask)] : std::complex<float>();
        data[n] = std::complex<double> (pair.real(), pair.imag()) * window[n];
    }

    transform (data);

    // The transform of real a + i b: A(k) = (Z(k) + conj Z(-k)) / 2 and
    // B(k) = (Z(k) - conj Z(-k)) / 2i, so |A|^2 + |B|^2 and |A|^2 - |B|^2 come from
    // Z(k) and Z(-k) alone.
    for (size_t k = 0; k < size; ++k)
    {
        const auto z = data[k], mirror = std::conj (data[(size - k) & (size - 1)]);
        const auto band = (size_t) bandOfBin[k];
        bandSums.first[band] += std::norm (z + mirror) * 0.25 / (double) size;
        bandSums.second[band] += std::norm (z - mirror) * 0.25 / (double) size;
    }
}

SideBandSpectrum::Sums SideBandSpectrum::meanSquares() const
{
    if (written == 0)
        return {};

    // The frames still open at the end, each padded with zeros.
    auto total = sums;
    std::vector<std::complex<double>> data ((size_t) spectrumSize);

    for (auto end = (written / spectrumHop + 1) * spectrumHop; end - spectrumSize < written; end += spectrumHop)
        addFrame (total, end, data);

    for (auto* side : { &total.first, &total.second })
        for (auto& value : *side)
            value /= squaredWindowSum * (double) written;

    return total;
}
