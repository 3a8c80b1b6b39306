/*
 * Records what an instance costs a host and how evenly it treats the common sample rates. One
 * function renders test tones and a click through the plug-in and asks a prepared processor for
 * its latency; the other only reads a benchmark's JSON result. They share nothing but the Numbers
 * they write to and can run in either order.
 */
#include "CpuAndRates.h"

#include "Measure.h"
#include "OfflineRenderer.h"

#include <cmath>
#include <stdexcept>

void CpuAndRates::measureRatesAndLatency (Numbers& numbers)
{
    constexpr double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    const Measure::Settings full { { "corvalen", "100" } };
    // Start values far outside any real gain, so the first rate measured replaces all four.
    auto lowestTreble = 1.0e9, highestTreble = -1.0e9, lowestBass = 1.0e9, highestBass = -1.0e9;

    for (auto rate : rates)
    {
        const auto key = "RATE_" + juce::String ((int) rate);
        const auto treble = Measure::sideGainDb (full, 4000.0, rate), bass = Measure::sideGainDb (full, 50.0, rate);
        numbers.setDb (key + "_B3", treble,
                       "side gain, dB, of a 4 kHz side tone at BRENMOR 100% at " + juce::String (rate, 0) + " Hz");
        numbers.setDb (key + "_B0", bass,
                       "side gain, dB, of a 50 Hz side tone at BRENMOR 100% at " + juce::String (rate, 0) + " Hz");
        lowestTreble = std::min (lowestTreble, treble);
        highestTreble = std::max (highestTreble, treble);
        lowestBass = std::min (lowestBass, bass);
        highestBass = std::max (highestBass, bass);
    }

    // Highest less lowest over the rates: gains between 5.9 and 6.1 dB would be recorded as 0.2.
    numbers.set ("RATE_SPREAD_B3", juce::String (highestTreble - lowestTreble, 1),
                 "spread of the 4 kHz side gain at BRENMOR 100% over the measured rates, dB");
    numbers.set ("RATE_SPREAD_B0", juce::String (highestBass - lowestBass, 1),
                 "spread of the 50 Hz side gain at BRENMOR 100% over the measured rates, dB");

    // A centred click through the full treatment: where its peak comes out.
    const auto clickAt = (int) Measure::sampleRate / 2;
    // One second with the click in the middle, which leaves half a second on each side for its
    // peak to come out. Equal samples in both channels mean that it has no side signal.
    juce::AudioBuffer<float> click (2, (int) Measure::sampleRate);
    click.clear();
    click.setSample (0, clickAt, 0.5f);
    click.setSample (1, clickAt, 0.5f);
    // Kept outside the callback because output arrives in blocks: i restarts with each block,
    // while frame counts on through the whole clip.
    auto frame = 0, peakFrame = 0;
    auto peak = 0.0f;
    Measure::renderClip (full, click,
                         [&] (const auto&, const auto& out, int frames)
                         {
                             for (int i = 0; i < frames; ++i, ++frame)
                                 if (const auto mid = std::abs (out.getSample (0, i) + out.getSample (1, i));
                                     mid > peak)
                                 {
                                     // The sum of the channels is twice the mid, which does not
                                     // move the peak. The strict comparison keeps the earliest of
                                     // equal peaks.
                                     peak = mid;
                                     peakFrame = frame;
                                 }
                         });
    numbers.set ("CLICK_DELAY", juce::String (peakFrame - clickAt),
                 "frames between a centred click and its peak at the output, BRENMOR 100%");

    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    processor.setPlayConfigDetails (2, 2, Measure::sampleRate, Measure::blockSize);
    // A processor may set its latency while preparing, so the figure is read after this call and
    // before the resources are released.
    processor.prepareToPlay (Measure::sampleRate, Measure::blockSize);
    numbers.set ("LATENCY_REPORTED", juce::String (processor.getLatencySamples()),
                 "latency the plug-in reports to its host, frames");
    processor.releaseResources();
}

void CpuAndRates::recordCpuCost (Numbers& numbers, const juce::File& benchmarkJson)
{
    const auto json = juce::JSON::parse (benchmarkJson);
    // A file that cannot be parsed and one without a benchmarks array both give a null pointer
    // here, so one check covers them.
    const auto* benchmarks = json["benchmarks"].getArray();

    if (benchmarks == nullptr)
        throw std::runtime_error ("no benchmarks in " + benchmarkJson.getFullPathName().toStdString());

    for (const auto& benchmark : *benchmarks)
    {
        // Entries without the counter are passed over; the first that has it supplies all the
        // figures and ends the function.
        if (! benchmark.hasProperty ("time_per_frame"))
            continue;

        const auto secondsPerFrame = (double) benchmark["time_per_frame"];

        // At 100 ns per frame, 48000 frames take 4.8 ms of each second, recorded as 0.48%. The
        // integer division shortens the key, so 44100 becomes CPU_44K.
        for (auto rate : { 44100, 48000 })
            numbers.set ("CPU_" + juce::String (rate / 1000) + "K",
                         juce::String (100.0 * secondsPerFrame * rate, 2) + "%",
                         "share of one core that one instance takes at " + juce::String (rate) + " Hz");

        numbers.set ("CPU_NS_PER_FRAME", juce::String (secondsPerFrame * 1.0e9, 1),
                     "benchmark: processBlock time per stereo frame, ns");
        // Read from the computer running this code, not from the JSON, so the benchmark has to
        // have run on the same one.
        numbers.set ("CPU_MACHINE",
                     juce::SystemStats::getCpuModel().trim() + ", " + juce::String (juce::SystemStats::getNumCpus()) +
                         " cores",
                     "the machine the benchmark ran on");
        return;
    }

    throw std::runtime_error ("no time_per_frame counter in " + benchmarkJson.getFullPathName().toStdString());
}
