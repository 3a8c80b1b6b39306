#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <complex>
#include <utility>
#include <vector>

// Band powers of the side before and after from overlapping Hann-windowed
// transforms. With a hop of a quarter window the squared windows add up to 1.5
// at every sample, so the band sums over all frames, divided by 1.5 and the
// length, are mean squares; the frames that overlap the start or the end see
// zeros beyond the signal. One complex transform serves both real signals: the
// first as its real part, the second as its imaginary part.
class SideBandSpectrum
{
public:
    static constexpr int numBands = 5;
    // The engine's side crossovers. The bands are measured with a short-time Fourier
    // transform rather than the engine's gentle one-pole splits, so each band holds
    // its own share and nothing of its neighbours.
    static constexpr std::array<double, numBands - 1> bandEdgesHz { 120.0, 350.0, 2000.0, 8000.0 };
    static constexpr int spectrumSize = 4096;            // points of each transform
    static constexpr int spectrumHop = spectrumSize / 4; // Hann windows overlapping by three quarters

    void prepare (double sampleRate);
    void add (float before, float after) noexcept;
    std::array<double, numBands> meanSquaresBefore() const { return meanSquares().first; }
    std::array<double, numBands> meanSquaresAfter() const { return meanSquares().second; }

private:
    using Sums = std::pair<std::array<double, numBands>, std::array<double, numBands>>;
    Sums meanSquares() const;
    void addFrame (Sums& bandSums, juce::int64 endFrame, std::vector<std::complex<double>>& data) const;
    void transform (std::vector<std::complex<double>>& data) const;

    std::vector<std::complex<float>> history; // the last spectrumSize pairs, as a ring
    std::vector<double> window;
    std::vector<int> bandOfBin;
    std::vector<std::complex<double>> twiddles;
    std::vector<int> bitReversed;
    std::vector<std::complex<double>> scratch;
    Sums sums {};
    juce::int64 written = 0;
};
