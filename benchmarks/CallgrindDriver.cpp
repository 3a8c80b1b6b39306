#include "BenchmarkSetup.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

// Runs a fixed number of 512-frame blocks with every stage active; only the
// measured blocks are counted (run under valgrind --tool=callgrind
// --collect-atstart=no). Prints the frame count for the report script.
int main (int argc, char** argv)
{
    const int measuredBlocks = argc > 1 ? std::atoi (argv[1]) : 200;

    juce::ScopedJuceInitialiser_GUI juce;
    CorvalenAudioProcessor processor;
    activateEveryStage (processor);
    processor.prepareToPlay (benchmarkSampleRate, benchmarkBlockSize);

    juce::AudioBuffer<float> block (2, benchmarkBlockSize);
    juce::MidiBuffer midi;

    // Warm-up: let the smoothed controls settle on their targets first.
    for (int i = 0; i < 100; ++i)
    {
        fillWithNoise (block, (unsigned) i);
        processor.processBlock (block, midi);
    }

    for (int i = 0; i < measuredBlocks; ++i)
    {
        fillWithNoise (block, (unsigned) (1000 + i));
        CALLGRIND_TOGGLE_COLLECT;
        processor.processBlock (block, midi);
        CALLGRIND_TOGGLE_COLLECT;
    }

    std::printf ("frames %d\n", measuredBlocks * benchmarkBlockSize);
    return 0;
}
