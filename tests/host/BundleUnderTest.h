#pragma once

#include <juce_core/juce_core.h>

// The Skellvane.vst3 the host tests load: the one this build made, or the one that
// SKELLVANE_VST3_BUNDLE names (an installed package's, say).
inline juce::File bundleUnderTest()
{
    const auto chosen = juce::SystemStats::getEnvironmentVariable ("SKELLVANE_VST3_BUNDLE", {});

    if (chosen.isEmpty())
        return juce::File (SKELLVANE_VST3_PATH);

    return juce::File::getCurrentWorkingDirectory().getChildFile (chosen);
}
