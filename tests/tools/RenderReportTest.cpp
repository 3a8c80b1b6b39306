/*
 * Tests the report that is collected during an offline render, from its command-line option to the
 * finished page. The fixture writes audio to a WAV file, parses real renderer arguments, and
 * renders with the report's observer attached; the tests then compare correlation windows, side
 * band powers and scope points with values known from the signal. Most signals are built from
 * sines whose correlation or power can be worked out by hand. The remaining tests need no render:
 * they call the text formatting and the trace reduction directly, or hand the demo clip to a
 * report as one block.
 */
#include "RenderReport.h"
#include "Chart.h"
#include "DemoClip.h"
#include "OfflineRenderer.h"
#include "RenderOptions.h"
#include "TextFormat.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <tuple>

namespace
{
constexpr double rate = 48000.0;
constexpr double twoPi = juce::MathConstants<double>::twoPi;
using Frame = std::pair<double, double>; // left, right

// GoogleTest builds a new fixture for each test, so each one gets its own folder, made before its
// body runs and deleted with its contents afterwards.
class RenderReportFiles : public testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    // Writes stereo at 32 bits, which JUCE's WAV format stores as floating point, so the samples
    // reach the renderer without rounding. The comparisons with tight tolerances depend on that.
    juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio)
    {
        const auto file = folder.getChildFile (name);
        file.deleteFile(); // a file stream appends to what is there
        juce::WavAudioFormat wav;
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 32, {}, 0));
        // The writer now owns the stream and deletes it, so the pointer here has to let go or the
        // stream would be freed twice.
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        // The writer is destroyed on return, which completes the WAV header and closes the file
        // before a caller opens it.
        return file;
    }

    struct Rendered
    {
        RenderSummary summary;
        std::unique_ptr<RenderReport> report;
    };

    // Renders the audio with the settings through the renderer, collecting a report.
    Rendered render (const juce::AudioBuffer<float>& audio, const juce::StringArray& settings = {},
                     const char* blockSize = "333")
    {
        juce::StringArray arguments;

        for (const auto& setting : settings)
            arguments.addArray ({ "--set", setting });

        // With the default of 333 frames a block, the 2400-frame correlation windows do not end on
        // block boundaries (7 blocks are 2331 frames), so a window has to be carried from one
        // block to the next.
        arguments.addArray ({ "--block-size", blockSize, writeWav ("in.wav", audio).getFullPathName(),
                              folder.getChildFile ("out.wav").getFullPathName() });
        auto parsed = RenderOptions::parse (arguments);
        EXPECT_TRUE (std::holds_alternative<RenderOptions> (parsed));
        const auto& options = std::get<RenderOptions> (parsed);

        OfflineRenderer renderer;
        EXPECT_EQ (renderer.configure (options), "");
        Rendered rendered { {}, std::make_unique<RenderReport>() };
        // The observer is made from the processor after the settings have been applied, and the
        // report fills while the render runs.
        auto result = renderer.render (options, {}, rendered.report->observerFor (renderer.getProcessor()));
        EXPECT_TRUE (std::holds_alternative<RenderSummary> (result));

        // After a failed render the summary keeps its default values; the expectation above has
        // already recorded the failure.
        if (auto* summary = std::get_if<RenderSummary> (&result))
            rendered.summary = *summary;

        return rendered;
    }

    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("skellvane-report-test-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
};

// Stereo audio from a function of the frame index that returns (left, right).
juce::AudioBuffer<float> makeAudio (int frames, const std::function<Frame (int)>& frame)
{
    // The signal is computed in double precision and narrowed to float only when stored.
    juce::AudioBuffer<float> audio (2, frames);

    for (int i = 0; i < frames; ++i)
    {
        const auto [left, right] = frame (i);
        audio.setSample (0, i, (float) left);
        audio.setSample (1, i, (float) right);
    }

    return audio;
}
} // namespace

TEST (RenderReportOptions, ReportTakesAFileThatIsNeitherInputNorOutput)
{
    struct Case
    {
        juce::StringArray arguments;
        const char* expectedError; // empty: accepted
    };

    const Case cases[] = {
        { { "--report", "page.png", "in.wav", "out.wav" }, "" },
        { { "in.wav", "out.wav", "--report" }, "--report needs a value" },
        { { "--report", "in.wav", "in.wav", "out.wav" }, "the report must not be the input or the output file" },
        { { "--report", "out.wav", "in.wav", "out.wav" }, "the report must not be the input or the output file" },
        { { "--report", "page.png", "--make-demo", "demo.wav" }, "--report describes a render" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = RenderOptions::parse (c.arguments);
        const auto* error = std::get_if<juce::String> (&parsed);

        // Acceptance needs its own branch: every string starts with the empty string, so the
        // prefix check below could not tell an accepted line from a rejected one.
        if (juce::String (c.expectedError).isEmpty())
        {
            // The streamed message is evaluated only if the assertion fails, so a null error is
            // not dereferenced when the arguments are accepted.
            ASSERT_EQ (error, nullptr) << *error;
            EXPECT_EQ (std::get<RenderOptions> (parsed).reportFile.getFileName(), "page.png");
        }
        else
        {
            ASSERT_NE (error, nullptr) << c.arguments.joinIntoString (" ");
            EXPECT_TRUE (error->startsWith (c.expectedError)) << *error;
        }
    }

    const auto withoutReport = RenderOptions::parse ({ "in.wav", "out.wav" });
    EXPECT_EQ (std::get<RenderOptions> (withoutReport).reportFile, juce::File());
}

TEST_F (RenderReportFiles, WritesAPageOfTheFixedSize)
{
    const auto rendered = render (DemoClip::generate(), { "corvalen=60", "mono_below=100 Hz" });

    struct Case
    {
        juce::File file;
        bool written;
    };

    // The second path lies in a folder that does not exist, so the write has to fail with a
    // message instead of creating the folder. Both cases write the same collected report.
    const Case cases[] = {
        { folder.getChildFile ("report.png"), true },
        { folder.getChildFile ("no such folder").getChildFile ("report.png"), false },
    };

    for (const auto& c : cases)
    {
        const auto error = rendered.report->writePng (c.file, rendered.summary, "in.wav -> out.wav");
        EXPECT_EQ (error.isEmpty(), c.written) << error;

        if (! c.written)
        {
            EXPECT_TRUE (error.startsWith ("cannot write report")) << error;
            continue;
        }

        const auto page = juce::ImageFileFormat::loadFrom (c.file);
        ASSERT_TRUE (page.isValid());
        EXPECT_EQ (page.getWidth(), RenderReport::pageWidth);
        EXPECT_EQ (page.getHeight(), RenderReport::pageHeight);
        EXPECT_NE (
            dynamic_cast<juce::PNGImageFormat*> (juce::ImageFileFormat::findImageFormatForFileExtension (c.file)),
            nullptr);

        // A drawn page, not an empty one: many distinct colours across it.
        std::set<juce::uint32> colours;

        // Sampling each ninth pixel in both directions keeps the scan short, and the set counts a
        // repeated colour once.
        for (int y = 0; y < page.getHeight(); y += 9)
            for (int x = 0; x < page.getWidth(); x += 9)
                colours.insert (page.getPixelAt (x, y).getARGB());

        EXPECT_GT (colours.size(), 200u);
    }
}

TEST_F (RenderReportFiles, CorrelationOverTheWholeRenderIsWhatTheSummaryPrints)
{
    const auto clip = DemoClip::generate();
    const juce::StringArray settingsCases[] = {
        {},
        { "corvalen=100" },
        { "corvalen=100", "rainbow=on", "mono_below=original" },
        { "corvalen=35", "width=20", "mono_below=250 Hz" },
    };

    for (const auto& settings : settingsCases)
    {
        const auto rendered = render (clip, settings);
        const auto printed = rendered.summary.output.correlation();
        const auto& windows = rendered.report->outputCorrelationWindows();

        EXPECT_NEAR (rendered.report->overallOutputCorrelation(), printed, 1.0e-9) << settings.joinIntoString (" ");
        // Two values within 1e-9 could still round to different third decimals, so the printed
        // form is compared as well.
        EXPECT_EQ (juce::String (rendered.report->overallOutputCorrelation(), 3), juce::String (printed, 3));

        // The windows cover the render once: 50 ms each, the last one whatever is left.
        const auto framesPerWindow = juce::roundToInt (rate * RenderReport::windowSeconds);
        // Rounds up, so a partial window at the end counts: 100003 frames at 2400 a window make 42
        // windows, the last holding 1603 frames.
        ASSERT_EQ ((juce::int64) windows.size(), (rendered.summary.frames + framesPerWindow - 1) / framesPerWindow);
        double covered = 0.0;

        for (size_t i = 0; i < windows.size(); ++i)
        {
            // Each window has to start where the ones before it end, which rules out both gaps and
            // overlaps.
            EXPECT_NEAR (windows[i].startSeconds, covered, 1.0e-9) << i;
            covered += windows[i].seconds;
        }

        EXPECT_NEAR (covered, (double) rendered.summary.frames / rate, 1.0e-6);
    }
}

TEST_F (RenderReportFiles, EachWindowReadsTheCorrelationOfItsStretch)
{
    // Half a second each, whole windows; 100 Hz gives whole cycles in every 50 ms window.
    struct Stretch
    {
        const char* name;
        double expected;
        std::function<Frame (double phase)> frame;
    };

    // The expected values follow from sine and cosine being uncorrelated over whole cycles. In the
    // partly shared case the right channel has the left's power, since 0.36 + 0.64 = 1, so the
    // shared 0.6 is the correlation itself. A sine and its third harmonic are uncorrelated too,
    // and silence, with no power to divide by, must read 0.
    const Stretch stretches[] = {
        { "mono", 1.0, [] (double p) { return Frame (0.5 * std::sin (p), 0.5 * std::sin (p)); } },
        { "opposite phase", -1.0, [] (double p) { return Frame (0.5 * std::sin (p), -0.5 * std::sin (p)); } },
        { "quadrature", 0.0, [] (double p) { return Frame (0.5 * std::sin (p), 0.5 * std::cos (p)); } },
        { "partly shared", 0.6,
          [] (double p) { return Frame (0.5 * std::sin (p), 0.5 * (0.6 * std::sin (p) + 0.8 * std::cos (p))); } },
        { "different notes", 0.0, [] (double p) { return Frame (0.5 * std::sin (p), 0.5 * std::sin (3.0 * p)); } },
        { "silence", 0.0, [] (double) { return Frame (0.0, 0.0); } },
    };

    // Half a second is ten windows of 2400 frames, so no window straddles two signals. A 100 Hz
    // cycle lasts 480 frames, five to a window.
    constexpr int stretchFrames = 24000;
    const auto audio = makeAudio ((int) std::size (stretches) * stretchFrames, [&] (int i)
                                  { return stretches[i / stretchFrames].frame (twoPi * 100.0 * i / rate); });

    // At the defaults the plug-in passes the audio through, so input and output agree.
    const auto rendered = render (audio);

    for (const auto* windows :
         { &rendered.report->inputCorrelationWindows(), &rendered.report->outputCorrelationWindows() })
        for (const auto& window : *windows)
        {
            // The half frame added before truncation guards against a start time that lands just
            // below a whole frame: 23999.9999 would otherwise pick the stretch before the one that
            // begins at 24000.
            const auto& stretch = stretches[(size_t) (window.startSeconds * rate + 0.5) / stretchFrames];
            EXPECT_NEAR (window.correlation(), stretch.expected, 1.0e-3)
                << stretch.name << " at " << window.startSeconds;
        }
}

TEST_F (RenderReportFiles, SideBandsHoldTheToneOfTheirBand)
{
    struct Case
    {
        double sideHz;
        int band;
    };

    // One tone for each of the five bands. Their frequencies are whole numbers of hertz, so the
    // one second of audio holds whole cycles.
    const Case cases[] = { { 40.0, 0 }, { 200.0, 1 }, { 840.0, 2 }, { 4000.0, 3 }, { 16000.0, 4 } };
    constexpr double sideAmplitude = 0.05;
    // The mean square of a sine is half its amplitude squared, here 0.0025 / 2 = 0.00125.
    constexpr double sideMeanSquare = sideAmplitude * sideAmplitude / 2.0;

    for (const auto& c : cases)
    {
        // A centred tone keeps the image mono-compatible; it has no side of its own.
        const auto audio = makeAudio (48000,
                                      [&] (int i)
                                      {
                                          const auto mid = 0.25 * std::sin (twoPi * 997.0 * i / rate);
                                          const auto side = sideAmplitude * std::sin (twoPi * c.sideHz * i / rate);
                                          // Half the difference of the two channels gives the side
                                          // back at its full amplitude, and the mid cancels out.
                                          return Frame (mid + side, mid - side);
                                      });

        const auto transparent = render (audio);
        const auto before = transparent.report->sideBandPowerBefore();
        const auto after = transparent.report->sideBandPowerAfter();

        for (size_t band = 0; band < before.size(); ++band)
        {
            const auto expected = (int) band == c.band ? sideMeanSquare : 0.0;
            // The other bands may hold up to 1% of the tone's power, which allows for a little
            // leakage between bands. Before and after must agree a hundred times more closely,
            // because the default settings pass the audio through.
            EXPECT_NEAR (before[band], expected, sideMeanSquare * 0.01) << c.sideHz << " Hz, band " << band;
            EXPECT_NEAR (after[band], before[band], sideMeanSquare * 1.0e-4) << c.sideHz << " Hz, band " << band;
        }

        // At full macro the engine takes the lowest band down and lifts the upper ones.
        const auto wide = render (audio, { "corvalen=100" });
        // These are powers, hence 10 and not 20 times the logarithm. Both come from the same
        // render, so the input's own level cancels out.
        const auto changeDb = 10.0 * std::log10 (wide.report->sideBandPowerAfter()[(size_t) c.band] /
                                                 wide.report->sideBandPowerBefore()[(size_t) c.band]);

        // Band 1, the 200 Hz tone, has no expectation on its change at full macro; only its power
        // at the default settings is checked.
        if (c.band == 0)
            EXPECT_LT (changeDb, -10.0) << c.sideHz << " Hz";
        else if (c.band >= 2)
            EXPECT_GT (changeDb, 3.0) << c.sideHz << " Hz";
    }
}

TEST_F (RenderReportFiles, SideBandsAddUpToTheWholeSide)
{
    // Broadband, uneven material of a length that is no whole number of transforms.
    const auto clip = DemoClip::generate();
    juce::AudioBuffer<float> audio (2, 100003);

    // The excerpt starts at frame 48000, so the demo clip must be at least 148003 frames long.
    for (int channel = 0; channel < 2; ++channel)
        audio.copyFrom (channel, 0, clip, channel, 48000, audio.getNumSamples());

    // The reference is summed directly from the samples. Split into bands or not, the side has the
    // same total power, so the bands must add up to this mean square.
    double sideSquares = 0.0;

    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const auto side = 0.5 * ((double) audio.getSample (0, i) - (double) audio.getSample (1, i));
        sideSquares += side * side;
    }

    const auto rendered = render (audio);
    const auto bands = rendered.report->sideBandPowerBefore();
    const auto total = std::accumulate (bands.begin(), bands.end(), 0.0);
    EXPECT_NEAR (total, sideSquares / audio.getNumSamples(), total * 1.0e-5);

    // The sum alone would not show a band that stays empty while its power is credited to a
    // neighbour.
    for (auto band : bands)
        EXPECT_GT (band, 0.0);
}

TEST_F (RenderReportFiles, ScopesKeepTheSameFramesOfInputAndOutput)
{
    // Every frame tells its own index, so a kept point shows which frame it came from.
    constexpr int frames = 300001;
    // The left channel rises from 0 towards 1 and the right falls towards -0.5, so each value
    // belongs to one frame only.
    const auto audio =
        makeAudio (frames, [] (int i) { return Frame (i / (double) frames, -0.5 * i / (double) frames); });
    const auto rendered = render (audio, { "corvalen=100" }, "4096");

    const auto& input = rendered.report->inputScope();
    const auto& output = rendered.report->outputScope();
    const auto stride = rendered.report->scopeStrideFrames();

    ASSERT_EQ (input.size(), output.size());
    EXPECT_LE (input.size(), RenderReport::largestScopePointCount);
    // Keeping more than half of the allowed points shows that the stride is not much coarser than
    // the limit requires.
    EXPECT_GT (input.size(), RenderReport::largestScopePointCount / 2);
    // Frame 0 and each stride-th frame after it are kept, which makes the count the frame total
    // divided by the stride, rounded up.
    EXPECT_EQ ((juce::int64) input.size(), (frames + stride - 1) / stride);

    for (size_t i = 0; i < input.size(); i += 97)
    {
        const auto frame = (juce::int64) i * stride;
        EXPECT_FLOAT_EQ (input[i].left, (float) (frame / (double) frames)) << i;
        EXPECT_FLOAT_EQ (input[i].right, (float) (-0.5 * frame / (double) frames)) << i;
    }

    // The output points are the processed frames: the macro changed them.
    EXPECT_NE (output.back().left - output.back().right, input.back().left - input.back().right);
}

TEST (RenderReportText, BandChangesAndTimesReadAsTheyMean)
{
    // Values are mean powers, so doubling reads +3.0 dB. A change too small for one decimal reads
    // "0.0 dB" without a sign, whichever way it went, and a band that vanishes gives a finite
    // -90.0 dB instead of minus infinity.
    const std::tuple<double, double, const char*> changes[] = {
        { 0.0, std::pow (10.0, -4.7), "new" }, // nothing before, -47 dB after
        { 0.0, 0.0, "silent" },
        { 1.0e-3, 2.0e-3, "+3.0 dB" },
        { 1.0e-3, 1.0e-3, "0.0 dB" },
        { 1.0e-3, 0.99999e-3, "0.0 dB" },
        { 1.0e-3, 1.00001e-3, "0.0 dB" },
        { 1.0e-3, 0.5e-3, "-3.0 dB" },
        { 1.0e-3, 0.0, "-90.0 dB" },
    };

    for (const auto& [before, after, expected] : changes)
        EXPECT_EQ (RenderReport::bandChangeText (before, after), expected) << before << " -> " << after;

    // Minutes are not carried into hours, so 3600 seconds read 60:00, and the tenths appear only
    // when the seconds are not whole.
    const std::pair<double, const char*> times[] = {
        { 0.0, "0:00" },  { 5.0, "0:05" },    { 0.5, "0:00.5" },   { 60.0, "1:00" },
        { 90.0, "1:30" }, { 600.0, "10:00" }, { 3599.0, "59:59" }, { 3600.0, "60:00" },
    };

    for (const auto& [seconds, expected] : times)
        EXPECT_EQ (TextFormat::timeText (seconds), expected) << seconds;
}

TEST (RenderReportTrace, ALongTraceBecomesTheRangeOfEachPixelColumn)
{
    // Ten points a column, swinging between -0.5 and +0.9 in every column but the
    // fourth, which holds still at 0.7.
    constexpr int columns = 100;
    std::vector<juce::Point<double>> trace;

    for (int i = 0; i < columns * 10; ++i)
    {
        const auto column = i / 10;
        // The half step keeps points off the column edges: points 30 to 39 lie from 3.05 to 3.95,
        // all in column 3. Elsewhere five points at 0.9 and five at -0.5 average 0.2.
        trace.push_back ({ (i + 0.5) / 10.0, column == 3 ? 0.7 : (i % 2 == 0 ? 0.9 : -0.5) });
    }

    const auto envelope = Chart::columnEnvelope (trace, 0.0, (double) columns, columns);
    ASSERT_EQ (envelope.size(), (size_t) columns);

    for (int column = 0; column < columns; ++column)
    {
        const auto& range = envelope[(size_t) column];
        EXPECT_DOUBLE_EQ (range.x, column + 0.5);
        EXPECT_DOUBLE_EQ (range.lowest, column == 3 ? 0.7 : -0.5) << column;
        EXPECT_DOUBLE_EQ (range.highest, column == 3 ? 0.7 : 0.9) << column;
        EXPECT_NEAR (range.mean, column == 3 ? 0.7 : 0.2, 1.0e-12) << column;
    }

    // A range without width has no columns to fill, so the result is empty.
    EXPECT_TRUE (Chart::columnEnvelope (trace, 0.0, 0.0, columns).empty());
}

TEST (DemoClipSpectrum, CarriesItsSideHighAndItsBassInTheCentreAsAMixDoes)
{
    // What makes the demo show a wider output: most of its side above 350 Hz, almost
    // none below 120 Hz, and a correlation real mixes have, not a near-mono one.
    const auto clip = DemoClip::generate();
    RenderReport report;
    // The clip stands in for both input and output, so the report can measure it without a
    // renderer; the power before processing is then the clip's own.
    report.addBlock (DemoClip::sampleRate, clip, clip, clip.getNumSamples());
    const auto bands = report.sideBandPowerBefore();
    const auto total = std::accumulate (bands.begin(), bands.end(), 0.0);
    RenderStatistics statistics;
    statistics.add (clip, clip.getNumSamples());

    EXPECT_LT (bands[0] / total, 0.01) << "bass side";
    EXPECT_LT (bands[1] / total, 0.05) << "low-mid side";
    EXPECT_GT ((bands[3] + bands[4]) / total, 0.2) << "side above 2 kHz";
    EXPECT_GT (statistics.correlation(), 0.5);
    EXPECT_LT (statistics.correlation(), 0.85);
    // A level of -3 dBFS is 10 to the power -3/20, about 0.708; the magnitude is the largest over
    // both channels.
    EXPECT_NEAR (clip.getMagnitude (0, clip.getNumSamples()), 0.708f, 1.0e-3f) << "peaks at -3 dBFS";
}
