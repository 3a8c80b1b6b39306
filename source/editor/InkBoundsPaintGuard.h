#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Lets a component skip the passes that cannot change a pixel of it: it finds,
// once per look, where the component actually puts ink, and paints it only
// when the area being repainted reaches that ink. A neighbour's repaint that
// merely grazes the component's bounds then costs nothing, and since every
// pass that can touch an inked pixel still paints in full, the window's
// pixels are exactly those of an unguarded paint.
//
// The ink is measured again when the component asks to be repainted, when the
// display scale changes and after releaseResources.
class InkBoundsPaintGuard : public juce::CachedComponentImage
{
public:
    explicit InkBoundsPaintGuard (juce::Component& owner);
    ~InkBoundsPaintGuard() override;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // Where the component inks, in its own coordinates, one pixel wider each
    // side than measured; empty before the first paint or after invalidation.
    juce::Rectangle<int> getInkBounds() const noexcept { return inkBounds; }

private:
    void measureInk (float scale);

    juce::Component& owner;
    juce::Rectangle<int> inkBounds;
    float measuredScale = 0.0f;
    bool measured = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InkBoundsPaintGuard)
};
