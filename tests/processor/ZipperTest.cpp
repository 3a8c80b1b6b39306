// Clicks at the output when a parameter jumps. Each case steps one parameter from
// one end of its range to the other at a block boundary, on steady material, and
// compares the output's sample-to-sample changes just after the step with those
// of the two steady renders at the old and the new value.
//
// While the smoothed control moves from the old value to the new one, the output
// lies between the two steady outputs y0 and y1, y = y0 + w (y1 - y0), the weight
// w following the control through the engine's curves. Its change from one sample
// to the next is then at most the larger steady change plus |dw| |y1 - y0|. A
// one-pole smoother with time constant T moves the control by at most (1 - c) of
// the span per sample, c = exp (-1 / (fs T)); the curves it drives are steeper
// than their mean slope over the span (the macro's cubic shape ends at 2.43 times
// it, smoothstep peaks at 1.5, and drive, bloom level and saturation multiply
// them), for which the bound allows ten times the mean. So the change beyond the
// steady ones must stay below
//     bound = 10 (1 - c) max |y1 - y0|.
// A step that skips the smoothing moves w by 1 in one sample: an excess of the
// order of |y1 - y0| itself, hundreds of times the bound at 48 kHz, where
// 1 - c is 1/2160 for the 45 ms controls.
//
// The comparison covers the first 2 ms after the step, where an unsmoothed step
// makes its whole jump and the engine's slower followers (level, glue, phase
// safety, 28 ms to 900 ms) have not yet moved the output away from the blend.

#include "processor/CorvalenAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int stepBlock = 47;                  // the step comes at 0.501 s, when the start has settled
constexpr int numFrames = 48 * blockSize;      // the step block is the last
constexpr int windowFrames = 96;               // the 2 ms from the step on
constexpr double controlSeconds = 0.045;       // the six percentages, the macro and MONO BELOW
constexpr double rainbowSeconds = 0.060;       // the rainbow's fade
constexpr double steepestSlopeOverMean = 10.0; // see above

struct Setting
{
    const char* id;
    float value;
};

struct Case
{
    const char* id;
    float from, to;
    std::vector<Setting> context; // what makes the parameter audible
    double timeConstantSeconds;
};

const Case cases[] = {
    { "corvalen", 0.0f, 100.0f, {}, controlSeconds },
    { "rainbow", 0.0f, 1.0f, { { "corvalen", 60.0f } }, rainbowSeconds },
    { "width", 0.0f, 100.0f, { { "corvalen", 100.0f } }, controlSeconds },
    { "harmonics", 0.0f, 100.0f, { { "corvalen", 100.0f } }, controlSeconds },
    { "micro_delay", 0.0f, 100.0f, { { "corvalen", 100.0f } }, controlSeconds },
    { "depth", 0.0f, 100.0f, { { "corvalen", 100.0f } }, controlSeconds },
    { "glue", 0.0f, 100.0f, { { "corvalen", 100.0f } }, controlSeconds },
    { "rainbow_amount", 0.0f, 100.0f, { { "corvalen", 100.0f }, { "rainbow", 1.0f } }, controlSeconds },
    { "mono_below", 0.0f, 1000.0f, { { "corvalen", 100.0f } }, controlSeconds },
};

struct Material
{
    const char* name;
    std::function<juce::AudioBuffer<float>()> make;
};

// Noise below about 500 Hz with its mean taken out, mostly shared by both sides
// (the widening and the bloom hold back on material that is wide already). Its
// own sample-to-sample changes are small, so a click cannot hide in them.
juce::AudioBuffer<float> noise()
{
    juce::AudioBuffer<float> audio (2, numFrames);
    std::minstd_rand random (11);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    const auto coefficient = (float) std::exp (-juce::MathConstants<double>::twoPi * 500.0 / sampleRate);
    float shared[2] = {}, own[2] = {};

    for (int i = 0; i < numFrames; ++i)
    {
        // Two one-pole low-passes in a row for each of the two noises.
        auto a = uniform (random), b = uniform (random);

        for (int stage = 0; stage < 2; ++stage)
        {
            a = shared[stage] = (1.0f - coefficient) * a + coefficient * shared[stage];
            b = own[stage] = (1.0f - coefficient) * b + coefficient * own[stage];
        }

        audio.setSample (0, i, 4.0f * a);
        audio.setSample (1, i, 4.0f * (0.6f * a + 0.4f * b));
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        double sum = 0.0;

        for (int i = 0; i < numFrames; ++i)
            sum += audio.getSample (channel, i);

        juce::FloatVectorOperations::add (audio.getWritePointer (channel), (float) (-sum / numFrames), numFrames);
    }

    return audio;
}

// A 1 kHz sine, a little later on the right, so it has some side.
juce::AudioBuffer<float> sine()
{
    juce::AudioBuffer<float> audio (2, numFrames);

    for (int i = 0; i < numFrames; ++i)
        for (int channel = 0; channel < 2; ++channel)
            audio.setSample (
                channel, i,
                0.4f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / sampleRate + channel * 0.3));

    return audio;
}

const Material materials[] = { { "noise", noise }, { "1 kHz sine", sine } };

void set (CorvalenAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Renders the material with the context set and the parameter at `before` until
// the step block, at `after` from it. Without smoothing the engine takes each
// control target at once.
juce::AudioBuffer<float> render (const Case& c, const juce::AudioBuffer<float>& input, float before, float after,
                                 bool smoothed = true)
{
    CorvalenAudioProcessor processor;

    for (const auto& setting : c.context)
        set (processor, setting.id, setting.value);

    set (processor, c.id, before);
    processor.prepareToPlay (sampleRate, blockSize);

    if (! smoothed)
        processor.engine.controlCoeff = processor.engine.rainbowCoeff = 0.0f;

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int block = 0; block * blockSize < numFrames; ++block)
    {
        if (block == stepBlock)
            set (processor, c.id, after);

        juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, block * blockSize, blockSize);
        processor.processBlock (view, midi);
    }

    return output;
}

struct Zipper
{
    double excess = 0.0; // largest change beyond the steady renders' own, from the step on
    double bound = 0.0;
};

Zipper measure (const Case& c, const juce::AudioBuffer<float>& input, bool smoothed)
{
    const auto steadyBefore = render (c, input, c.from, c.from, smoothed);
    const auto steadyAfter = render (c, input, c.to, c.to, smoothed);
    const auto stepped = render (c, input, c.from, c.to, smoothed);

    Zipper zipper;
    double largestDifference = 0.0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = stepBlock * blockSize; i < stepBlock * blockSize + windowFrames; ++i)
        {
            const auto change = [&] (const juce::AudioBuffer<float>& audio)
            { return std::abs ((double) audio.getSample (channel, i) - audio.getSample (channel, i - 1)); };

            zipper.excess =
                std::max (zipper.excess, change (stepped) - std::max (change (steadyBefore), change (steadyAfter)));
            largestDifference = std::max (largestDifference, std::abs ((double) steadyAfter.getSample (channel, i) -
                                                                       steadyBefore.getSample (channel, i)));
        }

    const auto perSample = 1.0 - std::exp (-1.0 / (sampleRate * c.timeConstantSeconds));
    zipper.bound = steepestSlopeOverMean * perSample * largestDifference;
    return zipper;
}

std::string describe (const Case& c, float from, float to, const Material& material)
{
    return std::string (c.id) + " " + juce::String (from).toStdString() + " -> " + juce::String (to).toStdString() +
           " on " + material.name;
}
} // namespace

TEST (Zipper, EveryParameterStepStaysWithinWhatItsSmoothingAllows)
{
    for (const auto& material : materials)
    {
        const auto input = material.make();

        for (const auto& c : cases)
            for (const auto reversed : { false, true })
            {
                auto step = c;

                if (reversed)
                    std::swap (step.from, step.to);

                const auto zipper = measure (step, input, true);
                EXPECT_GT (zipper.bound, 0.0)
                    << describe (step, step.from, step.to, material) << ": the step is audible";
                EXPECT_LE (zipper.excess, zipper.bound) << describe (step, step.from, step.to, material)
                                                        << " (excess / bound " << zipper.excess / zipper.bound << ")";
            }
    }
}

TEST (Zipper, AStepThatSkipsTheSmoothingBreaksTheBound)
{
    // The checker's own check: with the engine's smoothing switched off, the macro
    // and the rainbow clicks are many times the bound.
    for (const auto& material : materials)
    {
        const auto input = material.make();

        for (const auto* id : { "corvalen", "rainbow" })
        {
            const auto& c =
                *std::find_if (std::begin (cases), std::end (cases),
                               [id] (const Case& candidate) { return std::strcmp (candidate.id, id) == 0; });
            const auto zipper = measure (c, input, false);
            EXPECT_GT (zipper.excess, 10.0 * zipper.bound) << describe (c, c.from, c.to, material);
        }
    }
}
