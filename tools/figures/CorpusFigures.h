#pragma once

#include "FigurePage.h"
#include "Numbers.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

// The manual's figures about music, measured on the corpus of real mixes that
// scripts/music-corpus makes.
namespace CorpusFigures
{
// Measures every clip of the corpus the manifest lists, writes corpus.tsv into folder,
// records the numbers and adds the figures to pictures, by file name. demoChange is
// the demo clip's change of side/mid against BRENMOR, drawn beside the real mixes.
void measureCorpus (Numbers& numbers, const juce::File& manifest, const juce::File& folder,
                    const juce::AudioBuffer<float>& demoClip, const FigurePage::Curve& demoChange,
                    std::vector<std::pair<juce::String, juce::Image>>& pictures);
} // namespace CorpusFigures
