#pragma once

#include "MusicCorpus.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The manual's claims about music, each measured on the measured half of the corpus and
// checked on the held-out half. A range is stated as the measured half's range, widened
// by its margin and rounded outwards to the claim's step, and holds when every clip of
// the held-out half lies inside it; the margins are what the held-out half needed. A share of clips holds when the two
// halves agree to within shareTolerance. Worst cases are no claims about other music: they are stated as the largest
// value seen on the whole corpus, with the clip it comes from.
class CorpusClaims
{
public:
    static constexpr double shareTolerance = 0.25;

    enum class Format
    {
        decibels, // signed, one decimal; also recorded without its sign
        percent,  // a whole percentage
        count,
        text,
    };

    // One figure the manual quotes.
    struct Figure
    {
        juce::String key;
        Format format;
        double value;
        juce::String text; // for Format::text
        juce::String meaning;
    };

    // One claim, with what each half shows.
    struct Check
    {
        juce::String claim, stated, measuredHalf, heldOutHalf;
        bool holds;
    };

    // asMastered and peakScaled hold the findings of every clip, in the corpus' order, at
    // the two levels; demoShares are the demo clip's side band shares.
    CorpusClaims (const MusicCorpus& corpus, const std::vector<MusicCorpus::Findings>& asMastered,
                  const std::vector<MusicCorpus::Findings>& peakScaled,
                  const std::array<double, RenderReport::numBands>& demoShares);

    const std::vector<Figure>& figures() const noexcept { return recorded; }
    const std::vector<Check>& checks() const noexcept { return checked; }

    // The claims and both halves' figures, one line each, for the docs run to print.
    static juce::String sideBySide (const std::vector<Check>& checks);
    static juce::StringArray broken (const std::vector<Check>& checks);

private:
    using Values = std::vector<double>; // one per clip, in the corpus' order

    struct Range
    {
        juce::String key, meaning;
        Values values;
        double step, margin;
        bool lowChecked = true; // false: only the high end is a claim, the low end is what the corpus shows
        Format format = Format::decibels;
        double scale = 1.0; // from the values to the figures: 100 for shares written as percent
    };

    void recordComposition();
    void addRange (const Range& range);
    void addWorstCase (const juce::String& key, const juce::String& meaning, const Values& values, Format format,
                       double scale = 1.0);
    void addShare (const juce::String& key, const juce::String& meaning, const std::vector<bool>& counted);
    void addWholeCorpusRange (const juce::String& key, const juce::String& meaning, const Values& values, Format format,
                              double scale = 1.0);
    void addFigure (const juce::String& key, Format format, double value, const juce::String& meaning);
    void addText (const juce::String& key, const juce::String& text, const juce::String& meaning);
    void checkDemoShares (const std::array<double, RenderReport::numBands>& demoShares);
    juce::String format (double value, Format format) const;

    const MusicCorpus& corpus;
    const std::vector<MusicCorpus::Findings>& mastered;
    const std::vector<MusicCorpus::Findings>& scaled;
    std::vector<Figure> recorded;
    std::vector<Check> checked;
};
