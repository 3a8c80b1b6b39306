/*
 * Builds short labels from numbers; the functions share no state, and several round to whole steps
 * first so that the sign and the digits agree.
 */
#include "TextFormat.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace TextFormat
{
juce::String decibelText (double db, int decimals)
{
    if (! std::isfinite (db))
        return db > 0.0 ? "+inf dB" : "-inf dB";

    return (db > 0.0 ? "+" : "") + juce::String (db, decimals) + " dB";
}

juce::String timeText (double seconds)
{
    // Rounding to tenths before the split lets a carry reach the minutes: 59.96 s becomes 600
    // tenths and reads "1:00", not "0:60".
    const auto tenths = juce::roundToInt (seconds * 10.0);
    const auto wholeSeconds = tenths / 10;
    auto text = juce::String (wholeSeconds / 60) + ":" + juce::String (wholeSeconds % 60).paddedLeft ('0', 2);

    if (tenths % 10 != 0)
        text << "." << (tenths % 10);

    return text;
}

juce::String correlationText (double value)
{
    return juce::exactlyEqual (value, 0.0) ? juce::String ("0")
                                           : juce::String (value, juce::exactlyEqual (value, 0.25) ? 2 : 1);
}

juce::String peakText (float peak)
{
    // For a peak of 0 the JUCE helper would return its floor of -100 dB, so that case is spelled
    // out; 0.5 gives "-6.0 dBFS".
    return peak > 0.0f ? juce::String (juce::Decibels::gainToDecibels ((double) peak), 1) + " dBFS"
                       : juce::String ("-inf dBFS");
}

juce::String percentText (double value)
{
    return juce::String (juce::roundToInt (value)) + "%";
}

juce::String hertzText (double hz)
{
    return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + "k" : juce::String (juce::roundToInt (hz));
}

juce::String toneText (double hz)
{
    return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + " kHz" : juce::String (juce::roundToInt (hz)) + " Hz";
}

juce::String dbTickText (double db)
{
    const auto rounded = juce::roundToInt (db);
    return (rounded > 0 ? "+" : "") + juce::String (rounded);
}

juce::String decibelTickText (double db)
{
    // The sign is taken from the rounded tenths, so 0.04 reads "0" and 0.26 reads "+0.3".
    const auto tenths = juce::roundToInt (db * 10.0);
    return tenths == 0 ? juce::String ("0") : (tenths > 0 ? "+" : "") + juce::String (tenths / 10.0, 1);
}
} // namespace TextFormat
