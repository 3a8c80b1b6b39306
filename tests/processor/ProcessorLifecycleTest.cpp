/*
 * Drives the processor as a host would: identity queries, bus layouts, then audio blocks whose
 * effect is read from inputPeak. The identity tests build their own processor, while the block
 * tests share a fixture that prepares one before the body runs. The peak is state that carries
 * over from block to block, so the order of processing, taking and preparing decides what each
 * expectation sees.
 */
#include "processor/CorvalenAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    Set input;
    Set output;
    bool supported;
};

// Just the first row is accepted. The others change one side or both, including a disabled bus, so
// a check that looked at a single side would let some of them through.
const LayoutCase layoutCases[] = {
    { "stereo in, stereo out", Set::stereo(), Set::stereo(), true },
    { "mono in, mono out", Set::mono(), Set::mono(), false },
    { "mono in, stereo out", Set::mono(), Set::stereo(), false },
    { "stereo in, mono out", Set::stereo(), Set::mono(), false },
    { "5.1 in, 5.1 out", Set::create5point1(), Set::create5point1(), false },
    { "LCR in, stereo out", Set::createLCR(), Set::stereo(), false },
    { "disabled in, stereo out", Set::disabled(), Set::stereo(), false },
    { "stereo in, disabled out", Set::stereo(), Set::disabled(), false },
};

// Takes one left/right pair per frame: { { 0.1f, -0.3f }, { 0.2f, 0.05f } } gives two samples,
// with 0.1 and 0.2 in channel 0 and -0.3 and 0.05 in channel 1.
juce::AudioBuffer<float> stereoBlock (std::initializer_list<std::pair<float, float>> frames)
{
    juce::AudioBuffer<float> buffer (2, (int) frames.size());
    int i = 0;

    for (const auto& [left, right] : frames)
    {
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, right);
        ++i;
    }

    return buffer;
}

// Reads the peak and sets it to zero in one step, so a second call with no block between gives 0.
// Use load() where the peak must stay.
float takePeak (CorvalenAudioProcessor& processor)
{
    return processor.inputPeak.exchange (0.0f);
}

class ProcessorBlocks : public testing::Test
{
protected:
    void SetUp() override { processor.prepareToPlay (48000.0, 512); }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    CorvalenAudioProcessor processor;
};

constexpr auto nanSample = std::numeric_limits<float>::quiet_NaN();
constexpr auto infSample = std::numeric_limits<float>::infinity();
} // namespace

TEST (ProcessorIdentity, ReportsWhatAHostReads)
{
    CorvalenAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Skellvane");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    // Asserted, not expected: getBus returns null for a missing bus, and the lines below
    // dereference it.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_FALSE (processor.canAddBus (true));
    EXPECT_FALSE (processor.canRemoveBus (false));
}

TEST (ProcessorIdentity, HasOneUnnamedProgram)
{
    CorvalenAudioProcessor processor;

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "");
    // Index 7 lies outside the single program and must be answered just like index 0.
    EXPECT_EQ (processor.getProgramName (7), "");
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
}

TEST (ProcessorIdentity, AcceptsOnlyStereoInAndStereoOut)
{
    CorvalenAudioProcessor processor;

    for (const auto& c : layoutCases)
    {
        // One set per direction matches the processor's bus counts, which leaves the answer to the
        // channel sets.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported) << c.name;
    }
}

TEST_F (ProcessorBlocks, LeavesAOneChannelBufferAndThePeakAlone)
{
    // A nonzero start shows both possible mistakes: a reset would leave 0, and measuring the block
    // would raise it to 0.9.
    processor.inputPeak = 0.125f;
    juce::AudioBuffer<float> mono (1, 64);
    mono.clear();
    mono.setSample (0, 3, 0.9f);

    process (mono);

    EXPECT_EQ (mono.getSample (0, 3), 0.9f);
    EXPECT_EQ (mono.getSample (0, 4), 0.0f);
    EXPECT_EQ (processor.inputPeak.load(), 0.125f);
}

TEST_F (ProcessorBlocks, PeakIsTheLargestFiniteMagnitudeOfTheBlock)
{
    struct Case
    {
        const char* name;
        std::initializer_list<std::pair<float, float>> frames;
        float expectedPeak;
    };

    // A non-finite sample discards its partner too. In the second row 0.9 goes with the NaN, so
    // 0.25 is left; in the third row both infinite frames go, which leaves |-0.2|.
    const Case cases[] = {
        { "left and right, negative counts", { { 0.1f, -0.3f }, { 0.2f, 0.05f } }, 0.3f },
        { "NaN frame skipped whole", { { nanSample, 0.9f }, { 0.25f, 0.0f } }, 0.25f },
        { "infinite frame skipped whole", { { 0.1f, -infSample }, { infSample, 0.8f }, { -0.2f, 0.0f } }, 0.2f },
        { "NaN on the right skipped too", { { 0.95f, nanSample }, { 0.0f, 0.5f } }, 0.5f },
    };

    for (const auto& c : cases)
    {
        auto buffer = stereoBlock (c.frames);
        process (buffer);
        // Taking the peak also resets it for the next row; otherwise the 0.3 of the first row
        // would hide the 0.25 of the second.
        EXPECT_FLOAT_EQ (takePeak (processor), c.expectedPeak) << c.name;
    }
}

TEST_F (ProcessorBlocks, PeakHoldsTheMaximumUntilTaken)
{
    auto loud = stereoBlock ({ { 0.5f, 0.0f } });
    auto quiet = stereoBlock ({ { 0.0f, -0.25f } });
    auto silence = stereoBlock ({ { 0.0f, 0.0f }, { 0.0f, 0.0f } });

    // The loudest block comes first, so a peak that was overwritten by each block would end at 0,
    // not 0.5.
    process (loud);
    process (quiet);
    process (silence);

    EXPECT_EQ (takePeak (processor), 0.5f);
    EXPECT_EQ (takePeak (processor), 0.0f);
}

TEST_F (ProcessorBlocks, PrepareAndReleaseClearThePeak)
{
    auto loud = stereoBlock ({ { 0.7f, 0.0f } });

    process (loud);
    processor.prepareToPlay (44100.0, 256);
    processor.prepareToPlay (96000.0, 256);
    EXPECT_EQ (processor.inputPeak.load(), 0.0f);

    // The peak is already 0 here, so it has to be raised again before releaseResources can be seen
    // to clear it.
    process (loud);
    processor.releaseResources();
    EXPECT_EQ (takePeak (processor), 0.0f);
}
