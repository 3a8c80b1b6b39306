/*
 * Runs the plug-in's processor and editor offline to picture the window, then sets crops of such
 * pictures side by side. windowSnapshot feeds two seconds of audio through a fresh processor while
 * the editor exists and returns the image. eyeFigure takes finished images with their captions and
 * cuts the same rectangle out of them.
 */
#include "WindowPictures.h"

#include "DemoClip.h"
#include "Measure.h"
#include "OfflineRenderer.h"
#include "ReportStyle.h"

#include "editor/CorvalenAudioProcessorEditor.h"

using namespace ReportStyle;

juce::Image WindowPictures::windowSnapshot (const juce::AudioBuffer<float>& clip, const juce::String& macroText,
                                            bool rainbow)
{
    OfflineRenderer renderer;
    auto& processor = renderer.getProcessor();
    OfflineRenderer::applySetting (processor, "corvalen", macroText);
    OfflineRenderer::applySetting (processor, "rainbow", rainbow ? "on" : "off");
    processor.setPlayConfigDetails (2, 2, DemoClip::sampleRate, Measure::blockSize);
    processor.prepareToPlay (DemoClip::sampleRate, Measure::blockSize);

    // The window opens the eye at the macro it finds, so it is made after the settings.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<CorvalenAudioProcessorEditor*> (editor.get());

    juce::AudioBuffer<float> block (2, Measure::blockSize);
    juce::MidiBuffer midi;

    // The clip needs two channels and two seconds of samples, as nothing here checks its length. A
    // last block that would pass the two-second mark is left out.
    for (int start = 0; start + Measure::blockSize <= (int) (2.0 * DemoClip::sampleRate); start += Measure::blockSize)
    {
        // processBlock works in place, so the const clip is copied into a scratch block first.
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, clip, channel, start, Measure::blockSize);

        processor.processBlock (block, midi);
    }

    if (window != nullptr)
        window->advanceFrameClock();

    auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    // The editor refers to its processor, so it has to go before the processor is released and the
    // renderer destroyed.
    editor.reset();
    processor.releaseResources();
    return image;
}

juce::Image WindowPictures::eyeFigure (const std::vector<std::pair<juce::String, juce::Image>>& windows)
{
    const juce::Rectangle<int> crop { 62, 116, 300, 230 };
    constexpr int gap = 22, margin = 24, captionHeight = 40;
    // Three windows give 48 + 900 + 44 = 992 pixels: two margins, three crops and the two gaps
    // between them.
    const auto width = margin * 2 + (int) windows.size() * crop.getWidth() + ((int) windows.size() - 1) * gap;
    juce::Image image (juce::Image::RGB, width, crop.getHeight() + captionHeight + margin * 2, true);
    juce::Graphics g (image);
    fillPage (g, image.getBounds());

    auto x = margin;

    for (const auto& [caption, window] : windows)
    {
        const juce::Rectangle<int> frame (x, margin, crop.getWidth(), crop.getHeight());
        // drawImage uses the current opacity, which the page fill and the previous caption's
        // colour may have changed.
        g.setOpacity (1.0f);
        g.drawImage (window, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight(), crop.getX(), crop.getY(),
                     crop.getWidth(), crop.getHeight());
        g.setColour (juce::Colour (panelEdgeColour));
        g.drawRoundedRectangle (frame.toFloat().expanded (1.5f), 4.0f, 2.0f);
        drawText (g, caption, frame.toFloat().translated (0.0f, (float) crop.getHeight() + 6.0f).withHeight (30.0f),
                  24.0f, juce::Justification::centred);
        x += crop.getWidth() + gap;
    }

    return image;
}
