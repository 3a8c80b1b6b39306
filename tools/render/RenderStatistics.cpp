/*
 * Reduces audio to running sums of squares and products, so the level ratios can be read after any
 * block without keeping samples.
 */
#include "RenderStatistics.h"

#include <cmath>
#include <limits>

void RenderStatistics::add (const juce::AudioBuffer<float>& buffer, int frames)
{
    const auto* left = buffer.getReadPointer (0);
    // The buffer needs at least two channels.
    const auto* right = buffer.getReadPointer (1);

    for (int i = 0; i < frames; ++i)
    {
        const double l = left[i], r = right[i];
        const auto mid = 0.5 * (l + r), side = 0.5 * (l - r);

        sumLeftSquared += l * l;
        sumRightSquared += r * r;
        sumCross += l * r;
        sumMidSquared += mid * mid;
        sumSideSquared += side * side;
        largestMagnitude = std::max ({ largestMagnitude, std::abs (left[i]), std::abs (right[i]) });
    }

    numFrames += frames;
}

double RenderStatistics::correlation() const noexcept
{
    const auto energy = std::sqrt (sumLeftSquared * sumRightSquared);
    // One silent channel already makes the product zero, so this avoids dividing by it.
    return energy > 0.0 ? sumCross / energy : 0.0;
}

double RenderStatistics::sideToMidDb() const noexcept
{
    // Tested before mid, so complete silence gives -inf.
    if (sumSideSquared <= 0.0)
        return -std::numeric_limits<double>::infinity();

    if (sumMidSquared <= 0.0)
        return std::numeric_limits<double>::infinity();

    // Sums are energies, hence 10, not 20: equal sums give 0 dB.
    return 10.0 * std::log10 (sumSideSquared / sumMidSquared);
}
