#include "EngineWorkload.h"

#include <benchmark/benchmark.h>

namespace
{
using EngineWorkload::Kernel;

// The reference engine and the optimised one on both instruction sets, side by side in one
// run. Each iteration processes the whole recording (65536 frames) in blocks of the given
// size; the copy of the recording into the work buffer is part of every kernel's time.
void engineEveryStage (benchmark::State& state, Kernel kernel, bool automation,
                       EngineWorkload::Material material = EngineWorkload::Material::mostlyShared)
{
    const EngineWorkload::Recording recording (material);
    EngineWorkload::Runner runner (kernel, static_cast<int> (state.range (0)), automation);

    if (! runner.runsWhatWasAsked())
    {
        state.SkipWithError ("this processor has no AVX2 with FMA");
        return;
    }

    runner.processRecording (recording); // settle the smoothers and the followers
    double frames = 0.0;

    for (auto _ : state)
    {
        frames += runner.processRecording (recording);
        benchmark::DoNotOptimize (runner.output());
        benchmark::ClobberMemory();
    }

    // Printed with an SI prefix: "20n" is 20 ns per stereo frame.
    state.counters["time_per_frame"] =
        benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] =
        benchmark::Counter (frames / EngineWorkload::sampleRate, benchmark::Counter::kIsRate);
}

void blockSizes (benchmark::internal::Benchmark* b)
{
    for (const int size : { 512, 32, 128, 2048 })
        b->Arg (size);
}
} // namespace

BENCHMARK_CAPTURE (engineEveryStage, reference, Kernel::reference, false)
    ->Apply (blockSizes)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (engineEveryStage, baseline, Kernel::baseline, false)
    ->Apply (blockSizes)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (engineEveryStage, avx2, Kernel::avx2, false)->Apply (blockSizes)->Unit (benchmark::kMicrosecond);

// The worst case: the targets move before every block, so every smoother glides all the time.
BENCHMARK_CAPTURE (engineEveryStage, reference_automation, Kernel::reference, true)
    ->Arg (512)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (engineEveryStage, baseline_automation, Kernel::baseline, true)
    ->Arg (512)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (engineEveryStage, avx2_automation, Kernel::avx2, true)->Arg (512)->Unit (benchmark::kMicrosecond);

// Independent channels: the correlation stays near 0 and the feedback loop runs frame by frame.
BENCHMARK_CAPTURE (engineEveryStage, reference_independent, Kernel::reference, false,
                   EngineWorkload::Material::independent)
    ->Arg (512)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (engineEveryStage, baseline_independent, Kernel::baseline, false,
                   EngineWorkload::Material::independent)
    ->Arg (512)
    ->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (engineEveryStage, avx2_independent, Kernel::avx2, false, EngineWorkload::Material::independent)
    ->Arg (512)
    ->Unit (benchmark::kMicrosecond);
