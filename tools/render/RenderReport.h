#pragma once

#include "Goniometer.h"
#include "OfflineRenderer.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <complex>
#include <vector>

// What a render did to the stereo image, on one page: goniometers of the input and the
// output, the output correlation over time against the read-out's SAFE / CHECK /
// PHASE RISK classes, the side level in the engine's five bands before and after, and
// the settings. Collected block by block through the renderer's observer.
class RenderReport
{
public:
    static constexpr int pageWidth = 1600;
    static constexpr int pageHeight = 1000;
    static constexpr double windowSeconds = 0.05;
    static constexpr int numBands = 5;
    // The engine's side crossovers. The report measures the bands with a short-time
    // Fourier transform rather than the engine's gentle one-pole splits, so each bar
    // holds its own band and nothing of its neighbours.
    static constexpr std::array<double, numBands - 1> bandEdgesHz { 120.0, 350.0, 2000.0, 8000.0 };
    static constexpr int spectrumSize = 4096;            // points of each transform
    static constexpr int spectrumHop = spectrumSize / 4; // Hann windows overlapping by three quarters
    static constexpr std::size_t largestScopePointCount = 65536;

    struct CorrelationWindow
    {
        double startSeconds = 0.0;
        double seconds = 0.0;
        juce::int64 frames = 0;
        double sumLeftSquared = 0.0, sumRightSquared = 0.0, sumCross = 0.0;
        // Pearson correlation of the window, as RenderStatistics computes it. Like the
        // window's read-out it shows 0 for silence, here anything below -120 dBFS, where
        // the last rounding residue of a filter would otherwise read as +1 or -1.
        double correlation() const noexcept;
    };

    using ScopePoint = Goniometer::Point;

    // Adds one block of the render. The sample rate must stay the same over a render.
    void addBlock (double sampleRate, const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                   int numFrames);
    // An observer for OfflineRenderer::render that takes the rate the processor runs at.
    OfflineRenderer::BlockObserver observerFor (const juce::AudioProcessor& processor);

    const std::vector<CorrelationWindow>& outputCorrelationWindows() const noexcept { return outputWindows; }
    const std::vector<CorrelationWindow>& inputCorrelationWindows() const noexcept { return inputWindows; }
    // The output correlation over the whole render, from the windows' energies: what
    // the page prints and what the renderer's summary reports.
    double overallOutputCorrelation() const noexcept;

    // Mean square of the side signal (L - R) / 2 in each band, before and after.
    std::array<double, numBands> sideBandPowerBefore() const { return spectrum.meanSquaresBefore(); }
    std::array<double, numBands> sideBandPowerAfter() const { return spectrum.meanSquaresAfter(); }
    static juce::String bandName (int band);
    // The change of a band's side level as the page prints it: "+3.2 dB", or "new"
    // for a side that was silent before, "silent" when it stays so.
    static juce::String bandChangeText (double powerBefore, double powerAfter);

    // Every frame at a multiple of the current stride, which doubles whenever a
    // scope is full; the same frames in both.
    const std::vector<ScopePoint>& inputScope() const noexcept { return inputPoints; }
    const std::vector<ScopePoint>& outputScope() const noexcept { return outputPoints; }
    juce::int64 scopeStrideFrames() const noexcept { return scopeStride; }

    juce::Image draw (const RenderSummary& summary, const juce::String& title) const;
    // Draws the page and writes it as a PNG file; an error message on failure.
    juce::String writePng (const juce::File& file, const RenderSummary& summary, const juce::String& title) const;

private:
    // Band powers of the side before and after from overlapping Hann-windowed
    // transforms. With a hop of a quarter window the squared windows add up to 1.5
    // at every sample, so the band sums over all frames, divided by 1.5 and the
    // length, are mean squares; the frames that overlap the start or the end see
    // zeros beyond the signal. One complex transform serves both real signals: the
    // first as its real part, the second as its imaginary part.
    class BandSpectrum
    {
    public:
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

    void addFrameToWindow (std::vector<CorrelationWindow>& windows, float left, float right);
    void keepScopePoint (float inLeft, float inRight, float outLeft, float outRight);
    void closeWindows() noexcept; // brings the open windows' lengths up to date

    double rate = 0.0;
    juce::int64 framesSeen = 0;
    juce::int64 framesPerWindow = 0;
    juce::int64 scopeStride = 1;
    std::vector<CorrelationWindow> inputWindows, outputWindows;
    std::vector<ScopePoint> inputPoints, outputPoints;
    juce::int64 framesInWindow = 0;
    juce::int64 framesToNextScopePoint = 0;
    BandSpectrum spectrum;
};
