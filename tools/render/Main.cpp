/*
 * Runs the command-line renderer from arguments to exit code. run() parses the options, answers
 * help, version and demo requests at once, and otherwise prepares one OfflineRenderer with a state
 * and then settings before it renders. The render yields either an error text or a RenderSummary,
 * which the print functions turn into lines on standard output, while errors and progress go to
 * standard error. Exit code 2 stands for arguments or settings that were refused, 1 for work that
 * failed and 0 for success.
 */
#include "DemoClip.h"
#include "OfflineRenderer.h"
#include "RenderReport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <unistd.h>

#if JUCE_WINDOWS
#include <windows.h>

#include <shellapi.h> // needs the types <windows.h> declares
#endif

namespace
{
juce::String decibels (double gain)
{
    if (gain <= 0.0)
        return "-inf dBFS";

    // The floor of -1000 dB replaces JUCE's default of -100 dB, so a very quiet peak still shows
    // its own level.
    return juce::String (juce::Decibels::gainToDecibels (gain, -1000.0), 1) + " dBFS";
}

juce::String ratioDb (double db)
{
    return std::isfinite (db) ? juce::String (db, 1) + " dB" : juce::String (db > 0 ? "+inf dB" : "-inf dB");
}

// Draws one line on standard error and redraws it in place with a carriage return. Call show() as
// work advances and finish() before other text is printed.
class ProgressBar
{
public:
    explicit ProgressBar (bool enabled)
        : enabled (enabled)
    {
    }

    void show (double proportion)
    {
        // The proportion must lie between 0 and 1, or the count of blanks below goes negative. At
        // 0.5 this gives 50 percent and 20 of the 40 cells filled.
        const auto percent = (int) (proportion * 100.0);

        // Many calls fall within the same percent; skipping them keeps the terminal from being
        // written for every block.
        if (! enabled || percent == lastPercent)
            return;

        lastPercent = percent;
        const auto filled = percent * width / 100;
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ') << "] "
                  << percent << "%" << std::flush;
    }

    void finish()
    {
        // A full line takes 47 characters: two brackets, 40 cells, a space and "100%". Width + 8
        // blanks cover it, and the last carriage return puts the cursor back at the start. If
        // nothing was drawn, nothing is wiped.
        if (enabled && lastPercent >= 0)
            std::cerr << "\r" << std::string ((size_t) width + 8, ' ') << "\r" << std::flush;
    }

private:
    static constexpr int width = 40;
    bool enabled;
    int lastPercent = -1;
};

int writeDemoClip (const juce::File& file)
{
    const auto clip = DemoClip::generate();
    // JUCE opens an existing file for output at its end, so an old file has to go first or the
    // clip would be appended to it.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        stream != nullptr ? wav.createWriterFor (stream.get(), DemoClip::sampleRate, 2, 24, {}, 0) : nullptr);

    if (writer == nullptr)
    {
        std::cerr << "skellvane-render: cannot write '" << file.getFullPathName() << "'\n";
        return 1;
    }

    // The writer owns the stream once it has been created, so the pointer must let go or the
    // stream would be deleted twice. Before the check above it must not let go, since a failed
    // creation leaves the stream with this function.
    stream.release();
    writer->writeFromAudioSampleBuffer (clip, 0, clip.getNumSamples());
    std::cout << "wrote demo clip " << file.getFullPathName() << " (" << DemoClip::lengthSeconds << " s, stereo, "
              << (int) DemoClip::sampleRate << " Hz)\n";
    return 0;
}

juce::String lufs (double value)
{
    return std::isfinite (value) ? juce::String (value, 1) + " LUFS" : juce::String ("not measurable");
}

juce::String levelText (double amplitude, const char* unit)
{
    const auto db = decibelsOf (amplitude);
    return (std::isfinite (db) ? juce::String (db, 1) : juce::String ("-inf")) + " " + unit;
}

// "+1.2 dB", "-0.3 LU", and a change that rounds to nothing as "0.0".
juce::String signedText (double value, const char* unit)
{
    // The sign comes from the rounded tenths and the digits from their magnitude: -0.26 becomes -3
    // and reads "-0.3", while -0.04 becomes 0 and carries no sign.
    const auto tenths = juce::roundToInt (value * 10.0);
    return (tenths > 0 ? "+" : tenths < 0 ? "-" : "") + juce::String (std::abs (tenths) / 10.0, 1) + " " + unit;
}

// How far the plug-in's own output stays under the true-peak limit, or how much lower
// the input must come in for it to stay there at these settings.
void printHeadroom (const RenderSummary& summary)
{
    const auto limit = juce::String (LoudnessFigures::truePeakLimitDbtp, 0) + " dBTP";

    // The order of the cases matters: a gain that was found comes first, then an output over the
    // limit for which none was found, then one already under it. A silent output matches none of
    // them and prints no line. The gain is negated because the sentence says "down": -2.5 prints
    // as 2.5.
    if (summary.headroomGainDb.has_value())
        std::cout << "  headroom            turn the input down by " << juce::String (-*summary.headroomGainDb, 1)
                  << " dB to keep the output under " << limit << " (it then peaks at "
                  << levelText (summary.headroomTruePeak, "dBTP") << ")\n";
    else if (decibelsOf (summary.pluginOutputTruePeak) > LoudnessFigures::truePeakLimitDbtp)
        std::cout << "  headroom            not found: the output stays over " << limit
                  << " however far the input was turned down\n";
    else if (summary.pluginOutputTruePeak > 0.0)
        std::cout << "  headroom            "
                  << juce::String (LoudnessFigures::truePeakLimitDbtp - decibelsOf (summary.pluginOutputTruePeak), 1)
                  << " dB to spare under " << limit << "\n";
}

// Loudness and peaks after EBU R128, the warnings of a file that goes over, and
// what --match-loudness did.
void printLoudness (const RenderSummary& summary)
{
    const auto& in = summary.inputLoudness;
    const auto& out = summary.outputLoudness;
    // Both loudnesses must be finite, since a difference with -inf means nothing. From -18.0 to
    // -16.5 LUFS it reads "+1.5 LU".
    const auto change = in.hasLoudness() && out.hasLoudness()
                            ? " (" + signedText (out.integratedLufs - in.integratedLufs, "LU") + ")"
                            : juce::String();

    std::cout << "  loudness in         " << lufs (in.integratedLufs) << ", range " << juce::String (in.rangeLu, 1)
              << " LU\n"
              << "  loudness out        " << lufs (out.integratedLufs) << ", range " << juce::String (out.rangeLu, 1)
              << " LU" << change << "\n"
              << "  sample peak in/out  " << levelText (in.samplePeak, "dBFS") << " / "
              << levelText (out.samplePeak, "dBFS") << "\n"
              << "  true peak in/out    " << levelText (in.truePeak, "dBTP") << " / "
              << levelText (out.truePeak, "dBTP") << "\n";
    printHeadroom (summary);

    if (summary.matchLoudnessAsked)
    {
        // Without a gain the text names the side that could not be measured; the input is blamed
        // first when both are missing.
        if (summary.matchedGainDb.has_value())
            std::cout << "  matched loudness: the file is scaled by " << signedText (*summary.matchedGainDb, "dB")
                      << " to the input's " << lufs (in.integratedLufs) << "; the plug-in's own output was "
                      << lufs (summary.pluginOutputLufs) << "\n";
        else
            std::cout << "  matched loudness: not done, the loudness of the " << (in.hasLoudness() ? "output" : "input")
                      << " cannot be measured (silent, or shorter than 0.4 s); the file is unscaled\n";
    }

    const auto timeText = [] (double seconds) { return juce::String (seconds, 2) + " s"; };

    // LoudnessMeter sets the first time together with the first counted sample, so a count above 0
    // means the optional holds a value. The wording depends on "float" appearing in outputFormat,
    // in lower case.
    if (out.isOverFullScale())
        std::cout << "  warning: " << out.samplesOverFullScale << " output samples over 0 dBFS, the first at "
                  << timeText (*out.firstOverFullScaleSeconds)
                  << (summary.outputFormat.contains ("float") ? "; kept in this float file, a fixed-point copy clips"
                                                              : "; clipped in this file")
                  << "\n";

    // Two different times: where the highest true peak lies, and where the limit was first passed.
    // Both are starts of measured blocks, not exact samples.
    if (out.isOverTruePeakLimit())
        std::cout << "  warning: output true peak " << levelText (out.truePeak, "dBTP") << " at "
                  << timeText (out.truePeakSeconds) << ", over " << LoudnessFigures::truePeakLimitDbtp << " dBTP from "
                  << timeText (*out.firstTruePeakOverLimitSeconds) << "; leave headroom or put a limiter after it\n";
}

void printSummary (const RenderOptions& options, const RenderSummary& summary)
{
    // The rate must not be 0 here; 96000 frames at 48000 Hz read "2.00 s".
    const auto seconds = [&] (juce::int64 frames)
    { return juce::String ((double) frames / summary.sampleRate, 2) + " s"; };

    std::cout << "Skellvane render: " << options.inputFile.getFileName() << " -> " << options.outputFile.getFileName()
              << "\n"
              << "  " << (int) summary.sampleRate << " Hz, " << seconds (summary.frames) << ", blocks of "
              << options.blockSize << " frames\n";

    // Present only for some inputs; the render length is the frames found, not the ones the header
    // declared.
    if (summary.declaredFrames.has_value())
        std::cout << "  header says " << seconds (*summary.declaredFrames) << ", file holds "
                  << seconds (summary.frames) << "; rendered " << seconds (summary.frames) << "\n";

    std::cout << "  output: " << summary.outputFormat << (summary.keptMetadata ? ", with the input's WAV metadata" : "")
              << "\n";

    if (summary.clippedSamples > 0)
        std::cout << "  clipped: " << summary.clippedSamples << " samples at the format's full scale\n";

    std::cout << "  settings: " << summary.settings.joinIntoString (", ") << "\n";

    for (const auto& automation : summary.automation)
        std::cout << "  automated " << automation << "\n";

    std::cout << "  input peak          " << decibels (summary.input.peak()) << "\n"
              << "  output peak         " << decibels (summary.output.peak()) << "\n"
              << "  output correlation  " << juce::String (summary.output.correlation(), 3) << "\n"
              << "  side/mid before     " << ratioDb (summary.input.sideToMidDb()) << "\n"
              << "  side/mid after      " << ratioDb (summary.output.sideToMidDb()) << "\n";

    printLoudness (summary);
}

// The arguments after the program's name. Windows hands main() its arguments in the
// ANSI code page, which cannot spell every file name, so there they are read from
// the UTF-16 command line instead.
juce::StringArray commandLineArguments ([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
    juce::StringArray arguments;
#if JUCE_WINDOWS
    int count = 0;

    if (auto** wide = CommandLineToArgvW (GetCommandLineW(), &count))
    {
        // Index 0 is the program's name, here as in argv below.
        for (int i = 1; i < count; ++i)
            arguments.add (juce::String (wide[i]));

        // The array and its strings are one block that the caller has to free; the loop has copied
        // each string by then.
        LocalFree (wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
#endif
    return arguments;
}

int run (const juce::StringArray& arguments)
{
    auto parsed = RenderOptions::parse (arguments);

    if (auto* error = std::get_if<juce::String> (&parsed))
    {
        std::cerr << "skellvane-render: " << *error << "\n\n" << RenderOptions::usage();
        return 2;
    }

    // A reference into parsed, which therefore has to live until the end of the function.
    const auto& options = std::get<RenderOptions> (parsed);

    if (options.showHelp)
    {
        std::cout << RenderOptions::usage();
        return 0;
    }

    if (options.showVersion)
    {
        std::cout << "skellvane-render " << JucePlugin_VersionString << " (" << JucePlugin_Name << " "
                  << JucePlugin_VersionString << " by " << JucePlugin_Manufacturer << ")\n";
        return 0;
    }

    // Returns before a renderer exists, so a state or settings given along with the demo option
    // have no effect.
    if (options.demoFile != juce::File())
        return writeDemoClip (options.demoFile);

    OfflineRenderer renderer;

    // The state is loaded before the settings are applied; in the other order it could overwrite
    // them.
    if (auto error = renderer.loadState (options.stateFile); error.isNotEmpty())
    {
        std::cerr << "skellvane-render: " << error << "\n";
        return 1;
    }

    if (auto error = renderer.applySettings (options); error.isNotEmpty())
    {
        std::cerr << "skellvane-render: " << error << "\n";
        return 2;
    }

    // Saved after both steps above, so the file reflects the settings too, and before the render,
    // so it remains even when the render fails.
    if (options.saveStateFile != juce::File())
    {
        if (auto error = renderer.saveState (options.saveStateFile); error.isNotEmpty())
        {
            std::cerr << "skellvane-render: " << error << "\n";
            return 1;
        }

        // Without an input file, saving the state was the whole job.
        if (options.inputFile == juce::File())
        {
            std::cout << "wrote state " << options.saveStateFile.getFullPathName() << "\n";
            return 0;
        }
    }

    // The bar needs a terminal; in a redirected log its carriage returns would only leave clutter.
    ProgressBar progressBar (! options.quiet && isatty (STDERR_FILENO));
    RenderReport report;
    const auto wantsReport = options.reportFile != juce::File();
    // The report watches the blocks through the observer, so it is created before the render and
    // must outlive it. Without a report file an empty observer is passed.
    auto result = renderer.render (
        options, [&] (double done) { progressBar.show (done); },
        wantsReport ? report.observerFor (renderer.getProcessor()) : OfflineRenderer::BlockObserver {});
    // Wipes the bar first, so that an error or the summary starts on a clean line.
    progressBar.finish();

    if (auto* error = std::get_if<juce::String> (&result))
    {
        std::cerr << "skellvane-render: " << *error << "\n";
        return 1;
    }

    const auto& summary = std::get<RenderSummary> (result);
    printSummary (options, summary);

    if (options.saveStateFile != juce::File())
        std::cout << "  state               " << options.saveStateFile.getFullPathName() << "\n";

    if (wantsReport)
    {
        const auto title = options.inputFile.getFileName() + " -> " + options.outputFile.getFileName();

        // Comes after the summary, so a report that cannot be written still leaves the figures on
        // screen, though the exit code is 1.
        if (auto error = report.writePng (options.reportFile, summary, title); error.isNotEmpty())
        {
            std::cerr << "skellvane-render: " << error << "\n";
            return 1;
        }

        std::cout << "  report              " << options.reportFile.getFullPathName() << "\n";
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Has to outlive everything run() creates, since it sets up JUCE's message manager and shuts
    // it down on leaving main().
    juce::ScopedJuceInitialiser_GUI juce;
    return run (commandLineArguments (argc, argv));
}
