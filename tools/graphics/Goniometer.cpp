/*
 * Draws a stereo signal as a glowing cloud on a round scope. goniometerPoint turns left and right
 * samples by 45 degrees, and both the scale measurement and the picture use it, so they agree on
 * what an excursion is. A caller can take fullScale from typicalExcursion and hand it to draw,
 * which lays down the disc and guides, then the cloud from goniometerImage, then the letters on
 * top.
 */
#include "Goniometer.h"

#include "ReportStyle.h"

#include <algorithm>
#include <cmath>

using namespace ReportStyle;

namespace
{
// Goniometer co-ordinates: mono straight up, the left channel alone up and to the
// left, opposite phase along the horizontal.
juce::Point<float> goniometerPoint (const Goniometer::Point& p)
{
    constexpr float halfRootTwo = 0.70710678f;
    // Equal samples of 1 give (0, 1.41), straight up; left alone gives (-0.71, 0.71); left 1 with
    // right -1 gives (-1.41, 0).
    return { (p.right - p.left) * halfRootTwo, (p.left + p.right) * halfRootTwo };
}

// The points as a glow whose brightness grows with the logarithm of how many fall on
// each pixel, so both the dense centre and the rare excursions show.
juce::Image goniometerImage (const std::vector<Goniometer::Point>& points, int size, float fullScale)
{
    std::vector<float> density ((size_t) (size * size), 0.0f);
    const auto half = (float) size * 0.5f;
    // The factor 0.94 must match the radius in draw, or fullScale would miss the rim. At size 400
    // and fullScale 0.5, one unit is 188 / 0.5 = 376 pixels. The lower bound avoids a division by
    // zero for silence, where typicalExcursion returns 0.
    const auto pixelsPerUnit = half * 0.94f / std::max (fullScale, 1.0e-6f);

    for (const auto& point : points)
    {
        const auto p = goniometerPoint (point);
        // The half pixel is taken off because pixel 0 has its centre at 0.5. Vertical values are
        // subtracted since rows grow downwards.
        const auto px = half + p.x * pixelsPerUnit - 0.5f, py = half - p.y * pixelsPerUnit - 0.5f;
        // Rounding down, unlike a plain cast, keeps the fractions between 0 and 1 left of or above
        // the image too.
        const auto ix = (int) std::floor (px), iy = (int) std::floor (py);
        const auto fx = px - (float) ix, fy = py - (float) iy;

        // Bilinear splat: a point between pixels lights its four neighbours.
        const std::pair<int, float> columns[] = { { ix, 1.0f - fx }, { ix + 1, fx } };
        // At px = 10.25, column 10 gets 0.75 and column 11 gets 0.25. The four weights add up to
        // 1, so a point counts the same wherever it falls inside the image.
        const std::pair<int, float> rows[] = { { iy, 1.0f - fy }, { iy + 1, fy } };

        for (const auto& [column, wx] : columns)
            for (const auto& [row, wy] : rows)
                if (column >= 0 && column < size && row >= 0 && row < size)
                    density[(size_t) (row * size + column)] += wx * wy;
    }

    // A light blur over three pixels turns the dots into a cloud that reads as density.
    const auto blurred = [&]
    {
        std::vector<float> result (density.size(), 0.0f);
        const float weights[] = { 0.25f, 0.5f, 0.25f };

        for (int pass = 0; pass < 2; ++pass)
        {
            // The first pass blurs along the rows, and the second blurs that result along the
            // columns. Together they weigh the centre 0.25, the sides 0.125 and the corners
            // 0.0625.
            const auto& source = pass == 0 ? density : result;
            // A separate target is needed because neighbours still have to be read unblurred while
            // the pass writes.
            std::vector<float> target (density.size(), 0.0f);

            for (int row = 0; row < size; ++row)
                for (int column = 0; column < size; ++column)
                    for (int k = -1; k <= 1; ++k)
                    {
                        // At the border the edge pixel stands in for its missing neighbour, so the
                        // weights still add up to 1.
                        const auto c = pass == 0 ? juce::jlimit (0, size - 1, column + k) : column;
                        const auto r = pass == 0 ? row : juce::jlimit (0, size - 1, row + k);
                        target[(size_t) (row * size + column)] += weights[k + 1] * source[(size_t) (r * size + c)];
                    }

            result = std::move (target);
        }

        return result;
    }();
    density = blurred;

    // The floor of 1 keeps the logarithm below above zero and stops a very sparse cloud from being
    // raised to full brightness.
    const auto densest = std::max (1.0f, *std::max_element (density.begin(), density.end()));
    const auto logDensest = std::log1p (densest);
    const auto dim = juce::Colour (seriesColours[0]).withMultipliedBrightness (0.8f);
    const auto bright = juce::Colour (paleColour);
    juce::Image image (juce::Image::ARGB, size, size, true);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const auto d = density[(size_t) (row * size + column)];

            // Pixels with next to nothing on them stay transparent, so the disc and guide lines
            // show through.
            if (d <= 0.02f)
                continue;

            // With a densest pixel of 100, a density of 10 gives level 0.52 and lift 0.72, which
            // is already opaque. The faintest pixels drawn there start at an alpha of about 0.43.
            const auto level = std::log1p (d) / logDensest;
            const auto lift = std::sqrt (level);
            const auto alpha = std::min (1.0f, 0.35f + 1.2f * lift);
            pixels.setPixelColour (column, row, dim.interpolatedWith (bright, lift).withAlpha (alpha));
        }

    return image;
}
} // namespace

namespace Goniometer
{
float typicalExcursion (const std::vector<Point>& points)
{
    if (points.empty())
        return 0.0f;

    std::vector<float> excursions;
    excursions.reserve (points.size());

    for (const auto& point : points)
    {
        const auto p = goniometerPoint (point);
        // The larger co-ordinate counts, not the distance from the centre: left alone at 1 gives
        // 0.71.
        excursions.push_back (std::max (std::abs (p.x), std::abs (p.y)));
    }

    // For 1000 points the rank is 999 * 998 / 1000 = 997, which leaves two larger values above it.
    // nth_element puts the right value there without sorting the rest.
    const auto rank = excursions.begin() + (std::ptrdiff_t) ((excursions.size() - 1) * 998 / 1000);
    std::nth_element (excursions.begin(), rank, excursions.end());
    return *rank;
}

void draw (juce::Graphics& g, juce::Rectangle<float> area, const std::vector<Point>& points, float fullScale)
{
    const auto size = std::min (area.getWidth(), area.getHeight());
    const auto square = area.withSizeKeepingCentre (size, size);
    const auto centre = square.getCentre();
    const auto radius = size * 0.5f * 0.94f;

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (square);

    g.setColour (juce::Colour (gridColour));
    g.drawEllipse (square.withSizeKeepingCentre (radius * 2.0f, radius * 2.0f), 1.0f);
    // This circle's diameter equals the radius, so it marks half of fullScale.
    g.drawEllipse (square.withSizeKeepingCentre (radius, radius), 1.0f);
    g.drawLine (centre.x - radius, centre.y, centre.x + radius, centre.y, 1.0f);
    g.drawLine (centre.x, centre.y - radius, centre.x, centre.y + radius, 1.0f);

    // The cosine of 45 degrees makes the diagonals end on the rim, where the L and R letters go.
    const auto diagonal = radius * 0.70710678f;
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawLine (centre.x - diagonal, centre.y - diagonal, centre.x + diagonal, centre.y + diagonal, 1.0f);
    g.drawLine (centre.x + diagonal, centre.y - diagonal, centre.x - diagonal, centre.y + diagonal, 1.0f);

    // Images are drawn at the opacity of the current colour.
    g.setOpacity (1.0f);
    g.drawImageAt (goniometerImage (points, (int) size, fullScale), (int) square.getX(), (int) square.getY());

    const auto muted = juce::Colour (mutedTextColour);
    // Each axis letter on a small dark disc, so it stays legible over a dense cloud.
    const auto label = [&] (const char* text, float dx, float dy)
    {
        const auto at = juce::Point<float> (centre.x + dx, centre.y + dy);
        g.setColour (juce::Colour (panelColour).withAlpha (0.8f));
        g.fillEllipse (juce::Rectangle<float> (24.0f, 24.0f).withCentre (at));
        drawText (g, text, juce::Rectangle<float> (24.0f, 24.0f).withCentre (at), 19.0f, juce::Justification::centred,
                  muted);
    };

    label ("M", 0.0f, -radius);
    label ("L", -diagonal, -diagonal);
    label ("R", diagonal, -diagonal);
    label ("S", -radius, 0.0f);
    label ("S", radius, 0.0f);
}
} // namespace Goniometer
