#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The stereo image as a cloud of points: mono stands upright, a wider image spreads
// sideways and sound that cancels in mono lies flat.
namespace Goniometer
{
struct Point
{
    float left;
    float right;
};

// The excursion that all but the rarest 0.2 % of the points stay within: the scope's
// full scale, so a few peaks of a kick drum do not shrink the picture to a dot.
float typicalExcursion (const std::vector<Point>& points);

// The scope's disc, its guide lines and axis letters, and the points on it, with
// fullScale at the rim.
void draw (juce::Graphics& g, juce::Rectangle<float> area, const std::vector<Point>& points, float fullScale);
} // namespace Goniometer
