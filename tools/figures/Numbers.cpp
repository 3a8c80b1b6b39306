/*
 * Collects figures as finished text, each with its meaning, and turns them into a CMake script.
 * The map sorts by key, so the script's order does not depend on the order of recording, and
 * setting a key again replaces its entry.
 */
#include "Numbers.h"

void Numbers::set (const juce::String& key, const juce::String& value, const juce::String& meaning)
{
    entries[key] = { value, meaning };
}

void Numbers::setDb (const juce::String& key, double db, const juce::String& meaning, int decimals)
{
    const auto rounded = decimals > 0 ? juce::String (db, decimals) : juce::String (juce::roundToInt (db));
    // No "-0.0": a value that rounds to zero is written without a sign.
    const auto isZero = rounded.removeCharacters ("-0.").isEmpty();
    // 2.34 becomes +2.3 with 2.3 under _ABS, while -0.04 becomes 0.0 under both.
    set (key, isZero ? rounded.removeCharacters ("-") : (db > 0.0 ? "+" : "") + rounded, meaning);
    set (key + "_ABS", rounded.removeCharacters ("-"), meaning + ", without its sign");
}

juce::String Numbers::valueOf (const juce::String& key) const
{
    const auto found = entries.find (key);
    return found != entries.end() ? found->second.first : juce::String();
}

juce::String Numbers::cmakeScript() const
{
    juce::String text = "# Every figure the manual quotes, measured by skellvane-figures.\n";

    for (const auto& [key, entry] : entries)
    {
        // Backslashes go first; otherwise those added before quotes and dollar signs would be
        // doubled.
        const auto quoted = entry.first.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("$", "\\$");
        text << "set(" << key << " \"" << quoted << "\") # " << entry.second << "\n";
    }

    return text;
}
