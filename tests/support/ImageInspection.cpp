/*
 * Gives tests a software canvas, a PNG dump of a picture and several pixel measures. The measures
 * read through getPixelAt and depend on nothing but the images passed in. The PNG dump is the one
 * function that touches the disk, below SKELLVANE_TEST_OUTPUT_DIR.
 */
#include "ImageInspection.h"

#include <cstdlib>

juce::Image makeCanvas (int width, int height, juce::Colour fill)
{
    juce::Image canvas (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    canvas.clear (canvas.getBounds(), fill);
    return canvas;
}

void writeForInspection (const juce::Image& image, const juce::String& folder, const juce::String& name)
{
    auto directory = juce::File (SKELLVANE_TEST_OUTPUT_DIR);

    if (folder.isNotEmpty())
        directory = directory.getChildFile (folder);

    directory.createDirectory();
    const auto file = directory.getChildFile (name + ".png");
    // FileOutputStream opens an existing file at its end, so an old PNG left in place would keep
    // its bytes in front of the new ones.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

bool sameColour (juce::Colour a, juce::Colour b, int tolerance)
{
    // The 8-bit channels are promoted to int before the subtraction, so 10 - 12 gives -2 and not a
    // wrapped 254.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                ++differing;

    return differing;
}

float luminance (juce::Colour c)
{
    return (float) (c.getRed() + c.getGreen() + c.getBlue()) / (3.0f * 255.0f);
}

Centroid weightedCentroid (const juce::Image& image, const std::function<float (juce::Colour)>& weightOf)
{
    double sum = 0.0, sumX = 0.0, sumY = 0.0;
    int pixels = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto weight = weightOf (image.getPixelAt (x, y));

            if (weight > 0.0f)
            {
                ++pixels;
                sum += weight;
                sumX += weight * (x + 0.5);
                sumY += weight * (y + 0.5);
            }
        }
    }

    // Without this exit sum would be 0 and the position 0 / 0.
    if (pixels == 0)
        return {};

    return { pixels, { (float) (sumX / sum), (float) (sumY / sum) } };
}
