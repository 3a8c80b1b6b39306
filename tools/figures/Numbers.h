#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <utility>

// The numbers the manual quotes, by placeholder name.
class Numbers
{
public:
    void set (const juce::String& key, const juce::String& value, const juce::String& meaning);

    // A signed decibel value under the key, and its size without a sign under KEY_ABS,
    // for sentences such as "takes 0.7 dB off".
    void setDb (const juce::String& key, double db, const juce::String& meaning, int decimals = 1);

    juce::String valueOf (const juce::String& key) const;

    // One CMake set() per figure, with what it is as a comment: tools/figures/FillManual.cmake
    // includes the file and fills the manual's @NAME@ placeholders from it.
    juce::String cmakeScript() const;

private:
    std::map<juce::String, std::pair<juce::String, juce::String>> entries;
};
