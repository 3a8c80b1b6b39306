#pragma once

#include "CrossPlatformCase.h"
#include "DesktopScreen.h"
#include "ProcessorTime.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <iostream>
#include <vector>

// The editor pictures both builds take of the same states, through the same
// pointer input on the same screen positions: the Linux build's are the
// reference the Windows build's must match.
namespace EditorPictures
{
// Editor coordinates: the middle of the WIDTH knob and a point on the MONO BELOW ruler.
inline const juce::Point<int> widthKnobCentre { 90, 595 };
inline const juce::Point<int> monoBelowRulerPoint { 400, 675 };
inline const juce::Point<int> awayFromTheEditor { 1000, 900 }; // on the screen

// What the drag and the click leave: 100 of the knob's 250 pixels take 40 % off
// WIDTH, and the click lands where the ruler reads 111 Hz.
inline const char* const widthAfterTheDrag = "60.00";
inline const char* const monoBelowAfterTheClick = "111.0 Hz";
constexpr int dragPixels = 100; // downwards: WIDTH starts at the top of its range
constexpr int dragSteps = 10;

enum class Interaction
{
    none,
    dragWidthThenClickMonoBelow,
    hoverOverWidthKnob,
};

struct Case
{
    const char* name;
    std::vector<CrossPlatformCase::Setting> settings;
    Interaction interaction;
};

inline const std::vector<Case> cases = {
    { "default", {}, Interaction::none },
    { "shared-case",
      { std::begin (CrossPlatformCase::processingSettings), std::end (CrossPlatformCase::processingSettings) },
      Interaction::none },
    { "rainbow-on", { { "RAINBOW BLOOM", 1.0f, "On" } }, Interaction::none },
    { "after-drag-and-click", {}, Interaction::dragWidthThenClickMonoBelow },
    { "tooltip", {}, Interaction::hoverOverWidthKnob },
};

inline juce::String pictureName (const char* platform, const Case& c)
{
    return juce::String (platform) + "-editor-" + c.name + ".png";
}

inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline void interact (DesktopScreen& screen, Interaction interaction, juce::Point<int> editorOrigin)
{
    const auto moveTo = [&] (juce::Point<int> p, int settleMs)
    {
        screen.movePointerTo (editorOrigin + p);
        pump (settleMs);
    };

    switch (interaction)
    {
        case Interaction::none:
            break;

        case Interaction::dragWidthThenClickMonoBelow:
            moveTo (widthKnobCentre, 60);
            screen.pressButton();
            pump (60);

            for (int step = 1; step <= dragSteps; ++step)
                moveTo (widthKnobCentre + juce::Point<int> (0, dragPixels * step / dragSteps), 30);

            screen.releaseButton();
            pump (60);
            moveTo (monoBelowRulerPoint, 60);
            screen.pressButton();
            pump (60);
            screen.releaseButton();
            pump (60);
            break;

        case Interaction::hoverOverWidthKnob:
            moveTo (widthKnobCentre, 60);
            moveTo (widthKnobCentre + juce::Point<int> (1, 0), 1500); // past the 700 ms tooltip delay
            return;
    }

    // A pointer resting on a control would raise its tooltip into the picture.
    screen.movePointerTo (awayFromTheEditor);
    pump (100);
}

// Opens the editor of a fresh instance at the screen's top-left corner, sets
// the case's state, performs its input and returns what reached the screen.
// A machine slower than usual may need longer to show it: while isFinal says
// no, the picture is taken again, up to a second and a half later.
inline juce::Image take (juce::AudioPluginInstance& plugin, const Case& c, DesktopScreen& screen,
                         const std::function<bool (const juce::Image&)>& isFinal = {})
{
    for (const auto& setting : c.settings)
        if (auto* parameter = CrossPlatformCase::parameterNamed (plugin, setting.name))
            parameter->setValueNotifyingHost (setting.normalisedValue);

    screen.movePointerTo (awayFromTheEditor);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
        return {};

    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (1000); // mapped, painted, and the eye's animation settled

    // What the open editor costs, idle but for its frame clock and the input.
    const auto processorBefore = processorSecondsUsed();
    const auto wallBefore = juce::Time::getMillisecondCounterHiRes();

    interact (screen, c.interaction, editor->getScreenPosition());

    if (c.interaction != Interaction::hoverOverWidthKnob)
        pump (c.interaction == Interaction::none ? 2000 : 600);

    const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallBefore) * 0.001;
    std::cout << "editor '" << c.name
              << "': " << juce::String (100.0 * (processorSecondsUsed() - processorBefore) / wallSeconds, 1)
              << " % of one processor over " << juce::String (wallSeconds, 2) << " s" << std::endl;

    auto picture = screen.capture (editor->getScreenBounds());

    for (int retry = 0; retry < 5 && isFinal != nullptr && ! isFinal (picture); ++retry)
    {
        pump (300);
        picture = screen.capture (editor->getScreenBounds());
    }

    screen.movePointerTo (awayFromTheEditor);
    editor->removeFromDesktop();
    editor.reset();
    pump (100);
    return picture;
}

// The texts the input should have left, or "" if it left them.
inline juce::String inputMismatches (juce::AudioProcessor& plugin)
{
    const CrossPlatformCase::Setting expected[] = {
        { "WIDTH", 0.0f, widthAfterTheDrag },
        { "MONO BELOW", 0.0f, monoBelowAfterTheClick },
    };
    return CrossPlatformCase::mismatches (plugin, expected);
}

struct Difference
{
    int largest = 0;         // in 1/255 steps, over the three colour channels
    int pixelsDiffering = 0; // by any amount
    int pixelsOverTolerance = 0;
    juce::Image picture; // each channel's difference, times 16
};

inline Difference compare (const juce::Image& a, const juce::Image& b, int tolerance)
{
    Difference result;

    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
    {
        result.largest = 255;
        result.pixelsOverTolerance = std::max (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());
        return result;
    }

    result.picture = juce::Image (juce::Image::RGB, a.getWidth(), a.getHeight(), true);
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData out (result.picture, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);
            const int dr = std::abs (ca.getRed() - cb.getRed());
            const int dg = std::abs (ca.getGreen() - cb.getGreen());
            const int db = std::abs (ca.getBlue() - cb.getBlue());
            const int largest = std::max ({ dr, dg, db });

            result.largest = std::max (result.largest, largest);
            result.pixelsDiffering += largest > 0 ? 1 : 0;
            result.pixelsOverTolerance += largest > tolerance ? 1 : 0;

            const auto amplified = [] (int d) { return (juce::uint8) std::min (255, d * 16); };
            out.setPixelColour (x, y, juce::Colour (amplified (dr), amplified (dg), amplified (db)));
        }

    return result;
}

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::PNGImageFormat png;
    return image.isValid() && stream != nullptr && png.writeImageToStream (image, *stream);
}

inline juce::Image readPng (const juce::File& file)
{
    return juce::ImageFileFormat::loadFrom (file);
}
} // namespace EditorPictures
