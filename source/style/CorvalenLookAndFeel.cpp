#include "CorvalenLookAndFeel.h"

#include "EmbeddedAssets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// Holds the colour as a plain ARGB integer so the table can be constexpr; the constructor turns it
// into a juce::Colour.
struct StoredColour
{
    int colourId;
    juce::uint32 argb;
};

// Value boxes and captions are white text on nothing: the artwork shows through.
// clang-format off
constexpr StoredColour storedColours[] = {
    { juce::Slider::textBoxTextColourId,       0xFFFFFFFF },
    { juce::Slider::textBoxOutlineColourId,    0x00000000 },
    { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
    { juce::Label::textColourId,               0xFFFFFFFF },
    { juce::TextEditor::textColourId,          0xFFFFFFFF },
    { juce::TextEditor::backgroundColourId,    0xFF1F1F1F },
};
// clang-format on

// The typefaces made from embedded font data, one per font for as long as the
// framework runs in this module. Every window's text then shares the
// framework's glyph and shaping caches, which otherwise fill up again with
// each window's own copy of the same typeface and keep those copies alive.
class EmbeddedTypefaces : public juce::DeletedAtShutdown
{
public:
    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr typefaceFor (const void* data, size_t bytes)
    {
        for (const auto& made : typefaces)
            if (made.data == data && made.bytes == bytes)
                return made.typeface;

        auto typeface = juce::Typeface::createSystemTypefaceFor (data, bytes);

        if (typeface != nullptr)
            typefaces.push_back ({ data, bytes, typeface });

        return typeface;
    }

    JUCE_DECLARE_SINGLETON_INLINE (EmbeddedTypefaces, false)

private:
    struct Made
    {
        const void* data;
        size_t bytes;
        juce::Typeface::Ptr typeface;
    };

    std::vector<Made> typefaces;
};

constexpr const char* macroKnobName = "macro";
// Both names are compared exactly, case included. A label with another name is drawn upright in
// its own bounds, and a knob with another name is drawn from the picture.
constexpr const char* tiltedCaptionName = "cloudAmountCaption";

constexpr float valueFontHeight = 22.0f;

constexpr float tooltipFontHeight = 17.0f;
constexpr float tooltipMaximumWidth = 400.0f;
constexpr int tooltipPaddingX = 14;
constexpr int tooltipPaddingY = 6;

// The top byte is alpha: 0xB2 is 178 of 255, about 70 per cent black.
constexpr juce::uint32 textShadowColour = 0xB2000000;
// In radians; negative turns anticlockwise on screen, here by about 17.8 degrees.
constexpr float tiltedCaptionAngle = -0.31f;
// The pivot is the centre of tiltedCaptionBox: 8 + 100 / 2 = 58 across and 17 + 20 / 2 = 27 down.
// The text therefore turns in place; if the box moves, the pivot has to move with it.
constexpr float tiltedCaptionPivotX = 58.0f;
constexpr float tiltedCaptionPivotY = 27.0f;
// The tilted caption's box, centred in the 116 x 54 bounds the editor gives it.
constexpr int tiltedCaptionBox[] = { 8, 17, 100, 20 };

constexpr juce::uint32 macroPointerColour = 0xF5E7DDC3;
constexpr float macroPointerThickness = 2.6f;
constexpr float macroPointerInnerRadius = 3.0f;
constexpr float macroPointerOuterRadius = 19.0f;

// The knob picture is 512 x 512 with its pointer mark in the direction
// atan2 (35, 37), clockwise from straight up.
constexpr float knobPictureSize = 512.0f;
// The mark sits about 43.4 degrees clockwise from the top, an angle drawRotarySlider subtracts. A
// picture with its mark elsewhere needs new values here.
constexpr float knobPictureMarkX = 35.0f;
constexpr float knobPictureMarkY = 37.0f;
// Drawn into the knob's shorter side less 2 pixels at each end.
constexpr float knobInset = 4.0f;

// Vertical offsets of the eight corners of the pencil-line track, in pixels.
constexpr float wiggleOffsets[] = { -1.5f, 1.8f, -2.5f, 2.0f, 3.5f, -1.5f, 1.0f, -0.5f };
// Taken from the table, so adding or removing an offset keeps the loops and the thumb lookup
// within it. Eight points make seven segments.
constexpr int numTrackPoints = (int) std::size (wiggleOffsets);
constexpr int numTrackSegments = numTrackPoints - 1;

constexpr juce::uint32 trackShadowColour = 0xB2000000;
constexpr juce::uint32 trackLineColour = 0x66FFFFFF;
constexpr juce::uint32 trackFilledColour = 0xE6FFFFFF;
constexpr float trackShadowThickness = 6.0f;
constexpr float trackLineThickness = 2.5f;

// An offset in pixels from the thumb centre, with positive dy pointing down.
struct Corner
{
    float dx;
    float dy;
};

// The pebble thumb: six corners around the thumb centre.
constexpr Corner pebbleCorners[] = { { -8.0f, -10.0f }, { 5.0f, -12.0f }, { 10.0f, -3.0f },
                                     { 7.0f, 11.0f },   { -4.0f, 10.0f }, { -10.0f, 3.0f } };

constexpr juce::uint32 thumbShadowColour = 0x8C000000;
constexpr float thumbShadowOffset = 2.0f;
constexpr juce::uint32 thumbBodyColour = 0xFFF2E8D2;
constexpr float thumbOutlineThickness = 1.2f;
constexpr juce::uint32 thumbMarkColour = 0xCC000000;
constexpr float thumbMarkThickness = 1.5f;
} // namespace

CorvalenLookAndFeel::CorvalenLookAndFeel()
    : CorvalenLookAndFeel (BinaryData::TurquoiseBacking_png, BinaryData::TurquoiseBacking_pngSize,
                           BinaryData::VandryScribble_ttf, (size_t) BinaryData::VandryScribble_ttfSize)
{
}

CorvalenLookAndFeel::CorvalenLookAndFeel (const void* knobPictureData, int knobPictureBytes, const void* typefaceData,
                                          size_t typefaceBytes)
    : knobImage (juce::ImageCache::getFromMemory (knobPictureData, knobPictureBytes))
    , scribbleTypeface (EmbeddedTypefaces::getInstance()->typefaceFor (typefaceData, typefaceBytes))
{
    for (const auto& stored : storedColours)
        setColour (stored.colourId, juce::Colour (stored.argb));
}

CorvalenLookAndFeel::~CorvalenLookAndFeel() = default;

juce::Font CorvalenLookAndFeel::getScribbleFont (float height) const
{
    // FontOptions reads the name and style of the typeface it is given, and
    // creating a typeface from memory can fail on some systems, so a missing
    // typeface must never reach it.
    auto font =
        scribbleTypeface != nullptr
            ? juce::Font (juce::FontOptions (scribbleTypeface))
            : juce::Font (juce::FontOptions (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::plain));
    // The typeface branch above does not pass on the requested height, so it has to be set here.
    font.setHeight (height);
    return font;
}

// Ignores the font asked for, so text resolved through this look gets the handwriting face
// whatever font name it carries. The result is null if the typeface did not load.
juce::Typeface::Ptr CorvalenLookAndFeel::getTypefaceForFont (const juce::Font&)
{
    return scribbleTypeface;
}

void CorvalenLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The open text editor is the whole label while the user types.
    if (label.isBeingEdited())
        return;

    // Undoes the caption's rotation on return, so it cannot leak into later drawing with the same
    // context.
    juce::Graphics::ScopedSaveState savedState (g);

    auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());

    if (label.getName() == tiltedCaptionName)
    {
        g.addTransform (juce::AffineTransform::rotation (tiltedCaptionAngle, tiltedCaptionPivotX, tiltedCaptionPivotY));
        textArea = { tiltedCaptionBox[0], tiltedCaptionBox[1], tiltedCaptionBox[2], tiltedCaptionBox[3] };
    }

    // Only the height of the label's own font is used; its typeface and style are replaced.
    g.setFont (getScribbleFont (label.getFont().getHeight()));

    const auto text = label.getText();
    const auto justification = label.getJustificationType();
    constexpr int maximumLines = 1;
    constexpr float minimumHorizontalScale = 0.75f;

    // The shadow goes first so that the white text covers it. Its one-pixel shift is applied
    // inside the rotation, so on the tilted caption it follows the slanted axes. Text too wide for
    // its one line is squeezed to no less than 75 per cent of its width before being shortened.
    g.setColour (juce::Colour (textShadowColour));
    g.drawFittedText (text, textArea.translated (1, 1), justification, maximumLines, minimumHorizontalScale);

    g.setColour (juce::Colours::white);
    g.drawFittedText (text, textArea, justification, maximumLines, minimumHorizontalScale);
}

void CorvalenLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    const auto left = (float) x;
    const auto centreY = (float) y + (float) height * 0.5f;

    // The corners are spread evenly over the width: a 140 pixel track puts one every 20 pixels.
    // Only their heights are irregular, which lets the thumb's height be found by simple
    // interpolation further down.
    juce::Path track;
    track.startNewSubPath (left, centreY + wiggleOffsets[0]);

    for (int i = 1; i < numTrackPoints; ++i)
        track.lineTo (left + (float) i * (float) width / (float) numTrackSegments, centreY + wiggleOffsets[i]);

    const juce::PathStrokeType pencilShadow (trackShadowThickness, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::butt);
    const juce::PathStrokeType pencilLine (trackLineThickness, juce::PathStrokeType::curved,
                                           juce::PathStrokeType::butt);

    g.setColour (juce::Colour (trackShadowColour));
    g.strokePath (track, pencilShadow);

    g.setColour (juce::Colour (trackLineColour));
    g.strokePath (track, pencilLine);

    // The line is drawn again, brighter, up to the slider position.
    {
        // The clip starts 4 pixels left of the track and is 4 pixels wider than the filled length,
        // so it ends at the slider position: with x = 10 and sliderPos = 60 it runs from 6 to 60.
        // The maximum with 0 prevents a negative width. The clip must end with this block, or it
        // would cut off the right half of the thumb.
        juce::Graphics::ScopedSaveState savedState (g);
        g.reduceClipRegion (x - 4, y - 6, std::max (0, (int) (sliderPos - left) + 4), height + 12);
        g.setColour (juce::Colour (trackFilledColour));
        g.strokePath (track, pencilLine);
    }

    // The thumb rides on the track polyline at the slider's x position.
    const auto thumbX = juce::jlimit (left, left + (float) width, sliderPos);
    // The divisor is at least 1, so a track of zero width does not divide by zero.
    const auto t = juce::jlimit (0.0f, 1.0f, (thumbX - left) / (float) std::max (width, 1));
    const auto u = (float) numTrackSegments * t;
    // Halfway along, u is 3.5, giving segment 3 and f = 0.5, so the thumb sits (2.0 + 3.5) / 2 =
    // 2.75 pixels below the centre. At the right end u is 7; the limit keeps segment at 6 with f =
    // 1, which reads the last offset instead of one past the table.
    const auto segment = std::min ((int) u, numTrackSegments - 1);
    const auto f = u - (float) segment;
    const auto thumbY = centreY + (1.0f - f) * wiggleOffsets[segment] + f * wiggleOffsets[segment + 1];

    juce::Path pebble;
    pebble.startNewSubPath (thumbX + pebbleCorners[0].dx, thumbY + pebbleCorners[0].dy);

    for (size_t i = 1; i < std::size (pebbleCorners); ++i)
        pebble.lineTo (thumbX + pebbleCorners[i].dx, thumbY + pebbleCorners[i].dy);

    pebble.closeSubPath();

    // Painted from back to front: shadow, body, outline, then the slightly slanted mark. Another
    // order would hide the finer strokes.
    g.setColour (juce::Colour (thumbShadowColour));
    g.fillPath (pebble, juce::AffineTransform::translation (thumbShadowOffset, thumbShadowOffset));

    g.setColour (juce::Colour (thumbBodyColour));
    g.fillPath (pebble);

    g.setColour (juce::Colours::white);
    g.strokePath (pebble, juce::PathStrokeType (thumbOutlineThickness));

    g.setColour (juce::Colour (thumbMarkColour));
    g.drawLine (thumbX - 1.0f, thumbY - 7.0f, thumbX + 1.0f, thumbY + 7.0f, thumbMarkThickness);
}

void CorvalenLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                            juce::Slider& slider)
{
    // Clockwise from straight up, in radians, as the slider's start and end angles are.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;

    // The macro knob itself is part of the painted artwork; only its pointer is live.
    if (slider.getName() == macroKnobName)
    {
        // With the angle measured from the top and y growing downwards, sine gives the x step and
        // minus cosine the y step. At angle 0 the pointer runs from 3 to 19 pixels straight above
        // the centre, a length that does not follow the knob's size.
        const auto sine = std::sin (angle);
        const auto cosine = std::cos (angle);

        g.setColour (juce::Colour (macroPointerColour));
        g.drawLine (centreX + macroPointerInnerRadius * sine, centreY - macroPointerInnerRadius * cosine,
                    centreX + macroPointerOuterRadius * sine, centreY - macroPointerOuterRadius * cosine,
                    macroPointerThickness);
        return;
    }

    // A 68 pixel knob gives (68 - 4) / 512 = 0.125. Using the shorter side keeps the picture
    // square and inside the bounds.
    const auto scale = ((float) std::min (width, height) - knobInset) / knobPictureSize;
    const auto halfPicture = knobPictureSize * 0.5f;
    // Takes off the angle already painted into the picture, so that the mark, not the picture's
    // top edge, ends up pointing at `angle`.
    const auto turn = angle - std::atan2 (knobPictureMarkX, knobPictureMarkY);

    // The order matters: the picture's centre goes to the origin first, so that turning and
    // scaling happen about it, and only then is it moved to the knob's centre. Turning first would
    // swing the picture around its corner.
    const auto transform = juce::AffineTransform::translation (-halfPicture, -halfPicture)
                               .rotated (turn)
                               .scaled (scale)
                               .translated (centreX, centreY);

    if (knobImage.isValid())
        g.drawImageTransformed (knobImage, transform, false);
}

juce::Label* CorvalenLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds the label and the slider takes ownership of it; this method only
    // restyles it.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (getScribbleFont (valueFontHeight));

    // Typing a value should not switch the box to another lettering.
    label->onEditorShow = [this, label]
    {
        // The text editor exists only while a value is being typed, so its font has to be set each
        // time it opens. The callback captures this look, which must therefore outlive the label.
        if (auto* editor = label->getCurrentTextEditor())
            editor->setFont (getScribbleFont (valueFontHeight));
    };

    label->setColour (juce::Label::textColourId, juce::Colours::white);
    return label;
}

juce::TextLayout CorvalenLookAndFeel::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    juce::AttributedString lines;
    lines.setJustification (juce::Justification::centred);
    lines.append (text, getScribbleFont (tooltipFontHeight), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (lines, tooltipMaximumWidth);
    return layout;
}

juce::Rectangle<int> CorvalenLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                            juce::Rectangle<int> parentArea)
{
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    const auto width = (int) std::ceil (layout.getWidth()) + tooltipPaddingX;
    const auto height = (int) std::ceil (layout.getHeight()) + tooltipPaddingY;

    // Beside the pointer, on the side of the window with more room.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (width + 12) : screenPos.x + 24;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (height + 6) : screenPos.y + 6;
    return juce::Rectangle<int> (x, y, width, height).constrainedWithin (parentArea);
}

void CorvalenLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The tooltip window is opaque, so its box is square: rounded corners would
    // leave pixels nothing paints, which show whatever the window held before.
    const juce::Rectangle<int> box (width, height);
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (box, 1);

    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId)).draw (g, box.toFloat());
}
