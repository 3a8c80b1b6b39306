#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

// The plug-in's window as the manual shows it.
namespace WindowPictures
{
// The plug-in window as a host shows it, after two seconds of the demo clip so the
// lamps and the read-out show music.
juce::Image windowSnapshot (const juce::AudioBuffer<float>& clip, const juce::String& macroText, bool rainbow);

// The eye and the lamps of three windows side by side: how the eye opens with the macro.
juce::Image eyeFigure (const std::vector<std::pair<juce::String, juce::Image>>& windows);
} // namespace WindowPictures
