#pragma once

#include <juce_core/juce_core.h>

// Numbers as the report and the figures write them, in their captions and on their
// axes.
namespace TextFormat
{
// "+3.2 dB", "-0.5 dB", "+inf dB".
juce::String decibelText (double db, int decimals = 1);
// A time in minutes and seconds: "0:05", "1:30", "0:00.5".
juce::String timeText (double seconds);
// A correlation tick: "0", "0.25", "-0.5".
juce::String correlationText (double value);
// A sample peak: "-3.1 dBFS", "-inf dBFS".
juce::String peakText (float peak);
// A whole percentage: "50%".
juce::String percentText (double value);
// A frequency tick: "50", "2k".
juce::String hertzText (double hz);
// A tone's frequency: "50 Hz", "4 kHz".
juce::String toneText (double hz);
// Whole decibels, signed: "+6", "0", "-12".
juce::String dbTickText (double db);
// Tenths of a decibel, signed, and a plain 0.
juce::String decibelTickText (double db);
} // namespace TextFormat
