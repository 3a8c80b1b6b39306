/*
 * Feeds known audio to the plug-in's processor and works out figures from what comes back. Each
 * measurement builds its own OfflineRenderer, applies the settings as text, prepares the processor
 * for two channels and passes the signal through in blocks of at most blockSize, so one
 * measurement leaves nothing behind for the next. sideGainDb compares one tone before and after by
 * correlation, while renderClip gathers statistics and shows each block to an observer. The other
 * two functions ask the plug-in for its wording without playing audio.
 */
#include "Measure.h"

#include "OfflineRenderer.h"

#include "editor/CorvalenAudioProcessorEditor.h"

#include <cmath>
#include <stdexcept>

namespace Measure
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Sine and cosine sums of a signal at one frequency: N/2 times its phasor.
struct Phasor
{
    double sine = 0.0, cosine = 0.0;

    void add (double sample, double phase) noexcept
    {
        sine += sample * std::sin (phase);
        cosine += sample * std::cos (phase);
    }

    // The size does not depend on the tone's phase, so a delay or phase shift in the processor
    // does not alter the measured gain. A tone of amplitude 0.05 over 48000 samples of whole
    // cycles gives 0.05 * 24000 = 1200.
    double magnitude() const noexcept { return std::hypot (sine, cosine); }
};

// Throws on the first setting that is refused, so a mistyped ID or value ends the run instead of
// yielding a figure measured at other settings.
void configure (juce::AudioProcessor& processor, const Settings& settings)
{
    for (const auto& [parameterId, valueText] : settings)
        if (auto error = OfflineRenderer::applySetting (processor, parameterId, valueText); error.isNotEmpty())
            throw std::runtime_error (error.toStdString());
}
} // namespace

double sideGainDb (const Settings& settings, double sideHz, double rate)
{
    const auto settleFrames = (int) (rate / 2); // half a second for every smoother and filter
    const auto measureFrames = (int) rate;      // one second: whole cycles of every whole-Hz tone

    // Over one second, two different whole-Hz tones cancel out in each other's sums. Any centred
    // tone that turns up in the side signal then adds nothing to the result; a fractional or equal
    // frequency would break this.
    jassert (std::abs (sideHz - centreToneHz) >= 1.0 && juce::exactlyEqual (sideHz, std::round (sideHz)));

    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    configure (processor, settings);

    processor.setPlayConfigDetails (2, 2, rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    // One block hands the settings to the engine; preparing again starts every smoother
    // on them, so the measurement needs no long glide from the defaults.
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    block.clear();
    processor.processBlock (block, midi);
    processor.prepareToPlay (rate, blockSize);

    Phasor before, after;
    const auto sideStep = twoPi * sideHz / rate, centreStep = twoPi * centreToneHz / rate;

    for (int start = 0; start < settleFrames + measureFrames; start += blockSize)
    {
        const auto frames = std::min (blockSize, settleFrames + measureFrames - start);
        // The last block is usually short: 72000 frames at 48 kHz are 140 blocks of 512 and one of
        // 320. The final argument keeps the allocated memory when the size shrinks.
        block.setSize (2, frames, false, false, true);
        std::array<double, blockSize> sidePhases {};

        for (int i = 0; i < frames; ++i)
        {
            const auto n = (double) (start + i);
            // The phase comes from the absolute frame number, so the tone runs on across block
            // borders without accumulated error. It is stored because the output must be compared
            // with the same reference as the input.
            sidePhases[(size_t) i] = std::fmod (sideStep * n, twoPi);
            const auto mid = centreToneAmplitude * std::sin (std::fmod (centreStep * n, twoPi));
            const auto side = sideToneAmplitude * std::sin (sidePhases[(size_t) i]);
            block.setSample (0, i, (float) (mid + side));
            block.setSample (1, i, (float) (mid - side));

            // The input has to be summed here, before processBlock overwrites the block. Half the
            // difference of left and right gives back the side signal, since the centred tone is
            // equal in both.
            if (start + i >= settleFrames)
                before.add (0.5 * ((double) block.getSample (0, i) - (double) block.getSample (1, i)),
                            sidePhases[(size_t) i]);
        }

        processor.processBlock (block, midi);

        for (int i = 0; i < frames; ++i)
            if (start + i >= settleFrames)
                after.add (0.5 * ((double) block.getSample (0, i) - (double) block.getSample (1, i)),
                           sidePhases[(size_t) i]);
    }

    processor.releaseResources();
    // The floor keeps the logarithm finite when the side tone is removed completely. A drop from
    // 1200 to 600 gives about -6.0 dB.
    return 20.0 * std::log10 (std::max (after.magnitude(), 1.0e-30) / before.magnitude());
}
// The clip needs two channels. The output is counted from the first frame to the clip's last, with
// no tail rendered after it, and an empty clip yields statistics to which nothing was added.
RenderStatistics renderClip (const Settings& settings, const juce::AudioBuffer<float>& clip,
                             const BlockObserver& observer)
{
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    configure (processor, settings);
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    RenderStatistics output;
    juce::AudioBuffer<float> block (2, blockSize), input (2, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < clip.getNumSamples(); start += blockSize)
    {
        const auto frames = std::min (blockSize, clip.getNumSamples() - start);
        block.setSize (2, frames, false, false, true);
        // processBlock works in place, so the observer needs this separate copy to see the input
        // beside the output.
        input.setSize (2, frames, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            block.copyFrom (channel, 0, clip, channel, start, frames);
            input.copyFrom (channel, 0, clip, channel, start, frames);
        }

        processor.processBlock (block, midi);
        output.add (block, frames);

        if (observer)
            observer (input, block, frames);
    }

    processor.releaseResources();
    return output;
}

// Sets the value and reads it back in the parameter's own formatting. An ID that no parameter has
// returns the given text unchanged.
juce::String shownText (const juce::String& parameterId, const juce::String& valueText)
{
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    OfflineRenderer::applySetting (processor, parameterId, valueText);

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ranged->getParameterID() == parameterId)
            return ranged->getCurrentValueAsText();

    return valueText;
}

std::pair<double, double> readoutBoundaries()
{
    // 2.0 lies outside the range of a correlation, so it remains only if the word never appears.
    double lowestSafe = 2.0, lowestCheck = 2.0;

    // Counting down in whole steps of 0.0001 avoids drift, and each match overwrites the one
    // before, so the last one kept is the lowest.
    for (int step = 10000; step >= -10000; --step)
    {
        const auto correlation = step / 10000.0;
        const juce::String word (CorvalenAudioProcessorEditor::monoStatusFor ((float) correlation).word);
        lowestSafe = word == "SAFE" ? correlation : lowestSafe;
        lowestCheck = word == "CHECK" ? correlation : lowestCheck;
    }

    return { lowestSafe, lowestCheck };
}
} // namespace Measure
