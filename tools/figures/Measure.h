#pragma once

#include "RenderStatistics.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <utility>
#include <vector>

// Measurements of the real processor with steady tones, for the manual's figures.
namespace Measure
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;

// Parameter ID and value text, set the way the renderer and a host's text entry do.
using Settings = std::vector<std::pair<juce::String, juce::String>>;

// Runs a centred tone and a side tone of sideHz through a fresh processor with the
// settings and returns the gain of the side tone from input to output in dB. The
// centred tone keeps the image mono-compatible, as real material is, so the
// phase-safety gain stays out of the way.
double sideGainDb (const Settings& settings, double sideHz, double rate = sampleRate);

// Sees each block of a render: the input, the output and the number of frames.
using BlockObserver =
    std::function<void (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int numFrames)>;

// Runs a clip through a fresh processor with the settings, as the renderer does, and
// returns the figures of its output.
RenderStatistics renderClip (const Settings& settings, const juce::AudioBuffer<float>& clip,
                             const BlockObserver& observer = {});

// A setting as the plug-in itself writes it, e.g. "100 Hz" as "100.2 Hz".
juce::String shownText (const juce::String& parameterId, const juce::String& valueText);

// The read-out's class boundaries, found by asking it along the whole range: the
// lowest correlation it calls SAFE and the lowest it calls CHECK.
std::pair<double, double> readoutBoundaries();

// The frequency of the centred tone; side tones must be other whole numbers of Hz.
inline constexpr double centreToneHz = 997.0;
inline constexpr double centreToneAmplitude = 0.25;
inline constexpr double sideToneAmplitude = 0.05;
} // namespace Measure
