/*
 * Turns the command line into a RenderOptions value or a message saying what is wrong with it, and
 * holds the rules that tie a file's extension to its format and bit depth. parse first reads the
 * arguments one by one, in any order, and afterwards checks which combinations make sense, since
 * such checks need the complete set. Work here is on text and paths: whether files exist or
 * parameters are known is not tested. Value texts are passed on unread, because their meaning
 * depends on the parameter.
 */
#include "RenderOptions.h"

namespace
{
// Used by both the check in parse and the help text, so the two cannot drift apart.
constexpr int largestBlockSize = 65536;
constexpr int wavDefaultBits = 32;     // float
constexpr int integerDefaultBits = 24; // AIFF and FLAC, whose writers take 8, 16 or 24 bits

// The options that take a value, as "--name value" or "--name=value".
const juce::StringArray valueOptions { "--set",    "--automate",   "--state", "--save-state",
                                       "--report", "--block-size", "--bits",  "--make-demo" };

// Resolves a relative path against the current working directory, so the paths compared in parse
// are absolute. The file need not exist.
juce::File fileArgument (const juce::String& path)
{
    return juce::ArgumentList::Argument { path }.resolveAsFile();
}

// "ID=VALUE" split at its first '=', both sides trimmed and unquoted.
std::optional<std::pair<juce::String, juce::String>> assignment (const juce::String& text)
{
    // Splitting at the first '=' leaves later ones in the value: "a=b=c" gives "a" and "b=c".
    const auto name = text.upToFirstOccurrenceOf ("=", false, false).trim();

    // The test for '=' is needed because upToFirstOccurrenceOf returns the whole text when there
    // is none, which would pass for a name. An empty value is let through here and left to the
    // callers.
    if (! text.containsChar ('=') || name.isEmpty())
        return std::nullopt;

    return std::pair { name.unquoted(), text.fromFirstOccurrenceOf ("=", false, false).trim().unquoted() };
}

// Accepts digits with at most one point, so signs and exponents are refused and a time cannot be
// negative. Without a point both searches return -1 and agree.
bool isPlainNumber (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789.") &&
           text.indexOfChar ('.') == text.lastIndexOfChar ('.');
}

// "corvalen=0:0,10:100": points separated by commas. A piece without a colon
// belongs to the value before it, so a value may use a decimal comma ("0:12,5").
std::variant<RenderOptions::Automation, juce::String> parseAutomation (const juce::String& text)
{
    const auto expected =
        juce::String ("--automate expects ID=TIME:VALUE,TIME:VALUE,... (seconds), got '") + text + "'";
    const auto parts = assignment (text);

    if (! parts.has_value() || parts->second.isEmpty())
        return expected;

    RenderOptions::Automation automation { parts->first, {} };

    // For "0:12,5,10:40" the pieces are "0:12", "5" and "10:40". The second has no colon and joins
    // the first, which leaves two points: "12,5" at 0 s and "40" at 10 s.
    for (const auto& piece : juce::StringArray::fromTokens (parts->second, ",", "\""))
    {
        if (! piece.containsChar (':'))
        {
            // The first piece has no earlier value to join.
            if (automation.points.empty())
                return expected;

            automation.points.back().valueText << "," << piece.trim();
            continue;
        }

        const auto time = piece.upToFirstOccurrenceOf (":", false, false).trim();
        const auto value = piece.fromFirstOccurrenceOf (":", false, false).trim().unquoted();

        if (! isPlainNumber (time) || value.isEmpty())
            return expected;

        const auto seconds = time.getDoubleValue();

        // Equal times are allowed and make the value jump at that moment. Going backwards is
        // refused because the interpolation in the renderer walks the points in order.
        if (! automation.points.empty() && seconds < automation.points.back().seconds)
            return "--automate times must not go backwards, got '" + text + "'";

        automation.points.push_back ({ seconds, value });
    }

    // At least one point is present by now, which the renderer relies on when it reads the first
    // and the last one.
    return automation;
}
} // namespace

// Goes by the name alone, ignoring letter case, as do the two functions below; the content is not
// looked at.
bool RenderOptions::isWavFile (const juce::File& file)
{
    return file.hasFileExtension ("wav;bwf");
}

bool RenderOptions::isAiffFile (const juce::File& file)
{
    return file.hasFileExtension ("aif;aiff");
}

bool RenderOptions::isFlacFile (const juce::File& file)
{
    return file.hasFileExtension ("flac");
}

// An explicit --bits wins; otherwise the extension decides, so "mix.wav" gives 32 and "mix.flac"
// gives 24. The output file has to be set before this is called.
int RenderOptions::outputBits() const
{
    return bitsPerSample.value_or (isWavFile (outputFile) ? wavDefaultBits : integerDefaultBits);
}

// Apart from the largest block size this is fixed text. A new option, default or parameter has to
// be added here by hand.
juce::String RenderOptions::usage()
{
    return "usage: skellvane-render [options] INPUT OUTPUT\n"
           "       skellvane-render --make-demo OUTPUT.wav\n"
           "       skellvane-render [--state FILE] [--set ...] --save-state FILE\n"
           "\n"
           "Renders a stereo audio file through the Skellvane processor as a host would.\n"
           "INPUT: WAV (PCM, 32-bit float, extensible), AIFF, FLAC or Ogg Vorbis.\n"
           "OUTPUT: .wav, .aif/.aiff or .flac, chosen by its extension.\n"
           "\n"
           "  --set NAME=VALUE  set a parameter by ID or by the name hosts show (any case) and\n"
           "                    a value text as typed in a host, e.g. --set corvalen=60\n"
           "                    --set BRENMOR=60 --set \"MONO BELOW=100 Hz\" --set rainbow=on\n"
           "                    (repeatable; a decimal comma reads as a point: 12,5)\n"
           "  --automate NAME=TIME:VALUE,TIME:VALUE,...\n"
           "                    move a parameter during the render: times in seconds, values\n"
           "                    as for --set, linear between points, the first value held\n"
           "                    before the first point and the last after it; applied at\n"
           "                    block boundaries, e.g. --automate corvalen=0:0,10:100\n"
           "  --state FILE      load a saved Skellvane state before the --set values; a file\n"
           "                    that is not one stops with an error\n"
           "  --save-state FILE write the state the render starts with (after --state and\n"
           "                    --set), loadable by the plug-in and by --state; without INPUT\n"
           "                    and OUTPUT it only writes the state\n"
           "  --bits 16|24|32   sample format of the output: WAV takes 16, 24 or 32 (float,\n"
           "                    the default), AIFF and FLAC 16 or 24 (the default); 16 and\n"
           "                    24 bits are TPDF-dithered and clipping is reported\n"
           "  --match-loudness  scale the written file to the input's integrated loudness\n"
           "                    (EBU R128), for a fair comparison by ear; the plug-in's own\n"
           "                    output is measured and reported first\n"
           "  --report FILE     also draw a one-page PNG report of what the render did to\n"
           "                    the stereo image\n"
           "  --block-size N    host block size in frames (1.." +
           juce::String (largestBlockSize) +
           ", default 512)\n"
           "  --make-demo FILE  write a generated 8-second stereo demo clip and exit\n"
           "  --quiet           no progress bar\n"
           "  --version         the plug-in's version\n"
           "  --help            this text\n"
           "\n"
           "Options take their value after a space or an '=' (--bits=24).\n"
           "Parameters: corvalen (BRENMOR), rainbow (RAINBOW BLOOM), width, harmonics,\n"
           "micro_delay (MICRO DELAY), depth, glue, rainbow_amount (RAINBOW AMOUNT),\n"
           "mono_below (MONO BELOW: ORIGINAL or 20 to 500 Hz).\n"
           "Exit status: 0 rendered, 1 a file could not be read or written, 2 wrong arguments.\n";
}

// Stops at the first wrong argument and returns its message. Repeated --set and --automate options
// add up in order, while for the other options with a value the last one counts.
std::variant<RenderOptions, juce::String> RenderOptions::parse (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray positional;
    const juce::ArgumentList list ("skellvane-render", arguments);

    for (int i = 0; i < list.size(); ++i)
    {
        const auto argument = list[i];

        // The bar separates alternatives, so either spelling matches. The loop goes on after it,
        // so a wrong option later on is still reported.
        if (argument == "--help|-h")
        {
            options.showHelp = true;
            continue;
        }

        if (argument == "--version")
        {
            options.showVersion = true;
            continue;
        }

        if (argument == "--match-loudness")
        {
            options.matchLoudness = true;
            continue;
        }

        if (argument == "--quiet")
        {
            options.quiet = true;
            continue;
        }

        // Without an '=' this is the whole argument, so both ways of writing an option give the
        // same name to look up.
        const auto option = argument.text.upToFirstOccurrenceOf ("=", false, false);

        if (valueOptions.contains (option))
        {
            juce::String value;

            // "--bits=24" carries its value with it, while "--bits 24" takes the next argument and
            // moves the index past it. That next argument is taken whatever it looks like, even if
            // it begins with a dash.
            if (argument.text.containsChar ('='))
                value = argument.getLongOptionValue();
            else if (i + 1 < list.size())
                value = list[++i].text;
            else
                return option + " needs a value";

            if (option == "--set")
            {
                const auto setting = assignment (value);

                if (! setting.has_value())
                    return "--set expects NAME=VALUE, got '" + value + "'";

                options.settings.push_back (*setting);
            }
            else if (option == "--automate")
            {
                auto automation = parseAutomation (value);

                if (auto* error = std::get_if<juce::String> (&automation))
                    return *error;

                options.automations.push_back (std::get<Automation> (automation));
            }
            else if (option == "--state")
            {
                options.stateFile = fileArgument (value);
            }
            else if (option == "--save-state")
            {
                options.saveStateFile = fileArgument (value);
            }
            else if (option == "--make-demo")
            {
                options.demoFile = fileArgument (value);
            }
            else if (option == "--report")
            {
                options.reportFile = fileArgument (value);
            }
            else if (option == "--bits")
            {
                // Compared as text because getIntValue would read "24bit" as 24.
                if (! juce::StringArray { "16", "24", "32" }.contains (value.trim()))
                    return "--bits must be 16, 24 or 32, got '" + value + "'";

                options.bitsPerSample = value.trim().getIntValue();
            }
            else
            {
                // This last branch stands for --block-size, the one name in valueOptions not
                // tested above. A new option added to that list needs its own branch, or its value
                // would be read as a block size.
                const auto trimmed = value.trim();

                // Read as 64 bits before the range test: 4294967297 is then seen as too large,
                // where cutting it to 32 bits would leave 1.
                if (! trimmed.containsOnly ("0123456789") || trimmed.isEmpty() || trimmed.getLargeIntValue() < 1 ||
                    trimmed.getLargeIntValue() > largestBlockSize)
                    return "--block-size must be a whole number from 1 to " + juce::String (largestBlockSize) +
                           ", got '" + value + "'";

                options.blockSize = trimmed.getIntValue();
            }
        }
        else if (argument.isOption() && argument.text != "-")
        {
            return "unknown option " + argument.text;
        }
        else
        {
            positional.add (argument.text);
        }
    }

    // Returned before the checks below, so that asking for help or the version needs no file
    // names.
    if (options.showHelp || options.showVersion)
        return options;

    // A demo is generated and not rendered, so options that only make sense for a render are
    // refused instead of being ignored.
    if (options.demoFile != juce::File())
    {
        if (! positional.isEmpty())
            return "--make-demo takes no input or output file";

        if (options.reportFile != juce::File())
            return "--report describes a render; it does not go with --make-demo";

        if (options.matchLoudness)
            return "--match-loudness scales a render; it does not go with --make-demo";

        return options;
    }

    // Saving a state works without audio files as long as nothing else asked for needs a render.
    // With --report, --automate or --match-loudness this is skipped, and the missing files are
    // reported below.
    if (positional.isEmpty() && options.saveStateFile != juce::File() && options.reportFile == juce::File() &&
        options.automations.empty() && ! options.matchLoudness)
        return options;

    if (positional.size() != 2)
        return "expected an input and an output file";

    options.inputFile = fileArgument (positional[0]);
    options.outputFile = fileArgument (positional[1]);

    if (! isWavFile (options.outputFile) && ! isAiffFile (options.outputFile) && ! isFlacFile (options.outputFile))
        return "cannot write '" + options.outputFile.getFileName() +
               "': the output's extension chooses its format, one of .wav, .aif, .aiff or .flac";

    // Can be tested only now, because outputBits depends on the output's extension. For AIFF and
    // FLAC the default is 24, so 32 here comes from an explicit --bits 32.
    if (! isWavFile (options.outputFile) && options.outputBits() == 32)
        return "'" + options.outputFile.getFileName() +
               "': AIFF and FLAC are written with 16 or 24 bits; use --bits 16 or --bits 24, or write .wav for 32-bit float";

    // Both are optional, and one that was not given is skipped. The comparison is by path, and it
    // keeps a side file from replacing the input or the rendered audio.
    const std::pair<juce::File, const char*> extraOutputs[] = { { options.reportFile, "the report" },
                                                                { options.saveStateFile, "the saved state" } };

    for (const auto& [file, what] : extraOutputs)
        if (file != juce::File() && (file == options.inputFile || file == options.outputFile))
            return juce::String (what) + " must not be the input or the output file";

    return options;
}
