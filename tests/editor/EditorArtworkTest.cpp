#include "EditorTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The painted artwork under the controls lines up with what the controls do:
// probed in the window as the editor draws it.
namespace
{
constexpr float artworkScale = 0.48828125f;

float brightness (juce::Colour c)
{
    return (float) std::max ({ c.getRed(), c.getGreen(), c.getBlue() });
}

// The eye in artwork space: the straight line the editor opens it from, the
// shut lid line it strokes, and the lower lid's outline.
float baselineAt (float x)
{
    return 452.0f - (x - 202.0f) * 42.0f / 449.0f;
}

float shutLidLineAt (float x)
{
    // The quadratic from (202, 452) over (430, 480) to (651, 410), solved for x.
    float lo = 0.0f, hi = 1.0f;

    for (int i = 0; i < 40; ++i)
    {
        const auto t = 0.5f * (lo + hi);
        const auto xt = (1 - t) * (1 - t) * 202.0f + 2 * (1 - t) * t * 430.0f + t * t * 651.0f;
        (xt < x ? lo : hi) = t;
    }

    const auto t = 0.5f * (lo + hi);
    return (1 - t) * (1 - t) * 452.0f + 2 * (1 - t) * t * 480.0f + t * t * 410.0f;
}

float lowerLidAt (float x)
{
    constexpr juce::Point<float> lowerLid[] = { { 202, 452 }, { 221, 463 }, { 251, 474 }, { 285, 492 }, { 320, 507 },
                                                { 358, 517 }, { 398, 528 }, { 438, 530 }, { 475, 521 }, { 512, 512 },
                                                { 548, 492 }, { 579, 470 }, { 610, 448 }, { 631, 425 }, { 651, 410 } };

    for (size_t i = 1; i < std::size (lowerLid); ++i)
        if (x <= lowerLid[i].x)
            return juce::jmap (x, lowerLid[i - 1].x, lowerLid[i].x, lowerLid[i - 1].y, lowerLid[i].y);

    return lowerLid[std::size (lowerLid) - 1].y;
}

class EditorArtwork : public EditorFixture
{
protected:
    void openWithMacro (float macro)
    {
        editor.reset();
        setParameter ("corvalen", macro);
        editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditor()));
    }
};
} // namespace

TEST_F (EditorArtwork, MonoBelowRulerSpansTheThumbsTravel)
{
    // Where the framework puts the thumb centre at both ends of the range.
    auto& slider = monoBelowSlider();
    const auto travelStart = (float) slider.getX() + slider.getPositionOfValue (slider.getMinimum());
    const auto travelEnd = (float) slider.getX() + slider.getPositionOfValue (slider.getMaximum());
    ASSERT_LT (travelStart, travelEnd);

    // The ruler's ticks hang below the track, clear of the thumb at any position.
    const auto image = snapshot();
    writeForInspection (image, {}, "editor-mono-below-ruler");
    std::vector<float> columnBrightness;

    for (int x = 0; x < 750; ++x)
    {
        float brightest = 0.0f;

        for (int y = 688; y <= 691; ++y)
            brightest = std::max (brightest, brightness (image.getPixelAt (x, y)));

        columnBrightness.push_back (brightest);
    }

    // A tick is a run of columns much brighter than the plate two to five
    // columns either side of it; each is placed at its brightness-weighted centre.
    std::vector<float> ticks;

    for (int x = 150; x < 640;)
    {
        const auto ground = std::max ({ columnBrightness[(size_t) x - 5], columnBrightness[(size_t) x - 4],
                                        columnBrightness[(size_t) x + 4], columnBrightness[(size_t) x + 5] });

        if (columnBrightness[(size_t) x] < ground + 30.0f)
        {
            ++x;
            continue;
        }

        double sum = 0.0, weighted = 0.0;
        int end = x;

        for (; end < x + 4 && columnBrightness[(size_t) end] >= ground + 15.0f; ++end)
        {
            sum += columnBrightness[(size_t) end] - ground;
            weighted += (columnBrightness[(size_t) end] - ground) * (end + 0.5);
        }

        ticks.push_back ((float) (weighted / sum));
        x = end + 2;
    }

    ASSERT_GE (ticks.size(), 2u);
    EXPECT_EQ (ticks.size(), 9u);
    EXPECT_NEAR (ticks.front(), travelStart, 1.5f) << "first tick, where the thumb stands at ORIGINAL";
    EXPECT_NEAR (ticks.back(), travelEnd, 1.5f) << "last tick, where the thumb stands at 500 Hz";
}

TEST_F (EditorArtwork, TheShutLashesNeverShowBelowAPartlyOpenEye)
{
    // Below the opening (and below the shut lid line, which an opening still
    // short of it leaves showing) the lid art is the light lower lid: no dark
    // pencil of a lash cut off by the opening's edge.
    for (const auto macro : { 20.0f, 35.0f, 50.0f, 65.0f, 80.0f })
    {
        SCOPED_TRACE ("BRENMOR " + juce::String (macro));
        openWithMacro (macro);
        const auto openness = macro * 0.01f;
        ASSERT_FLOAT_EQ (editor->getEyeOpenness(), openness);

        const auto image = snapshot();
        writeForInspection (image, {}, "editor-eye-lashes-" + juce::String (juce::roundToInt (macro)));
        int dark = 0, probed = 0;

        for (int y = 200; y < 265; ++y)
        {
            for (int x = 105; x < 310; ++x)
            {
                const auto ax = ((float) x + 0.5f) / artworkScale, ay = ((float) y + 0.5f) / artworkScale;
                const auto baseline = baselineAt (ax);
                const auto openingEdge = baseline + (lowerLidAt (ax) - baseline) * openness;

                if (ay < std::max (openingEdge, shutLidLineAt (ax)) + 5.0f || ay > lowerLidAt (ax) - 7.0f)
                    continue;

                ++probed;

                if (brightness (image.getPixelAt (x, y)) < 100.0f)
                {
                    if (dark < 5)
                        ADD_FAILURE() << "dark lid pixel at " << x << ", " << y;

                    ++dark;
                }
            }
        }

        EXPECT_GT (probed, 300);
        EXPECT_EQ (dark, 0);
    }
}

TEST_F (EditorArtwork, RainbowGlowAndClickAreaStopAtTheCloud)
{
    // The cloud bank hides the rainbow's left foot (window 270..420 x 55..150):
    // with the mode on its white paint stays as it is, and it takes no click.
    const auto off = snapshot();
    setParameter ("rainbow", 1.0f);
    const auto on = snapshot();
    writeForInspection (on, {}, "editor-rainbow-cloud");

    int cloud = 0, glowing = 0, clickable = 0;

    for (int y = 55; y < 150; ++y)
    {
        for (int x = 270; x < 420; ++x)
        {
            const auto paint = off.getPixelAt (x, y);
            const auto isCloud =
                paint.getRed() > 200 && paint.getGreen() > 200 && paint.getBlue() > 200 &&
                brightness (paint) - (float) std::min ({ paint.getRed(), paint.getGreen(), paint.getBlue() }) < 40.0f;

            if (! isCloud)
                continue;

            ++cloud;
            const auto shown = on.getPixelAt (x, y);
            glowing += std::abs (brightness (shown) - brightness (paint)) > 2.0f ? 1 : 0;
            clickable += editor->getComponentAt (x, y) == &rainbowButton() ? 1 : 0;
        }
    }

    EXPECT_GT (cloud, 2000);
    EXPECT_EQ (glowing, 0);
    EXPECT_EQ (clickable, 0);
}

TEST_F (EditorArtwork, EveryKnobValueSitsOnADarkPill)
{
    // The painted art alone: the six value boxes' ground is darker than the
    // art beside them, so the white values read alike on all six knobs.
    for (auto* child : editor->getChildren())
        child->setVisible (false);

    const auto art = snapshot();
    writeForInspection (art, {}, "editor-artwork-only");

    const auto meanBrightness = [&art] (juce::Rectangle<int> area)
    {
        double sum = 0.0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += brightness (art.getPixelAt (x, y));

        return sum / area.getWidth() / area.getHeight();
    };

    for (const auto* id : { "width", "harmonics", "micro_delay", "depth", "glue", "rainbow_amount" })
    {
        SCOPED_TRACE (id);
        auto& slider = sliderNamed (id);
        auto* box = valueBoxOf (slider);
        ASSERT_NE (box, nullptr);
        const auto bounds = box->getBounds() + slider.getPosition();

        const auto inside = meanBrightness (bounds.reduced (12, 6));
        const auto left = meanBrightness (bounds.withWidth (6).translated (-8, 0).reduced (0, 6));
        const auto right = meanBrightness (bounds.withLeft (bounds.getRight() + 2).withWidth (6).reduced (0, 6));
        EXPECT_LT (inside, 0.8 * std::min (left, right))
            << inside << " inside, " << left << " and " << right << " beside";
    }
}

TEST_F (EditorArtwork, MakersNameIsWhiteLetteringClearOfTheBorder)
{
    // "Vandry Plugins", centred under the mono-below ruler, above the plate's
    // inner border line (window y 710).
    const auto image = snapshot();
    const juce::Rectangle<int> nameArea { 300, 693, 150, 16 };
    juce::Rectangle<int> ink;
    int inkPixels = 0;

    for (int y = nameArea.getY() - 8; y < nameArea.getBottom() + 8; ++y)
    {
        for (int x = nameArea.getX(); x < nameArea.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const auto lowest = (float) std::min ({ c.getRed(), c.getGreen(), c.getBlue() });

            if (lowest > 200.0f && brightness (c) - lowest < 25.0f)
            {
                ++inkPixels;
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
            }
        }
    }

    EXPECT_GT (inkPixels, 25);
    EXPECT_TRUE (nameArea.contains (ink)) << ink.toString().toStdString();
    EXPECT_NEAR (ink.getCentreX(), 375, 4);

    // The ground between the letters: dark enough for white text at 4.5 : 1,
    // the lightest hundredth of it included. Letter edges are left out.
    std::vector<float> ground;

    for (int y = ink.getY() - 2; y < ink.getBottom() + 2; ++y)
    {
        for (int x = ink.getX() - 2; x < ink.getRight() + 2; ++x)
        {
            bool nearInk = false;

            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearInk = nearInk || brightness (image.getPixelAt (x + dx, y + dy)) > 140.0f;

            if (! nearInk)
            {
                const auto c = image.getPixelAt (x, y);
                const auto linear = [] (juce::uint8 v)
                {
                    const auto f = v / 255.0f;
                    return f <= 0.04045f ? f / 12.92f : std::pow ((f + 0.055f) / 1.055f, 2.4f);
                };
                ground.push_back (0.2126f * linear (c.getRed()) + 0.7152f * linear (c.getGreen()) +
                                  0.0722f * linear (c.getBlue()));
            }
        }
    }

    ASSERT_GT (ground.size(), 200u);
    std::sort (ground.begin(), ground.end());
    const auto lightest = ground[ground.size() * 99 / 100];
    EXPECT_GE (1.05f / (lightest + 0.05f), 4.5f);
}
