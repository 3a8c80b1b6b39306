#include "editor/InkBoundsPaintGuard.h"
#include "support/ImageInspection.h"

#include <gtest/gtest.h>

namespace
{
// A 100 x 60 component that inks one 4 x 4 square and counts its paints.
class Dot : public juce::Component
{
public:
    Dot()
    {
        setBounds (10, 15, 100, 60);
        setCachedComponentImage (guard = new InkBoundsPaintGuard (*this));
    }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.setColour (juce::Colours::white);
        g.fillRect (juce::Rectangle<int> (at.x, at.y, 4, 4));
    }

    void moveTo (juce::Point<int> p)
    {
        at = p;
        repaint();
    }

    juce::Point<int> at { 20, 30 };
    int paints = 0;
    InkBoundsPaintGuard* guard = nullptr;
};

struct Parent : juce::Component
{
    Parent()
    {
        setSize (200, 100);
        addAndMakeVisible (dot);
    }

    // Paints the parent and the dot within area (parent coordinates).
    juce::Image paintWithin (juce::Rectangle<int> area, float scale)
    {
        auto image = makeCanvas (400, 200, juce::Colours::black);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (area);
        paintEntireComponent (g, true);
        return image;
    }

    Dot dot;
};
} // namespace

TEST (InkBoundsPaintGuard, PaintsOnlyWhenTheRepaintReachesTheInk)
{
    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        Parent parent;
        const auto dotInParent = juce::Rectangle<int> (30, 45, 4, 4);

        parent.paintWithin (parent.getLocalBounds(), scale); // measures the ink
        const auto measured = parent.dot.paints;
        EXPECT_GE (measured, 1);
        EXPECT_TRUE (parent.dot.guard->getInkBounds().contains (juce::Rectangle<int> (20, 30, 4, 4))) << scale;
        EXPECT_LE (parent.dot.guard->getInkBounds().getWidth(), 7) << scale;

        // Inside the component's bounds but away from its ink: skipped, and the
        // pixels are what the paint would have left (nothing).
        parent.paintWithin ({ 60, 20, 40, 40 }, scale);
        EXPECT_EQ (parent.dot.paints, measured) << scale;

        // Grazing the ink by one pixel: painted.
        const auto grazing = parent.paintWithin ({ 33, 40, 20, 20 }, scale);
        EXPECT_EQ (parent.dot.paints, measured + 1) << scale;
        EXPECT_EQ (grazing.getPixelAt ((int) (33.5f * scale), (int) (46.0f * scale)), juce::Colours::white) << scale;

        // Moved ink is measured again: its new place paints, its old place does not.
        parent.dot.moveTo ({ 70, 10 });
        parent.paintWithin ({ 78, 23, 6, 6 }, scale);
        const auto afterMove = parent.dot.paints;
        parent.paintWithin (dotInParent, scale);
        EXPECT_EQ (parent.dot.paints, afterMove) << scale << ": the old place still paints";
        parent.paintWithin ({ 80, 25, 4, 4 }, scale);
        EXPECT_EQ (parent.dot.paints, afterMove + 1) << scale;
    }
}
