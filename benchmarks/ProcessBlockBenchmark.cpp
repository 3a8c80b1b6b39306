#include "BenchmarkSetup.h"

#include <benchmark/benchmark.h>

namespace
{
// processBlock on 512-frame stereo blocks at 48 kHz with every stage active, the way a
// host calls it. Each iteration runs the whole noise recording, block after block.
void processBlockAllStages (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    CorvalenAudioProcessor processor;
    activateEveryStage (processor);
    processor.prepareToPlay (benchmarkSampleRate, benchmarkBlockSize);

    constexpr int recordingBlocks = 64;
    juce::AudioBuffer<float> recording (2, benchmarkBlockSize * recordingBlocks);
    fillWithNoise (recording, 1);
    juce::AudioBuffer<float> block (2, benchmarkBlockSize);
    juce::MidiBuffer midi;
    double frames = 0.0;

    for (auto _ : state)
    {
        for (int next = 0; next < recordingBlocks; ++next)
        {
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, recording, channel, next * benchmarkBlockSize, benchmarkBlockSize);

            processor.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        frames += recordingBlocks * benchmarkBlockSize;
    }

    // Printed with an SI prefix: "20n" is 20 ns per stereo frame.
    state.counters["time_per_frame"] =
        benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (frames / benchmarkSampleRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processBlockAllStages)->Unit (benchmark::kMicrosecond)->MinTime (1.0);

BENCHMARK_MAIN();
