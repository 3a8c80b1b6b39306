/*
 * Connects the host to the stereo widening engine: it declares the parameters, feeds them to the
 * engine, runs the audio through it in place and saves and restores the settings. The constructor
 * looks up each parameter's atomic once, so the audio callback reads plain atomics. Each block
 * then goes through a fixed order: copy the parameters into the engine's targets, measure the
 * input peak, let the engine overwrite the buffer, publish the peak. State travels as XML packed
 * into the host's binary block, and a block that fails a check on loading leaves the current
 * settings alone.
 */
#include "CorvalenAudioProcessor.h"

#include "FiniteParameter.h"
#include "ParameterText.h"
#include "StateDocument.h"
#include "editor/CorvalenAudioProcessorEditor.h"

#include <cmath>
#include <string_view>

namespace
{
const juce::Identifier stateType { "SKELLVANE_STATE" };

juce::NormalisableRange<float> linearRange (float end, float step)
{
    // The range starts at 0, a skew of 1 keeps it linear, and step is the snapping interval: (100,
    // 0.01) gives 10001 positions.
    return { 0.0f, end, step, 1.0f, false };
}

using FloatParameter = FiniteParameter<juce::AudioParameterFloat>;
using BoolParameter = FiniteParameter<juce::AudioParameterBool>;

juce::ParameterID parameterId (const char* id)
{
    return { id, ParameterIds::versionHint };
}

// A host can still send a NaN or an infinity through automation; such a value
// never becomes a control target.
float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

float rawValue (const std::atomic<float>* raw, float fallback) noexcept
{
    // Relaxed order is enough because each value is used on its own. The pointer is dereferenced
    // untested, so it must have been filled in by the constructor.
    return finiteOr (raw->load (std::memory_order_relaxed), fallback);
}

float percentToUnit (float percent) noexcept
{
    // 25 gives 0.25 and 130 gives 1. A NaN would pass through jlimit unchanged, so callers filter
    // with rawValue first.
    return juce::jlimit (0.0f, 1.0f, percent * 0.01f);
}

// writeControlTargets copies the percentage parameters into the engine's controls
// position by position, so both must list them in the same order.
constexpr bool isPercentParamOf (WideningEngine::Control control, std::string_view id)
{
    return ParameterIds::percentParamIds[control] == id;
}

static_assert (ParameterIds::numPercentParams == WideningEngine::numControls);
// Swapping two entries in either list would still compile and send one knob to another's control;
// these checks stop the build instead.
static_assert (isPercentParamOf (WideningEngine::widthControl, "width") &&
               isPercentParamOf (WideningEngine::harmonicsControl, "harmonics") &&
               isPercentParamOf (WideningEngine::microDelayControl, "micro_delay") &&
               isPercentParamOf (WideningEngine::depthControl, "depth") &&
               isPercentParamOf (WideningEngine::glueControl, "glue") &&
               isPercentParamOf (WideningEngine::rainbowAmountControl, "rainbow_amount"));
} // namespace

CorvalenAudioProcessor::CorvalenAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, stateType, createParameterLayout())
{
    // These atomics belong to the parameters and outlive any replaceState, so the pointers stay
    // valid for the processor's lifetime.
    for (size_t i = 0; i < rawPercentValues.size(); ++i)
        rawPercentValues[i] = parameters.getRawParameterValue (ParameterIds::percentParamIds[i]);

    rawMonoBelow = parameters.getRawParameterValue (ParameterIds::monoBelow);
    rawMacro = parameters.getRawParameterValue (ParameterIds::macro);
    rawRainbow = parameters.getRawParameterValue (ParameterIds::rainbow);
}

CorvalenAudioProcessor::~CorvalenAudioProcessor() = default;

// Runs while the member `parameters` is still being constructed, so it must not use that member.
juce::AudioProcessorValueTreeState::ParameterLayout CorvalenAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<FloatParameter> (parameterId (ParameterIds::macro), "BRENMOR",
                                                  linearRange (100.0f, 0.01f), ParameterIds::macroDefault,
                                                  juce::AudioParameterFloatAttributes()
                                                      .withLabel ("%")
                                                      .withStringFromValueFunction (ParameterText::macroValueToText)
                                                      .withValueFromStringFunction (ParameterText::macroTextToValue)));

    layout.add (std::make_unique<BoolParameter> (parameterId (ParameterIds::rainbow), "RAINBOW BLOOM",
                                                 ParameterIds::rainbowDefault));

    for (size_t i = 0; i < ParameterIds::percentParamIds.size(); ++i)
        layout.add (std::make_unique<FloatParameter> (
            parameterId (ParameterIds::percentParamIds[i]), ParameterIds::percentParamNames[i],
            linearRange (100.0f, 0.01f), ParameterIds::percentDefault,
            juce::AudioParameterFloatAttributes().withLabel ("%").withValueFromStringFunction (
                ParameterText::percentTextToValue)));

    layout.add (
        std::make_unique<FloatParameter> (parameterId (ParameterIds::monoBelow), "MONO BELOW",
                                          linearRange (1000.0f, 1.0f), ParameterIds::monoBelowDefault,
                                          juce::AudioParameterFloatAttributes()
                                              .withStringFromValueFunction (ParameterText::monoBelowValueToText)
                                              .withValueFromStringFunction (ParameterText::monoBelowTextToValue)));

    return layout;
}

const juce::String CorvalenAudioProcessor::getName() const
{
    return "Skellvane";
}

// The block size is ignored because processBlock passes the engine the actual sample count each
// time.
void CorvalenAudioProcessor::prepareToPlay (double sampleRate, int /*maximumExpectedSamplesPerBlock*/)
{
    inputPeak.store (0.0f, std::memory_order_relaxed);
    engine.prepare (sampleRate);
}

void CorvalenAudioProcessor::releaseResources()
{
    inputPeak.store (0.0f, std::memory_order_relaxed);
}

void CorvalenAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer,
                                           juce::MidiBuffer&) SKELLVANE_REALTIME_CONTEXT
{
    // Flushes denormals to zero until the callback returns; decaying filter states would otherwise
    // reach them in silence and slow the arithmetic.
    juce::ScopedNoDenormals noDenormals;

    // Output channels without a matching input can arrive holding leftover data. With stereo in
    // and out the loop runs zero times.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // Channels 0 and 1 are both taken below, so a narrower buffer passes through without touching
    // the engine or the peak.
    if (buffer.getNumChannels() < 2)
        return;

    writeControlTargets();

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    auto blockPeak = 0.0f;

    // Must come before the engine call, which receives the same writable channels. Frames (0.2,
    // -0.7) and (0.5, 0.1) give a peak of 0.7.
    for (auto i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto inLeft = left[i];
        const auto inRight = right[i];

        // A frame with a non-finite sample is skipped whole, whichever side it is on.
        if (std::isfinite (inLeft) && std::isfinite (inRight))
            blockPeak = std::max ({ blockPeak, std::abs (inLeft), std::abs (inRight) });
    }

    engine.processBlock (left, right, buffer.getNumSamples());

    publishInputPeak (blockPeak);
}

void CorvalenAudioProcessor::writeControlTargets() noexcept
{
    for (size_t i = 0; i < rawPercentValues.size(); ++i)
        engine.controlTargets[i] = percentToUnit (rawValue (rawPercentValues[i], ParameterIds::percentDefault));

    engine.macroTarget = percentToUnit (rawValue (rawMacro, ParameterIds::macroDefault));
    // The switch becomes exactly 0 or 1, split at 0.5; the engine smooths the change.
    engine.rainbowTarget = rawValue (rawRainbow, ParameterIds::rainbowDefault ? 1.0f : 0.0f) >= 0.5f ? 1.0f : 0.0f;
    engine.monoBelowHz =
        WideningEngine::monoBelowHzForRawValue (rawValue (rawMonoBelow, ParameterIds::monoBelowDefault));
}

void CorvalenAudioProcessor::publishInputPeak (float blockPeak) noexcept
{
    // blockPeak is finite by construction: processBlock skips non-finite frames.
    auto current = inputPeak.load (std::memory_order_relaxed);

    // Holds the maximum: with 0.5 stored, a block peak of 0.3 writes nothing. A failed exchange
    // reloads current, so the loop retries only while this block's peak is still the larger, and a
    // concurrent change is not overwritten blindly.
    while (blockPeak > current && ! inputPeak.compare_exchange_weak (current, blockPeak))
    {
    }
}

double CorvalenAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool CorvalenAudioProcessor::acceptsMidi() const
{
    return false;
}

bool CorvalenAudioProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* CorvalenAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor.
    return new CorvalenAudioProcessorEditor (*this);
}

bool CorvalenAudioProcessor::hasEditor() const
{
    return true;
}

int CorvalenAudioProcessor::getNumPrograms()
{
    // At least one program is reported, since some hosts cope badly with zero.
    return 1;
}

int CorvalenAudioProcessor::getCurrentProgram()
{
    return 0;
}

void CorvalenAudioProcessor::setCurrentProgram (int)
{
}

const juce::String CorvalenAudioProcessor::getProgramName (int)
{
    return {};
}

void CorvalenAudioProcessor::changeProgramName (int, const juce::String&)
{
}

void CorvalenAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Works on a copy, so saving leaves the live tree as it is.
    auto state = parameters.copyState();
    StateDocument::writeCurrentValues (state, parameters);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void CorvalenAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Checks the raw bytes before any XML is parsed from them.
    if (! StateDocument::isSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! StateDocument::hasStateRoot (*xml, parameters.state.getType()))
        return;

    // Nested elements go first because fromXml would turn them into child trees. replaceState
    // comes last, so every early return above leaves the current parameters in place.
    StateDocument::dropNestedContent (*xml);
    auto loaded = juce::ValueTree::fromXml (*xml);
    StateDocument::completeLoadedState (loaded, parameters);
    parameters.replaceState (loaded);
}

bool CorvalenAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Mono and surround are refused on either side, matching the left and right pair processBlock
    // works on.
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo() &&
           layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

// The entry point JUCE's plugin wrappers call to create an instance, which the caller then owns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvalenAudioProcessor();
}
