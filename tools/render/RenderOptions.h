#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

// What the command line asked for. Parsing never touches the file system.
struct RenderOptions
{
    // One --automate: a parameter (ID or host name) and its points in time order.
    struct Automation
    {
        struct Point
        {
            double seconds;
            juce::String valueText;
        };

        juce::String parameter;
        std::vector<Point> points;
    };

    juce::File inputFile;
    juce::File outputFile;
    juce::File stateFile;
    juce::File saveStateFile; // where to write the state the render used, if asked for
    juce::File demoFile;
    juce::File reportFile;                                       // the one-page PNG report, if asked for
    std::vector<std::pair<juce::String, juce::String>> settings; // parameter ID or name, value text
    std::vector<Automation> automations;
    std::optional<int> bitsPerSample; // as asked for; outputBits() gives what is written
    int blockSize = 512;
    bool matchLoudness = false; // scale the written file to the input's integrated loudness
    bool quiet = false;
    bool showHelp = false;
    bool showVersion = false;

    // The extensions the renderer writes, and those of each output kind.
    static bool isWavFile (const juce::File& file);
    static bool isAiffFile (const juce::File& file);
    static bool isFlacFile (const juce::File& file);

    // The bit depth of the output file: --bits, or 32 (float) for WAV and 24 for
    // AIFF and FLAC.
    int outputBits() const;

    // Returns the options, or an error message for the user.
    static std::variant<RenderOptions, juce::String> parse (const juce::StringArray& arguments);
    static juce::String usage();
};
