#pragma once

#include "FigurePage.h"
#include "Numbers.h"

#include <juce_audio_basics/juce_audio_basics.h>

// What the controls do, measured through the plug-in or taken from the engine's own
// curves: the figures and the numbers the manual quotes about each control.
namespace ControlCurves
{
// Side gain per band against BRENMOR.
juce::Image sideGainFigure (Numbers& numbers);
// Side gain against frequency for MONO BELOW's corners and ORIGINAL.
juce::Image monoBelowFigure (Numbers& numbers);
// The glue's gain reduction and the saturation's level change, from the engine's own
// curves, at four macro settings.
juce::Image outputStageFigure (Numbers& numbers);
// The demo clip's side/mid against BRENMOR, and what happens to its side in each band;
// the change of its side/mid goes to sideToMidChange.
juce::Image demoWidthFigure (Numbers& numbers, const juce::AudioBuffer<float>& clip,
                             FigurePage::Curve& sideToMidChange);
// What BRENMOR does to a wide mix: how loud stereo playback and the mono fold-down
// get, and the correlation the read-out shows.
juce::Image phaseRiskFigure (Numbers& numbers, const juce::AudioBuffer<float>& clip);

// Where MONO BELOW leaves more bass side than ORIGINAL: a 50 Hz side tone at BRENMOR 100%.
void measureMonoBelowAtFullMacro (Numbers& numbers);
// Where the phase safety starts to ease the widening off, and how far it goes: from
// the engine's own curve of target gain against the output correlation.
void recordPhaseSafety (Numbers& numbers);
// WIDTH at 0%, and the rainbow on the demo clip folded to mono.
void measureWidthAndRainbow (Numbers& numbers, const juce::AudioBuffer<float>& clip);
} // namespace ControlCurves
