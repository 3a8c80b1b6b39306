#pragma once

#include "OfflineRenderer.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <complex>
#include <functional>
#include <vector>

// The lettering, colours and chart frames of the renderer's report and of the manual's
// figures: the product's handwriting typeface, white on dark teal panels.
namespace ReportStyle
{
inline constexpr juce::uint32 baseColour = 0xFF379F8C;
inline constexpr juce::uint32 pageColour = 0xFF173B35;
inline constexpr juce::uint32 panelColour = 0xFF0E2522;
inline constexpr juce::uint32 panelEdgeColour = 0xFF2C6A60;
inline constexpr juce::uint32 gridColour = 0x2EFFFFFF;
inline constexpr juce::uint32 mutedTextColour = 0xB3FFFFFF;
inline constexpr juce::uint32 paleColour = 0xFFE9F4EF;

// Line colours for up to six curves, chosen to stay apart on the dark panels.
inline constexpr std::array<juce::uint32, 6> seriesColours { 0xFF6FE0C8, 0xFFF2C14E, 0xFFEF7F5F,
                                                             0xFFB59BF2, 0xFF8EC9F5, 0xFFF5F1E6 };

// The product's handwriting typeface at a height in framework units.
juce::Font font (float height);

void fillPage (juce::Graphics& g, juce::Rectangle<int> area);
// A rounded dark panel with its title in the top left corner; returns the area left
// below the title.
juce::Rectangle<float> drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title);
// The page heading in the top left corner: a large title and a smaller subtitle after it.
void drawHeading (juce::Graphics& g, const juce::String& title, const juce::String& subtitle);
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               juce::Justification justification, juce::Colour colour = juce::Colours::white);

// One plot frame: maps data values to pixels and draws the grid, the tick labels and
// the axis names around its area.
class Chart
{
public:
    struct Axis
    {
        double start = 0.0;
        double end = 1.0;
        bool logarithmic = false;
        juce::String name;
        std::vector<double> ticks;
        std::function<juce::String (double)> format;

        static Axis linear (double start, double end, const juce::String& name, std::vector<double> ticks = {},
                            std::function<juce::String (double)> format = {});
        static Axis logarithmicFrom (double start, double end, const juce::String& name, std::vector<double> ticks,
                                     std::function<juce::String (double)> format = {});
    };

    Chart (juce::Rectangle<float> plotArea, Axis horizontal, Axis vertical);

    float xFor (double value) const noexcept;
    float yFor (double value) const noexcept;
    juce::Point<float> pointFor (double x, double y) const noexcept { return { xFor (x), yFor (y) }; }

    void drawFrame (juce::Graphics& g) const;
    void drawCurve (juce::Graphics& g, const std::vector<juce::Point<double>>& points, juce::Colour colour,
                    float thickness, bool dashed = false) const;
    // Fills the band between two vertical values across the whole plot.
    void fillVerticalBand (juce::Graphics& g, double from, double to, juce::Colour colour) const;

    // A key of coloured strokes and names, one row each, in the plot's top left or right.
    void drawLegend (juce::Graphics& g, const std::vector<std::pair<juce::String, juce::Colour>>& entries,
                     bool onTheRight = false, bool bottom = false) const;
    // The same key in one line, right-aligned in an area outside the plot, where it
    // can hide nothing the plot draws.
    static void drawKeyLine (juce::Graphics& g, const std::vector<std::pair<juce::String, juce::Colour>>& entries,
                             juce::Rectangle<float> area);

    juce::Rectangle<float> area;
    Axis x, y;

private:
    static double position (const Axis& axis, double value) noexcept;
};
} // namespace ReportStyle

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

    struct ScopePoint
    {
        float left;
        float right;
    };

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
    // A time axis label in minutes and seconds: "0:05", "1:30", "0:00.5".
    static juce::String timeText (double seconds);

    // The lowest and the highest value of a trace in each pixel column of a plot
    // from start to end, for columns that hold at least one point.
    struct ColumnRange
    {
        double x; // the column's centre, in the trace's units
        double lowest, highest, mean;
    };
    static std::vector<ColumnRange> columnEnvelope (const std::vector<juce::Point<double>>& trace, double start,
                                                    double end, int columns);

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
