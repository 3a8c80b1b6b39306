#pragma once

#include <juce_core/juce_core.h>

// The bundles the host tests load: the ones this build made, or the ones that
// SKELLVANE_VST3_BUNDLE and SKELLVANE_LV2_BUNDLE name (an installed package's, say).
inline juce::File chosenBundle (const char* environmentVariable, const char* builtBundle)
{
    const auto chosen = juce::SystemStats::getEnvironmentVariable (environmentVariable, {});

    if (chosen.isEmpty())
        return juce::File (builtBundle);

    return juce::File::getCurrentWorkingDirectory().getChildFile (chosen);
}

inline juce::File bundleUnderTest()
{
    return chosenBundle ("SKELLVANE_VST3_BUNDLE", SKELLVANE_VST3_PATH);
}

#ifdef SKELLVANE_LV2_PATH
inline juce::File lv2BundleUnderTest()
{
    return chosenBundle ("SKELLVANE_LV2_BUNDLE", SKELLVANE_LV2_PATH);
}
#endif
