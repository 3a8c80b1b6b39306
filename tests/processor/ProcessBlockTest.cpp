/*
 * Drives the processor's processBlock with repeatable test signals and checks both the audio and
 * the engine state it leaves behind. Parameters are set first, prepareToPlay follows, and
 * processBlock then copies the parameters into engine targets that the engine glides towards. The
 * tests cover transparency at the defaults, independence from block size, handling of non-finite
 * values, smoothing, allocations and finite output over many sample rates. Each case builds its
 * own processor, because smoothing state would otherwise leak from one run into the next.
 */
#include "processor/CorvalenAudioProcessor.h"
#include "support/AllocationCounter.h"
#include "support/ParameterSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;

// The same seed gives the same signal, which the block size comparison depends on. Left peaks
// below 0.9 and right below 0.4, so the channels differ and there is side signal to process.
juce::AudioBuffer<float> noiseAndSweep (int numFrames, unsigned seed)
{
    juce::AudioBuffer<float> buffer (2, numFrames);
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> noise (-0.4f, 0.4f);
    double phase = 0.0;

    for (int i = 0; i < numFrames; ++i)
    {
        // An exponential sweep 20 Hz .. 20 kHz on the left, noise mixed in on both sides.
        const auto hz = 20.0 * std::pow (1000.0, (double) i / numFrames);
        phase += juce::MathConstants<double>::twoPi * hz / sampleRate;
        buffer.setSample (0, i, 0.5f * (float) std::sin (phase) + noise (random));
        buffer.setSample (1, i, noise (random));
    }

    return buffer;
}

// Moves the macro, rainbow, two controls and mono_below off their defaults, so the engine has real
// work to do.
void setBusySettings (CorvalenAudioProcessor& processor)
{
    setParameter (processor, "corvalen", 80.0f);
    setParameter (processor, "rainbow", 1.0f);
    setParameter (processor, "width", 70.0f);
    setParameter (processor, "glue", 60.0f);
    setParameter (processor, "mono_below", 400.0f);
}

// Runs the whole buffer through processBlock in blocks of blockSize frames.
juce::AudioBuffer<float> processInBlocks (CorvalenAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                          int blockSize)
{
    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        // The last block may be shorter: 20000 frames in blocks of 17 end with one of 8.
        const auto frames = std::min (blockSize, output.getNumSamples() - start);
        // The view refers to the output's own samples, so processing it writes the result in
        // place.
        juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, start, frames);
        processor.processBlock (view, midi);
    }

    return output;
}

// Looks at two channels over the length of the first buffer; the second must be at least as long.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}
} // namespace

TEST (ProcessBlock, IsTransparentAtMacroZeroRainbowOffAndOriginal)
{
    CorvalenAudioProcessor processor;
    processor.prepareToPlay (sampleRate, 512);

    const auto input = noiseAndSweep ((int) sampleRate * 2, 3);
    const auto output = processInBlocks (processor, input, 512);

    // mid + side and mid - side give back left and right up to float rounding.
    EXPECT_LT (largestDifference (input, output), 2.0e-7f);
}

TEST (ProcessBlock, OutputDoesNotDependOnTheHostsBlockSize)
{
    const auto input = noiseAndSweep (20000, 5);
    juce::AudioBuffer<float> reference;

    // The first size, 4096, becomes the reference that the others are compared with.
    for (const auto blockSize : { 4096, 1, 17, 512 })
    {
        CorvalenAudioProcessor processor;
        setBusySettings (processor);
        processor.prepareToPlay (sampleRate, blockSize);
        const auto output = processInBlocks (processor, input, blockSize);

        if (reference.getNumSamples() == 0)
            reference = output;
        else
            EXPECT_EQ (largestDifference (reference, output), 0.0f) << "block size " << blockSize;
    }
}

TEST (ProcessBlock, NonFiniteRawParameterValuesActAsTheDefaults)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    CorvalenAudioProcessor processor;
    processor.prepareToPlay (sampleRate, 64);

    // A host that bypasses the parameter objects can still leave NaN or inf in the raw values.
    for (const auto* id : { "width", "harmonics", "micro_delay", "depth", "glue", "rainbow_amount" })
        processor.parameters.getRawParameterValue (id)->store (nan);

    processor.parameters.getRawParameterValue ("corvalen")->store (inf);
    processor.parameters.getRawParameterValue ("rainbow")->store (nan);
    processor.parameters.getRawParameterValue ("mono_below")->store (-inf);

    auto buffer = noiseAndSweep (64, 9);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    // The defaults of these six controls are 100%, which is a target of 1; the macro, rainbow and
    // mono_below default to 0.
    for (auto target : processor.engine.controlTargets)
        EXPECT_EQ (target, 1.0f);

    EXPECT_EQ (processor.engine.macroTarget, 0.0f);
    EXPECT_EQ (processor.engine.rainbowTarget, 0.0f);
    EXPECT_EQ (processor.engine.monoBelowHz, 0.0f);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
}

TEST (ProcessBlock, WritesTheControlTargetsFromTheParameters)
{
    CorvalenAudioProcessor processor;
    setParameter (processor, "corvalen", 25.0f);
    setParameter (processor, "rainbow", 1.0f);
    setParameter (processor, "micro_delay", 40.0f);
    setParameter (processor, "rainbow_amount", 12.5f);
    setParameter (processor, "mono_below", 500.0f);
    processor.prepareToPlay (sampleRate, 32);

    auto buffer = noiseAndSweep (32, 1);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    const auto& engine = processor.engine;
    EXPECT_FLOAT_EQ (engine.macroTarget, 0.25f);
    EXPECT_EQ (engine.rainbowTarget, 1.0f);
    // The controls follow parameter order from width at 0, so 2 is micro_delay and 5 is
    // rainbow_amount. Width was not changed and stays at 1.
    EXPECT_FLOAT_EQ (engine.controlTargets[2], 0.4f);
    EXPECT_FLOAT_EQ (engine.controlTargets[5], 0.125f);
    EXPECT_EQ (engine.controlTargets[0], 1.0f);
    // 500 is a position, not a frequency: 20 * 25^(499 / 999) is about 99.84 Hz.
    EXPECT_NEAR (engine.monoBelowHz, 99.84f, 0.01f);
}

TEST (ProcessBlock, FirstBlockGlidesFromConstructionButALaterPrepareStartsFromTheLastSettings)
{
    CorvalenAudioProcessor processor;
    setParameter (processor, "width", 0.0f);
    setParameter (processor, "corvalen", 100.0f);
    processor.prepareToPlay (sampleRate, 256);

    auto block = noiseAndSweep (256, 2);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    // 256 samples of a 45 ms smoother: still far from the new settings.
    EXPECT_GT (processor.engine.controlSmoothed[0], 0.8f);
    EXPECT_LT (processor.engine.macroSmoothed, 0.2f);

    // The block above has written the targets, so this prepare jumps the smoothed values straight
    // to them. The first prepare ran before any block had done so, which is why that one still
    // glided.
    processor.prepareToPlay (96000.0, 256);
    EXPECT_EQ (processor.engine.controlSmoothed[0], 0.0f);
    EXPECT_EQ (processor.engine.macroSmoothed, 1.0f);
}

TEST (ProcessBlock, NeverAllocatesOnTheAudioPath)
{
    {
        // Proves that the counter notices an allocation; without this, a count of zero below would
        // mean nothing.
        const AllocationCounter counterWorks;
        auto allocated = std::make_unique<int> (1);
        ASSERT_EQ (counterWorks.count(), 1u);
    }

    struct Case
    {
        double rate;
        int blockSize;
    };

    for (const auto& c : { Case { 44100.0, 64 }, Case { 48000.0, 512 }, Case { 96000.0, 1024 }, Case { 8000.0, 1 } })
    {
        // Both engine kernels (where the processor has AVX2; otherwise the baseline twice).
        for (const auto kernel : { WideningEngine::InstructionSet::baseline, WideningEngine::InstructionSet::avx2 })
        {
            CorvalenAudioProcessor processor;
            setBusySettings (processor);
            processor.prepareToPlay (c.rate, c.blockSize);
            // Comes after prepareToPlay so that this kernel choice is the one in force.
            processor.engine.prepare (c.rate, kernel);
            auto input = noiseAndSweep (c.blockSize, 4);
            juce::MidiBuffer midi;

            // Counting starts here, after the processor, signal and MIDI buffer have made their
            // own allocations.
            const AllocationCounter allocations;
            // Each pass processes the previous pass's output, as the buffer is not refilled.
            for (int i = 0; i < 50; ++i)
                processor.processBlock (input, midi);

            EXPECT_EQ (allocations.count(), 0u)
                << c.rate << " Hz, " << c.blockSize << " frames, kernel " << (int) processor.engine.instructionSet();
        }
    }
}

TEST (ProcessBlock, StaysFiniteAcrossSampleRatesAndBlockSizes)
{
    for (const auto rate : { 8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        for (const auto blockSize : { 64, 333, 1024 })
        {
            CorvalenAudioProcessor processor;
            setBusySettings (processor);
            processor.prepareToPlay (rate, blockSize);
            // One second of signal at each rate. The sweep is computed against the 48 kHz
            // constant, so it ends at 20000 / 48000, about 0.42 of the actual rate, and stays
            // under Nyquist even at 8 kHz.
            const auto output = processInBlocks (processor, noiseAndSweep ((int) rate, 11), blockSize);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (output.getSample (channel, i))) << rate << " Hz, block " << blockSize;
        }
    }
}
