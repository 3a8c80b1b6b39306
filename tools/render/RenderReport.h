#pragma once

#include "Goniometer.h"
#include "OfflineRenderer.h"
#include "SideBandSpectrum.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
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
    static constexpr int numBands = SideBandSpectrum::numBands;
    static constexpr auto bandEdgesHz = SideBandSpectrum::bandEdgesHz;
    static constexpr int spectrumSize = SideBandSpectrum::spectrumSize;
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
    SideBandSpectrum spectrum;
};
