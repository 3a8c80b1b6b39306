#include "RenderOptions.h"

namespace
{
constexpr int largestBlockSize = 65536;

juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

juce::String RenderOptions::usage()
{
    return "usage: skellvane-render [options] INPUT.wav OUTPUT.wav\n"
           "       skellvane-render --make-demo OUTPUT.wav\n"
           "\n"
           "Renders a stereo WAV file through the Skellvane processor as a host would.\n"
           "\n"
           "  --set ID=VALUE    set a parameter by ID and value text, e.g. --set corvalen=60\n"
           "                    --set mono_below=\"100 Hz\" --set rainbow=on (repeatable)\n"
           "  --state FILE      load a saved plug-in state before the --set values\n"
           "  --report FILE     also draw a one-page PNG report of what the render did to\n"
           "                    the stereo image\n"
           "  --block-size N    host block size in frames (1.." + juce::String (largestBlockSize) + ", default 512)\n"
           "  --make-demo FILE  write a generated 8-second stereo demo clip and exit\n"
           "  --quiet           no progress bar\n"
           "  --help            this text\n"
           "\n"
           "Parameter IDs: corvalen rainbow width harmonics micro_delay depth glue rainbow_amount mono_below\n";
}

std::variant<RenderOptions, juce::String> RenderOptions::parse (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto needsValue = [&] (const juce::String& flag) -> std::optional<juce::String>
        {
            if (i + 1 >= arguments.size())
                return std::nullopt;

            juce::ignoreUnused (flag);
            return arguments[++i];
        };

        if (argument == "--help" || argument == "-h")
        {
            options.showHelp = true;
        }
        else if (argument == "--quiet")
        {
            options.quiet = true;
        }
        else if (argument == "--set" || argument == "--state" || argument == "--block-size" || argument == "--make-demo"
                 || argument == "--report")
        {
            const auto value = needsValue (argument);

            if (! value.has_value())
                return argument + " needs a value";

            if (argument == "--set")
            {
                if (! value->containsChar ('=') || value->upToFirstOccurrenceOf ("=", false, false).trim().isEmpty())
                    return "--set expects ID=VALUE, got '" + *value + "'";

                options.settings.emplace_back (value->upToFirstOccurrenceOf ("=", false, false).trim(),
                                               value->fromFirstOccurrenceOf ("=", false, false).trim());
            }
            else if (argument == "--state")
            {
                options.stateFile = fileArgument (*value);
            }
            else if (argument == "--make-demo")
            {
                options.demoFile = fileArgument (*value);
            }
            else if (argument == "--report")
            {
                options.reportFile = fileArgument (*value);
            }
            else
            {
                const auto trimmed = value->trim();

                if (! trimmed.containsOnly ("0123456789") || trimmed.isEmpty()
                    || trimmed.getLargeIntValue() < 1 || trimmed.getLargeIntValue() > largestBlockSize)
                    return "--block-size must be a whole number from 1 to " + juce::String (largestBlockSize) + ", got '"
                         + *value + "'";

                options.blockSize = trimmed.getIntValue();
            }
        }
        else if (argument.startsWith ("--"))
        {
            return "unknown option " + argument;
        }
        else
        {
            positional.add (argument);
        }
    }

    if (options.showHelp)
        return options;

    if (options.demoFile != juce::File())
    {
        if (! positional.isEmpty())
            return "--make-demo takes no input or output file";

        if (options.reportFile != juce::File())
            return "--report describes a render; it does not go with --make-demo";

        return options;
    }

    if (positional.size() != 2)
        return "expected an input and an output WAV file";

    options.inputFile = fileArgument (positional[0]);
    options.outputFile = fileArgument (positional[1]);

    if (options.reportFile == options.inputFile || options.reportFile == options.outputFile)
        return juce::String ("the report must not be the input or the output file");

    return options;
}
