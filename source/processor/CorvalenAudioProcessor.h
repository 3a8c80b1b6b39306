/*
 * Declares the plug-in's processor, which joins the host's parameters to the widening engine. The
 * values live in the `parameters` tree, and `writeControlTargets` turns them into engine targets
 * through the atomic pointers kept at the end of the class. `publishInputPeak` passes a level the
 * other way, out through one public atomic.
 */
#pragma once

#include "ParameterIds.h"
#include "engine/WideningEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The real-time sanitizer build makes processBlock a real-time context: any
// allocation, lock or system call under it ends the run.
#if defined(SKELLVANE_REALTIME_SANITIZER)
#define SKELLVANE_REALTIME_CONTEXT [[clang::nonblocking]]
#else
#define SKELLVANE_REALTIME_CONTEXT
#endif

class CorvalenAudioProcessor : public juce::AudioProcessor
{
public:
    CorvalenAudioProcessor();
    ~CorvalenAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    // The using-declaration after this override keeps the base class's other overload visible;
    // declaring processBlock here would otherwise hide it.
    void processBlock (juce::AudioBuffer<float>& buffer,
                       juce::MidiBuffer& midiMessages) SKELLVANE_REALTIME_CONTEXT override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Static, so it can supply the layout while `parameters` is still being constructed.
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState parameters;
    WideningEngine engine;
    std::atomic<float> inputPeak { 0.0f };

private:
    // Reads the nine raw values once and writes the engine's control targets.
    void writeControlTargets() noexcept;
    // Raises inputPeak to blockPeak without ever lowering it (lock-free fetch-max).
    void publishInputPeak (float blockPeak) noexcept;

    // Index i belongs to ParameterIds::percentParamIds[i], so slot 2 is "micro_delay". These six
    // and the three pointers after them make up the nine raw values, and all start as null.
    std::array<std::atomic<float>*, ParameterIds::numPercentParams> rawPercentValues {};
    std::atomic<float>* rawMonoBelow = nullptr;
    std::atomic<float>* rawMacro = nullptr;
    std::atomic<float>* rawRainbow = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalenAudioProcessor)
};
