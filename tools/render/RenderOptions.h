#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <variant>
#include <utility>
#include <vector>

// What the command line asked for. Parsing never touches the file system.
struct RenderOptions
{
    juce::File inputFile;
    juce::File outputFile;
    juce::File stateFile;
    juce::File demoFile;
    juce::File reportFile; // the one-page PNG report, if asked for
    std::vector<std::pair<juce::String, juce::String>> settings; // parameter ID, value text
    int blockSize = 512;
    bool quiet = false;
    bool showHelp = false;

    // Returns the options, or an error message for the user.
    static std::variant<RenderOptions, juce::String> parse (const juce::StringArray& arguments);
    static juce::String usage();
};
