#include "EditorTestSupport.h"

#include <cmath>

// At a host scale of 2 the window draws at twice the pixel density: its
// artwork, letters and ruler are sharper than the 1x window blown up, and its
// controls answer the mouse where they are drawn.
namespace
{
juce::Image paintedAt (CorvalenAudioProcessorEditor& editor, float scale)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
}

struct Detail
{
    float sharpBlocks = 0.0f;   // share of 2 x 2 blocks whose pixels differ by more than 24
    float meanDeparture = 0.0f; // mean channel difference of block averages from the 1x pixel
};

// Compares, over area (in window coordinates), each 1x pixel with the 2 x 2
// block the 2x window draws for it. A 1x window upscaled would have no sharp
// block at all, and a 2x window of another picture would depart far.
Detail detailOver (const juce::Image& at1, const juce::Image& at2, juce::Rectangle<int> area)
{
    int sharp = 0, blocks = 0;
    double departure = 0.0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const juce::Colour block[] = { at2.getPixelAt (2 * x, 2 * y), at2.getPixelAt (2 * x + 1, 2 * y),
                                           at2.getPixelAt (2 * x, 2 * y + 1), at2.getPixelAt (2 * x + 1, 2 * y + 1) };
            int range = 0;
            float mean[3] = {};

            for (const auto& c : block)
            {
                const int channels[] = { c.getRed(), c.getGreen(), c.getBlue() };
                const int first[] = { block[0].getRed(), block[0].getGreen(), block[0].getBlue() };

                for (int k = 0; k < 3; ++k)
                {
                    range = std::max (range, std::abs (channels[k] - first[k]));
                    mean[k] += (float) channels[k] * 0.25f;
                }
            }

            const auto one = at1.getPixelAt (x, y);
            departure += (std::abs (mean[0] - one.getRed()) + std::abs (mean[1] - one.getGreen()) +
                          std::abs (mean[2] - one.getBlue())) /
                         3.0;
            sharp += range > 24 ? 1 : 0;
            ++blocks;
        }

    return { (float) sharp / (float) blocks, (float) (departure / blocks) };
}
} // namespace

class EditorHighDensity : public EditorFixture
{
};

TEST_F (EditorHighDensity, TwoTimesWindowHoldsDetailTheUpscaledOneLacks)
{
    const auto at1 = paintedAt (*editor, 1.0f);
    const auto at2 = paintedAt (*editor, 2.0f);
    ASSERT_EQ (at2.getWidth(), 1500);
    ASSERT_EQ (at2.getHeight(), 1460);
    writeForInspection (at2, {}, "editor-scale-2");

    struct Case
    {
        const char* what;
        juce::Rectangle<int> area;
        float leastSharpShare;
    };

    const Case cases[] = {
        { "artwork", { 0, 0, 750, 500 }, 0.03f },
        { "maker's plate and ruler", { 0, 500, 750, 230 }, 0.03f },
        { "tilted caption", { 636, 347, 116, 54 }, 0.03f },
        { "read-out", CorvalenAudioProcessorEditor::readoutArea, 0.03f },
    };

    for (const auto& c : cases)
    {
        const auto d = detailOver (at1, at2, c.area);
        std::cout << "[ scale 2 ] " << c.what << ": " << d.sharpBlocks * 100.0f << " % sharp blocks, blocks depart "
                  << d.meanDeparture << " from the 1x pixels\n";
        EXPECT_GT (d.sharpBlocks, c.leastSharpShare) << c.what;
        EXPECT_LT (d.meanDeparture, 8.0f) << c.what << " is another picture, not a sharper one";
    }
}

// The ruler's ticks are faint pencil strokes: the column profile of the band
// they hang in, from the 2x window averaged down, must line up with the 1x
// profile with no shift, and not at a neighbouring column.
TEST_F (EditorHighDensity, RulerLandsUnderTheSameTravelAtTwiceTheScale)
{
    const juce::Rectangle<int> rulerBand { 150, 684, 500, 10 };
    const auto at1 = paintedAt (*editor, 1.0f);
    const auto at2 = paintedAt (*editor, 2.0f);

    const auto profileOf = [&] (int x, int shift)
    {
        float one = 0.0f, two = 0.0f;

        for (int y = rulerBand.getY(); y < rulerBand.getBottom(); ++y)
        {
            one += luminance (at1.getPixelAt (x, y));

            for (int k = 0; k < 4; ++k)
                two += 0.25f * luminance (at2.getPixelAt (2 * (x + shift) + k % 2, 2 * y + k / 2));
        }

        return std::abs (one - two);
    };

    float departureAt[7] = {};

    for (int shift = -3; shift <= 3; ++shift)
        for (int x = rulerBand.getX(); x < rulerBand.getRight(); ++x)
            departureAt[shift + 3] += profileOf (x, shift);

    const auto best = std::min_element (std::begin (departureAt), std::end (departureAt)) - std::begin (departureAt);
    EXPECT_EQ (best - 3, 0) << "the 2x ruler lies " << best - 3 << " columns off";
    EXPECT_LT (departureAt[3] * 2.0f, std::min (departureAt[2], departureAt[4]))
        << "a neighbouring column matches almost as well: the band has no features to place";
}

TEST_F (EditorHighDensity, ControlsAnswerWhereTheyAreDrawnAtTwiceTheScale)
{
    juce::Component host;
    host.setSize (1500, 1460);
    host.setVisible (true);
    host.addAndMakeVisible (*editor);
    editor->setScaleFactor (2.0f);
    ASSERT_EQ (editor->getBoundsInParent(), juce::Rectangle<int> (0, 0, 1500, 1460));

    int controls = 0;

    for (auto* child : editor->getChildren())
    {
        if (dynamic_cast<juce::Slider*> (child) == nullptr)
            continue;

        const auto centre = child->getBounds().getCentre();
        const auto* hit = host.getComponentAt (centre * 2);

        while (hit != nullptr && hit->getParentComponent() != editor.get())
            hit = hit->getParentComponent();

        EXPECT_EQ (hit, child) << child->getName() << " at " << centre.toString();
        ++controls;
    }

    EXPECT_EQ (controls, 8) << "the macro knob, six knobs and the mono-below slider";
    host.removeChildComponent (editor.get());
}
