#pragma once

#include "Numbers.h"

// What a host and a user ask of the plug-in's cost: its CPU share and its latency, and
// whether the treatment holds at every common rate.
namespace CpuAndRates
{
// The latency, and the side gains at every common rate.
void measureRatesAndLatency (Numbers& numbers);
// The CPU cost of one instance, from a Google Benchmark JSON file of the benchmark
// program: its time per stereo frame, as a share of one core at 44.1 and 48 kHz.
void recordCpuCost (Numbers& numbers, const juce::File& benchmarkJson);
} // namespace CpuAndRates
