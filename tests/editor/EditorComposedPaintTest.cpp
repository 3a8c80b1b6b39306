#include "EditorTestSupport.h"
#include "editor/InkBoundsPaintGuard.h"

#include <functional>
#include <iostream>

// The window normally paints from a copy of its still layers, and its tilted
// caption only where a repaint reaches its letters. Drawn layer by layer, it shows what those copies must
// reproduce; these tests hold the two together at the display scales a host
// asks for, both for a full paint and for the small repaints of each tick.

namespace
{
using PaintMode = CorvalenAudioProcessorEditor::PaintMode;

constexpr float scales[] = { 1.0f, 1.5f, 2.0f };
const juce::Rectangle<int> macroKnobBounds { 194, 355, 74, 74 };
const juce::Rectangle<int> artworkArea { 0, 0, 750, 500 };

// Paints the editor and its children into image, as a window at scale does,
// within area only (in window coordinates).
void paintArea (CorvalenAudioProcessorEditor& editor, juce::Image& image, float scale, juce::Rectangle<int> area)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (area);
    editor.paintEntireComponent (g, true);
}

juce::Image paintWhole (CorvalenAudioProcessorEditor& editor, float scale)
{
    auto image = makeCanvas ((int) std::ceil (750.0f * scale), (int) std::ceil (730.0f * scale));
    paintArea (editor, image, scale, editor.getLocalBounds());
    return image;
}

struct Difference
{
    int pixels = 0;
    int largestStep = 0; // in 1/255 of a channel
    juce::Rectangle<int> bounds;
};

Difference differenceBetween (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y);
            const auto cb = pb.getPixelColour (x, y);
            const auto step =
                std::max ({ std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                            std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha()) });
            if (step == 0)
                continue;

            ++d.pixels;
            d.largestStep = std::max (d.largestStep, step);
            d.bounds = d.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : d.bounds.getUnion (juce::Rectangle<int> (x, y, 1, 1));
        }

    return d;
}

class EditorComposedPaint : public EditorFixture
{
protected:
    struct State
    {
        const char* name;
        std::function<void (EditorComposedPaint&)> apply;
        // What the change asks to be repainted besides the tick's own areas:
        // a moved control, the rainbow button.
        std::vector<juce::Rectangle<int>> alsoRepainted {};
    };

    void playLoudBlock()
    {
        juce::AudioBuffer<float> block (2, 512);
        for (int i = 0; i < block.getNumSamples(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                block.setSample (channel, i, i % 2 == 0 ? 0.9f : -0.9f);

        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
    }

    void showCorrelation (float correlation)
    {
        processor.engine.displayCorrelation = correlation;
        editor->advanceFrameClock();
    }

    std::vector<State> states()
    {
        return {
            { "eye shut, lamps dark, SAFE", [] (EditorComposedPaint&) {} },
            { "eye moving",
              [] (EditorComposedPaint& t)
              {
                  t.setParameter ("corvalen", 70.0f);
                  t.editor->advanceFrameClock();
              },
              { macroKnobBounds } },
            { "eye open",
              [] (EditorComposedPaint& t)
              {
                  t.setParameter ("corvalen", 100.0f);
                  for (int i = 0; i < 60; ++i)
                      t.editor->advanceFrameClock();
              },
              { macroKnobBounds } },
            { "lamps lit",
              [] (EditorComposedPaint& t)
              {
                  t.playLoudBlock();
                  t.editor->advanceFrameClock();
              } },
            { "CHECK", [] (EditorComposedPaint& t) { t.showCorrelation (0.1f); } },
            { "PHASE RISK", [] (EditorComposedPaint& t) { t.showCorrelation (-0.6f); } },
            { "rainbow on", [] (EditorComposedPaint& t) { t.setParameter ("rainbow", 1.0f); }, { artworkArea } },
        };
    }

    static void expectSamePixels (const juce::Image& composed, const juce::Image& layered, float scale,
                                  const juce::String& what)
    {
        const auto d = differenceBetween (composed, layered);
        std::cout << "[ composed vs layered ] " << what << " at " << scale << ": " << d.pixels
                  << " pixels differ, by at most " << d.largestStep << "/255\n";

        EXPECT_EQ (d.pixels, 0) << what << " at " << scale << ": by up to " << d.largestStep << "/255 within "
                                << d.bounds.toString();

        if (d.pixels > 0)
            writeForInspection (composed, "composed-paint", what + " " + juce::String (scale));
    }
};
} // namespace

TEST_F (EditorComposedPaint, WholeWindowMatchesTheLayerByLayerPaint)
{
    for (const auto scale : scales)
        for (const auto& state : states())
        {
            editor.reset();
            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost (parameter->getDefaultValue());
            processor.engine.displayCorrelation = 1.0f;
            editor.reset (dynamic_cast<CorvalenAudioProcessorEditor*> (processor.createEditor()));
            state.apply (*this);

            const auto composed = paintWhole (*editor, scale);
            // The pictures the tests and the manual take: the window's own snapshot.
            const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
            editor->setPaintMode (PaintMode::layerByLayer);
            const auto layered = paintWhole (*editor, scale);
            editor->setPaintMode (PaintMode::composed);

            expectSamePixels (composed, layered, scale, state.name);
            expectSamePixels (snapshot, layered, scale, juce::String ("snapshot, ") + state.name);
        }
}

// The read-out's repaint on every tick grazes the tilted caption's bounds; it
// must miss the caption's letters, or each tick pays for drawing them.
TEST_F (EditorComposedPaint, TheReadoutRepaintMissesTheTiltedCaptionsLetters)
{
    auto* caption = labelWithText ("Rainbow Amount");
    ASSERT_NE (caption, nullptr);
    auto* guard = dynamic_cast<InkBoundsPaintGuard*> (caption->getCachedComponentImage());
    ASSERT_NE (guard, nullptr);
    ASSERT_TRUE (caption->getBounds().intersects (CorvalenAudioProcessorEditor::readoutArea));

    for (const auto scale : scales)
    {
        paintWhole (*editor, scale);
        const auto ink = guard->getInkBounds() + caption->getPosition();
        EXPECT_FALSE (ink.isEmpty()) << scale;
        EXPECT_FALSE (ink.intersects (CorvalenAudioProcessorEditor::readoutArea)) << scale << ": " << ink.toString();
    }
}

// A tick repaints the eye, the lamps and the read-out over what the window
// already shows; the result must be the window as the new state draws it.
TEST_F (EditorComposedPaint, TickRepaintsLeaveTheWindowAsALayeredPaintWould)
{
    for (const auto scale : scales)
    {
        auto window = paintWhole (*editor, scale);

        for (const auto& state : states())
        {
            state.apply (*this);

            for (const auto area :
                 { CorvalenAudioProcessorEditor::eyeRepaintArea, CorvalenAudioProcessorEditor::lampRepaintArea,
                   CorvalenAudioProcessorEditor::readoutArea })
                paintArea (*editor, window, scale, area);

            for (const auto area : state.alsoRepainted)
                paintArea (*editor, window, scale, area);

            editor->setPaintMode (PaintMode::layerByLayer);
            const auto layered = paintWhole (*editor, scale);
            editor->setPaintMode (PaintMode::composed);

            expectSamePixels (window, layered, scale, juce::String ("after ticks to ") + state.name);
        }
    }
}

// After a scale change the copies are rebuilt at the new scale: a window moved
// from a 1x to a 2x display is as sharp as one opened there.
TEST_F (EditorComposedPaint, AScaleChangeRebuildsTheCopies)
{
    const auto first = paintWhole (*editor, 1.0f);
    const auto sharp = paintWhole (*editor, 2.0f);

    editor->setPaintMode (PaintMode::layerByLayer);
    const auto layered = paintWhole (*editor, 2.0f);
    editor->setPaintMode (PaintMode::composed);

    EXPECT_EQ (first.getWidth(), 750);
    expectSamePixels (sharp, layered, 2.0f, "after a change from 1 to 2");
}
