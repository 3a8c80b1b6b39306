/*
 * Draws knobs, the linear slider and labels through CorvalenLookAndFeel into off-screen images and
 * judges the result by its pixels. Helper functions build a look, with the real resources or with
 * substitutes for the knob picture or typeface, and call its drawing methods on a plain canvas.
 * The tests then compare pixels with geometry worked out independently, with a reference drawing,
 * or with an empty canvas. Many of the images are also written to an inspection folder for viewing
 * by eye. The last test lays real controls over the window artwork and joins the tiles into one
 * sheet.
 */
#include "style/CorvalenLookAndFeel.h"
#include "style/EmbeddedAssets.h"
#include "processor/ParameterText.h"
#include "support/ImageInspection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The framework's default rotary range, which the six parameter knobs keep.
constexpr float knobStartAngle = 1.2f * pi;
// Angles run clockwise from twelve o'clock, so the sweep is 1.6 pi, or 288 degrees. Position 0
// gives 1.2 pi (lower left), 0.5 gives 2.0 pi (straight up) and 1 gives 2.8 pi (lower right). The
// values exceed a full turn, which is why measured angles are compared through angleDifference.
constexpr float knobEndAngle = 2.8f * pi;

// Colours are in ARGB order. This one has alpha 0xF5, so the background shines through slightly
// and expected pixels must be blended with it first; the thumb colour below is opaque and can be
// compared directly.
constexpr juce::uint32 macroPointerCream = 0xF5E7DDC3;
constexpr juce::uint32 thumbCream = 0xFFF2E8D2;

// Bytes that are neither a picture nor a font, to see how the look copes
// when its resources fail to load.
constexpr char notAResource[] = "neither a PNG picture nor a TrueType font";

// Hands resource bytes chosen by a test to the base class, so that a failed load or a picture with
// known edges can be tried without touching the embedded assets.
class LookAndFeelFromData : public CorvalenLookAndFeel
{
public:
    LookAndFeelFromData (const void* pictureData, int pictureBytes, const void* typefaceData, size_t typefaceBytes)
        : CorvalenLookAndFeel (pictureData, pictureBytes, typefaceData, typefaceBytes)
    {
    }
};

// Replaces only the picture and keeps the real typeface, so whatever changes in the drawing comes
// from the missing picture alone.
std::unique_ptr<CorvalenLookAndFeel> lookWithoutKnobPicture()
{
    return std::make_unique<LookAndFeelFromData> (notAResource, (int) sizeof (notAResource),
                                                  BinaryData::VandryScribble_ttf,
                                                  (size_t) BinaryData::VandryScribble_ttfSize);
}

// The counterpart of lookWithoutKnobPicture: the knob picture is the real one and only the
// typeface bytes are unusable.
std::unique_ptr<CorvalenLookAndFeel> lookWithoutTypeface()
{
    return std::make_unique<LookAndFeelFromData> (
        BinaryData::TurquoiseBacking_png, BinaryData::TurquoiseBacking_pngSize, notAResource, sizeof (notAResource));
}

// A 512 x 512 opaque red square in place of the knob picture: its edges show
// exactly where the picture lands. Static, because the image cache keys
// pictures by the address of their data.
const juce::MemoryBlock& solidKnobPicturePng()
{
    // Encoded once, on the first call, and kept until the program ends. The address and size
    // handed to the look therefore stay valid after the look is gone, and a later image cache hit
    // on that address still means the same picture.
    static const juce::MemoryBlock png = []
    {
        // The false argument leaves the new pixels uninitialised, so the clear on the next line is
        // what gives the picture its content.
        juce::Image picture (juce::Image::ARGB, 512, 512, false, juce::SoftwareImageType());
        picture.clear (picture.getBounds(), juce::Colours::red);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (picture, out);
        return out.getMemoryBlock();
    }();
    return png;
}

// Binds the block by reference. A local copy would have an address that another block could reuse
// later, and the image cache would then return the wrong picture for it.
std::unique_ptr<CorvalenLookAndFeel> lookWithSolidKnobPicture()
{
    const auto& png = solidKnobPicturePng();
    return std::make_unique<LookAndFeelFromData> (png.getData(), (int) png.getSize(), BinaryData::VandryScribble_ttf,
                                                  (size_t) BinaryData::VandryScribble_ttfSize);
}

// The pictures these tests write, under the test output folder.
constexpr const char* inspectionFolder = "look-and-feel";

// Allows neighbouring channels to differ by 2 levels, enough for rounding in blending. The
// channels are promoted to int before the subtraction, so a negative difference does not wrap
// round.
bool isGrey (juce::Colour c)
{
    return std::abs (c.getRed() - c.getGreen()) <= 2 && std::abs (c.getGreen() - c.getBlue()) <= 2;
}

// Projects p onto the line through a and b, clamps the result to the segment and measures from
// there. For a (0, 0), b (10, 0) and p (13, 4) the projection is 1.3, clamped to 1, so the
// distance is 5, to the end b. The clamped fraction comes back in along, 0 at a and 1 at b. The
// two ends must differ, since the squared length is the divisor.
float distanceToSegment (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b, float& along)
{
    const auto ab = b - a;
    along = juce::jlimit (0.0f, 1.0f, (p - a).getDotProduct (ab) / ab.getDotProduct (ab));
    return p.getDistanceFrom (a + ab * along);
}

// Brings the difference into -pi to pi, so angles that are whole turns apart count as equal. An
// end position of 2.8 pi against a measured 0.8 pi differs by 2 pi and gives 0.
float angleDifference (float a, float b)
{
    return std::remainder (a - b, 2.0f * pi);
}

//==============================================================================
// Rotary knobs

juce::Image drawKnob (CorvalenLookAndFeel& look, const juce::String& name, juce::Rectangle<int> bounds, float position,
                      float startAngle, float endAngle, juce::Image canvas)
{
    juce::Slider slider;
    // The name is the only property set on this slider. The look tells the macro knob from the
    // picture knobs by it, while position and angles arrive as arguments, so the slider's own
    // range and value play no part.
    slider.setName (name);
    juce::Graphics g (canvas);
    look.drawRotarySlider (g, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), position, startAngle,
                           endAngle, slider);
    // An Image is a handle to shared pixel data, so the canvas passed by value is the one just
    // drawn on, and returning it copies no pixels.
    return canvas;
}

//==============================================================================
// The linear slider, drawn over the track area x 10, y 20, 140 x 34: its eight
// corners lie at x = 10, 30, 50, ..., 150 and its centre line at y = 37.

const juce::Rectangle<int> trackArea { 10, 20, 140, 34 };
// The middle of trackArea: 20 + 34 / 2. Expected heights on the track are written as offsets from
// this line, negative upwards.
constexpr float trackCentreY = 37.0f;

// Draws one slider on a 180 x 80 canvas. sliderPos is a pixel x coordinate, not a value. Without
// minAndMaxPos the left and right edges of the area serve as the range ends, which for trackArea
// are 10 and 150.
juce::Image drawLinear (CorvalenLookAndFeel& look, juce::Rectangle<int> area, float sliderPos,
                        juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal,
                        juce::Colour background = juce::Colours::transparentBlack,
                        std::optional<juce::Point<float>> minAndMaxPos = {})
{
    auto canvas = makeCanvas (180, 80, background);
    juce::Slider slider (style, juce::Slider::NoTextBox);
    const auto range = minAndMaxPos.value_or (juce::Point<float> { (float) area.getX(), (float) area.getRight() });
    juce::Graphics g (canvas);
    look.drawLinearSlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), sliderPos, range.x, range.y,
                           style, slider);
    return canvas;
}

// The pebble's cream body is the only opaque cream on the canvas; its centre
// sits a fixed distance from the thumb centre, whatever the shape details.
juce::Point<float> thumbBodyCentre (const juce::Image& canvas)
{
    // Requiring full alpha drops the anti-aliased rim, whose pixels stay partly transparent on the
    // default transparent canvas. Each accepted pixel weighs 1, so the centroid is the plain mean
    // of the body's pixels.
    const auto body = weightedCentroid (
        canvas, [] (juce::Colour c)
        { return c.getAlpha() == 255 && sameColour (c, juce::Colour (thumbCream), 10) ? 1.0f : 0.0f; });
    // With no cream pixel found the result lies far off the canvas, so a missing thumb fails the
    // position checks instead of passing by chance.
    return body.pixels > 0 ? body.position : juce::Point<float> { -1000.0f, -1000.0f };
}

// Measured once on a thumb standing on a track corner (x 70, offset 2.0).
juce::Point<float> thumbBodyOffset (CorvalenLookAndFeel& look)
{
    // Corner x 70 lies 2.0 below the centre line, so the thumb centre is known to be (70, 39) and
    // the measured body centre minus that point is the offset. Tests subtract it from later
    // measurements to get back to the thumb centre, which keeps them independent of the pebble's
    // shape. If the height of this corner changes, every position derived from the offset shifts
    // with it.
    const auto canvas = drawLinear (look, trackArea, 70.0f);
    return thumbBodyCentre (canvas) - juce::Point<float> { 70.0f, trackCentreY + 2.0f };
}

//==============================================================================
// Labels

juce::Image paintLabel (CorvalenLookAndFeel& look, juce::Label& label, juce::Colour background)
{
    auto canvas = makeCanvas (label.getWidth(), label.getHeight(), background);
    // The label uses the look only for the duration of the paint and is detached before returning,
    // because JUCE expects no component to refer to a look when the look is destroyed.
    label.setLookAndFeel (&look);
    {
        // The inner scope ends the Graphics context before the canvas is returned, so nothing is
        // still attached to the image when the caller reads pixels.
        juce::Graphics g (canvas);
        label.paintEntireComponent (g, false);
    }
    label.setLookAndFeel (nullptr);
    return canvas;
}
} // namespace

//==============================================================================
TEST (LookAndFeelFonts, ScribbleFontIsTheEmbeddedTypefaceOrTheDefaultSansSerifAtTheSameHeight)
{
    struct Case
    {
        const char* description;
        // A factory instead of a finished look: each look is built inside the loop, used for one
        // case and destroyed before the next one starts.
        std::function<std::unique_ptr<CorvalenLookAndFeel>()> makeLook;
        juce::String expectedFamily;
    };

    const Case cases[] = {
        { "font-embedded", [] { return std::make_unique<CorvalenLookAndFeel>(); }, "Vandry Scribble" },
        { "font-fallback-sans-serif", lookWithoutTypeface, juce::Font::getDefaultSansSerifFontName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto look = c.makeLook();

        for (const auto height : { 16.0f, 22.0f, 24.0f })
        {
            const auto font = look->getScribbleFont (height);
            EXPECT_EQ (font.getTypefaceName(), c.expectedFamily);
            EXPECT_EQ (font.getHeight(), height);
        }

        // Lettering with the font must work either way.
        juce::Label caption ({}, "SAFE");
        caption.setFont (look->getScribbleFont (24.0f));
        caption.setBounds (0, 0, 90, 30);
        const auto canvas = paintLabel (*look, caption, juce::Colours::black);
        writeForInspection (canvas, inspectionFolder, c.description);

        // The lettering is white, so a brightness above 0.9 selects the bodies of the letters, and
        // the dark shadow cannot count on the black canvas. More than 20 such pixels show that
        // text was really drawn, with the fallback font too.
        const auto text =
            weightedCentroid (canvas, [] (juce::Colour p) { return p.getBrightness() > 0.9f ? 1.0f : 0.0f; });
        EXPECT_GT (text.pixels, 20);
    }
}

TEST (LookAndFeelFonts, EveryFontAskedForGetsTheScribbleTypeface)
{
    CorvalenLookAndFeel look;
    // Keeps the typeface object itself, not just its name. The checks below compare pointers, so a
    // second typeface loaded under the same name would fail them.
    const auto scribble = look.getScribbleFont (10.0f).getTypefacePtr();
    ASSERT_NE (scribble, nullptr);
    EXPECT_EQ (scribble->getName(), "Vandry Scribble");

    // A plain default, two generic families with other styles, and a family no system is expected
    // to have. The lookup must ignore family, style and height alike.
    const juce::FontOptions requests[] = {
        juce::FontOptions (14.0f),
        juce::FontOptions (juce::Font::getDefaultSerifFontName(), 12.0f, juce::Font::bold),
        juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), 30.0f, juce::Font::italic),
        juce::FontOptions ("Some Family Nobody Has", "Condensed Black", 9.0f),
    };

    for (const auto& request : requests)
    {
        SCOPED_TRACE (request.getName() + " " + request.getStyle());
        EXPECT_EQ (look.getTypefaceForFont (juce::Font (request)), scribble);
    }
}

TEST (LookAndFeelTextBox, ValueBoxAndItsTextEditorLetterInScribbleAtHeight22)
{
    struct Case
    {
        const char* description;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition boxPosition;
        int boxWidth;
        int boxHeight;
    };

    const Case cases[] = {
        { "knob value box", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow, 98, 24 },
        { "mono-below value box", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight, 108, 26 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        CorvalenLookAndFeel look;
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        // The look is set before the text box style because the slider asks its current look to
        // create the value box. In that order the box under test comes from this look and not from
        // the default one.
        slider.setLookAndFeel (&look);
        slider.setTextBoxStyle (c.boxPosition, false, c.boxWidth, c.boxHeight);
        slider.setBounds (0, 0, 300, 120);

        juce::Label* valueBox = nullptr;

        // The slider creates its value box as an ordinary child Label and offers no direct access
        // to it, so the box is found by type.
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                valueBox = label;

        ASSERT_NE (valueBox, nullptr);
        EXPECT_EQ (valueBox->getFont().getTypefaceName(), "Vandry Scribble");
        EXPECT_EQ (valueBox->getFont().getHeight(), 22.0f);

        // Another font on the box by the time the user starts typing must not
        // carry over into the editor. (Opening it grabs the keyboard focus, which
        // the framework notes with an assertion message off screen; harmless here.)
        valueBox->setFont (juce::FontOptions (juce::Font::getDefaultSerifFontName(), 9.0f, juce::Font::plain));
        slider.showTextBox();

        const auto* editor = valueBox->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getFont().getTypefaceName(), "Vandry Scribble");
        EXPECT_EQ (editor->getFont().getHeight(), 22.0f);

        // Closes the text editor and discards its contents while the look is still attached; only
        // then is the look released, ahead of its destruction at the end of the loop body.
        slider.hideTextBox (true);
        slider.setLookAndFeel (nullptr);
    }
}

//==============================================================================
namespace
{
// A rotary knob drawn into the given bounds at a position of 0..1.
struct KnobPositionCase
{
    const char* name;
    juce::Rectangle<int> bounds;
    float position;
};
} // namespace

TEST (LookAndFeelRotary, MacroKnobDrawsOnlyItsPointerStroke)
{
    const KnobPositionCase cases[] = {
        { "macro-start", { 33, 23, 74, 74 }, 0.0f },
        { "macro-middle", { 33, 23, 74, 74 }, 0.5f },
        { "macro-end", { 33, 23, 74, 74 }, 1.0f },
        { "macro-wide-bounds", { 10, 15, 120, 60 }, 0.3f },
    };

    const auto background = juce::Colour (0xFF204060);
    // The pointer colour has alpha 245 of 255, so the finished stroke is a blend. Its red becomes
    // about 223 instead of 231 over this background, and comparing with the raw constant would
    // miss by more than the tolerance of 6.
    const auto cream = background.overlaidWith (juce::Colour (macroPointerCream));
    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawKnob (look, "macro", c.bounds, c.position, knobStartAngle, knobEndAngle,
                                      makeCanvas (140, 120, background));
        writeForInspection (canvas, inspectionFolder, c.name);

        // Rebuilds the pointer from the same angle convention: sine for x and negative cosine for
        // y, because y grows downwards. For "macro-middle" the angle is 2 pi, the direction (0,
        // -1) and the centre (70, 60), so the stroke runs from (70, 57) to (70, 41). The lengths 3
        // and 19 are fixed and do not grow with the bounds.
        const auto angle = knobStartAngle + c.position * (knobEndAngle - knobStartAngle);
        const auto centre = c.bounds.toFloat().getCentre();
        const juce::Point<float> direction { std::sin (angle), -std::cos (angle) };
        const auto inner = centre + direction * 3.0f;
        const auto outer = centre + direction * 19.0f;

        int strokeCore = 0, touchedOutside = 0, wrongCore = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
        {
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const auto pixel = canvas.getPixelAt (x, y);
                float along = 0.0f;
                // Measures from the middle of the pixel, hence the added halves. Using the pixel's
                // corner would shift the whole stroke by half a pixel, which matters against
                // limits of 0.5 and 2.3.
                const auto distance = distanceToSegment ({ x + 0.5f, y + 0.5f }, inner, outer, along);

                // Half the 2.6 stroke plus a pixel of anti-aliasing.
                if (distance > 2.3f && pixel != background)
                    ++touchedOutside;

                // Only the middle 60 percent of the stroke, within half a pixel of its axis, is
                // held to the exact colour; its ends and anti-aliased sides are left out. The
                // stroke is 16 pixels long, so this core is about 9.6 long and 1 wide, which gives
                // roughly ten pixels and makes the minimum of more than 6 below reachable at any
                // angle.
                if (distance <= 0.5f && along > 0.2f && along < 0.8f)
                {
                    ++strokeCore;

                    if (! sameColour (pixel, cream, 6))
                        ++wrongCore;
                }
            }
        }

        EXPECT_EQ (touchedOutside, 0);
        EXPECT_GT (strokeCore, 6);
        EXPECT_EQ (wrongCore, 0);
    }
}

TEST (LookAndFeelRotary, KnobPictureMarkPointsAtTheValue)
{
    const KnobPositionCase cases[] = {
        { "knob-start", { 2, 2, 200, 200 }, 0.0f },
        { "knob-middle", { 2, 2, 200, 200 }, 0.5f },
        { "knob-end", { 2, 2, 200, 200 }, 1.0f },
        { "knob-wide-bounds", { 10, 40, 190, 120 }, 0.25f },
    };

    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas =
            drawKnob (look, "width", c.bounds, c.position, knobStartAngle, knobEndAngle, makeCanvas (204, 204));
        writeForInspection (canvas, inspectionFolder, c.name);

        // The mark is the one bright cream spot of the picture.
        const auto mark = weightedCentroid (
            canvas,
            [] (juce::Colour p) {
                return p.getAlpha() > 200 && p.getRed() > 230 && p.getGreen() > 220 && p.getBlue() > 190 ? 1.0f : 0.0f;
            });
        // Stops the test when no mark is found, since an angle computed from an empty centroid
        // would mean nothing.
        ASSERT_GT (mark.pixels, 10);

        const auto fromCentre = mark.position - c.bounds.toFloat().getCentre();
        // Swapping the arguments and negating y gives an angle clockwise from straight up, the
        // convention of the slider. A mark directly to the right of the centre, at (10, 0), yields
        // pi / 2.
        const auto shownAngle = std::atan2 (fromCentre.x, -fromCentre.y);
        const auto valueAngle = knobStartAngle + c.position * (knobEndAngle - knobStartAngle);
        // atan2 returns values between -pi and pi while valueAngle reaches 2.8 pi, so a direct
        // comparison would be off by full turns. The tolerance of 0.05 radians is just under 3
        // degrees.
        EXPECT_NEAR (angleDifference (shownAngle, valueAngle), 0.0f, 0.05f);
    }
}

TEST (LookAndFeelRotary, KnobPictureFillsTheSquareInsetTwoPixelsOnTheShorterSide)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
        juce::Rectangle<float> expectedSquare;
    };

    // The side is the shorter bound less 2 pixels at both ends, and the square is centred in the
    // bounds. For "inset-wide" that is 60 - 4 = 56 around the centre (60, 50), so the square
    // starts at (32, 22). For "inset-tall-odd" it is 41 - 4 = 37 around (25.5, 45), so it starts
    // at (7, 26.5), with its top and bottom edges in the middle of a pixel row.
    const Case cases[] = {
        { "inset-square", { 0, 0, 74, 74 }, { 2.0f, 2.0f, 70.0f, 70.0f } },
        { "inset-wide", { 10, 20, 100, 60 }, { 32.0f, 22.0f, 56.0f, 56.0f } },
        { "inset-tall-odd", { 5, 5, 41, 80 }, { 7.0f, 26.5f, 37.0f, 37.0f } },
    };

    // With the value at the picture's own mark direction the picture is not turned.
    const auto markAngle = std::atan2 (35.0f, 37.0f);
    const auto look = lookWithSolidKnobPicture();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Start and end angle are equal, so the position of 0.5 has no influence and the value
        // angle is markAngle. Any turn of the square would push its corners outside the expected
        // edges.
        const auto canvas = drawKnob (*look, "depth", c.bounds, 0.5f, markAngle, markAngle, makeCanvas (120, 100));
        writeForInspection (canvas, inspectionFolder, c.name);

        // Leaves a band of one pixel on both sides of the edge unchecked, where scaling and
        // anti-aliasing blend red with transparency. Further in the pixels must be solid red,
        // further out they must be untouched.
        const auto inside = c.expectedSquare.reduced (1.0f);
        const auto outside = c.expectedSquare.expanded (1.0f);
        int wrongInside = 0, touchedOutside = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
        {
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const juce::Point<float> centre { x + 0.5f, y + 0.5f };
                const auto pixel = canvas.getPixelAt (x, y);

                if (inside.contains (centre) && ! sameColour (pixel, juce::Colours::red, 3))
                    ++wrongInside;

                if (! outside.contains (centre) && pixel.getAlpha() != 0)
                    ++touchedOutside;
            }
        }

        EXPECT_EQ (wrongInside, 0);
        EXPECT_EQ (touchedOutside, 0);
    }
}

TEST (LookAndFeelRotary, MissingKnobPictureHidesTheKnobsButNotTheMacroPointer)
{
    struct Case
    {
        const char* sliderName;
        bool drawsAnything;
    };

    // The two picture knobs must leave the canvas empty when the picture did not load, while the
    // macro pointer is a drawn stroke and needs no picture.
    const Case cases[] = { { "width", false }, { "rainbow_amount", false }, { "macro", true } };
    const auto look = lookWithoutKnobPicture();
    const auto empty = makeCanvas (120, 120);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sliderName);
        const auto canvas = drawKnob (*look, c.sliderName, { 10, 10, 100, 100 }, 0.4f, knobStartAngle, knobEndAngle,
                                      makeCanvas (120, 120));
        // Compares two truth values, so the check works in both directions: a hidden knob may not
        // change a single pixel, and the macro pointer must change at least one.
        EXPECT_EQ (countDifferingPixels (canvas, empty) > 0, c.drawsAnything);
    }
}

//==============================================================================
TEST (LookAndFeelLinear, ThumbSitsOnTheTrackPolylineAtTheSliderPosition)
{
    // Corners are numbered from 0 at x 10, in steps of 20. Between corners the height is
    // interpolated: corner 2 at x 50 lies 2.5 above the centre line and corner 3 at x 70 lies 2.0
    // below it, so x 55, a quarter of the way, gives -2.5 + 0.25 * 4.5 = -1.375. Positions beyond
    // the track are held at the nearest end corner, so -25 gives the same centre as 10, and 400
    // the same as 150.
    struct Case
    {
        const char* name;
        float sliderPos;
        juce::Point<float> expectedCentre;
    };

    // Expected centres worked out by hand from the track corners.
    const Case cases[] = {
        { "thumb-left-of-track", -25.0f, { 10.0f, trackCentreY - 1.5f } },
        { "thumb-at-track-start", 10.0f, { 10.0f, trackCentreY - 1.5f } },
        { "thumb-halfway-corner-1-2", 40.0f, { 40.0f, trackCentreY - 0.35f } },
        { "thumb-quarter-corner-2-3", 55.0f, { 55.0f, trackCentreY - 1.375f } },
        { "thumb-on-corner-4", 90.0f, { 90.0f, trackCentreY + 3.5f } },
        { "thumb-halfway-corner-4-5", 100.0f, { 100.0f, trackCentreY + 1.0f } },
        { "thumb-at-track-end", 150.0f, { 150.0f, trackCentreY - 0.5f } },
        { "thumb-right-of-track", 400.0f, { 150.0f, trackCentreY - 0.5f } },
    };

    CorvalenLookAndFeel look;
    const auto bodyOffset = thumbBodyOffset (look);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, trackArea, c.sliderPos);
        writeForInspection (canvas, inspectionFolder, c.name);

        const auto centre = thumbBodyCentre (canvas) - bodyOffset;
        EXPECT_NEAR (centre.x, c.expectedCentre.x, 0.3f);
        EXPECT_NEAR (centre.y, c.expectedCentre.y, 0.3f);
    }
}

TEST (LookAndFeelLinear, ThumbIsACreamPebbleWithWhiteOutlineDarkMarkAndShadowDownRight)
{
    struct Case
    {
        const char* name;
        float sliderPos;
        juce::Point<float> centre;
    };

    const Case cases[] = {
        { "pebble-start", 10.0f, { 10.0f, trackCentreY - 1.5f } },
        { "pebble-corner-3", 70.0f, { 70.0f, trackCentreY + 2.0f } },
        { "pebble-end", 150.0f, { 150.0f, trackCentreY - 0.5f } },
    };

    CorvalenLookAndFeel look;
    // Mid-grey lies between the colours looked for: the white outline is brighter and the shadow
    // darker, so both can be told from the untouched canvas.
    const auto background = juce::Colour (0xFF808080);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, trackArea, c.sliderPos, juce::Slider::LinearHorizontal, background);
        writeForInspection (canvas, inspectionFolder, c.name);

        // Counts the pixels whose middle lies in the area and whose colour matches. The scan
        // covers the whole canvas and the area only filters, so an area reaching past the canvas
        // edge is harmless.
        const auto pixelsIn = [&] (juce::Rectangle<float> area, const std::function<bool (juce::Colour)>& matches)
        {
            int count = 0;

            for (int y = 0; y < canvas.getHeight(); ++y)
                for (int x = 0; x < canvas.getWidth(); ++x)
                    if (area.contains (x + 0.5f, y + 0.5f) && matches (canvas.getPixelAt (x, y)))
                        ++count;

            return count;
        };

        // Edges are given relative to the expected thumb centre and moved there, so one set of
        // numbers serves for all three positions.
        const auto around = [&] (float left, float top, float right, float bottom)
        { return juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom) + c.centre; };

        const auto isCream = [] (juce::Colour p) { return sameColour (p, juce::Colour (thumbCream), 10); };
        const auto isWhite = [] (juce::Colour p)
        { return p.getRed() > 245 && p.getGreen() > 245 && p.getBlue() > 245; };
        const auto isShadow = [] (juce::Colour p) { return luminance (p) > 0.1f && luminance (p) < 0.35f; };
        const auto isMark = [] (juce::Colour p) { return luminance (p) < 0.35f; };

        EXPECT_GT (pixelsIn (around (-10, -12, 10, 11), isCream), 200);
        EXPECT_GT (pixelsIn (around (-11, -13, 11, 12), isWhite), 30);
        // A 3 x 3 pixel window at the thumb centre. The mark is thin, so two dark pixels are
        // enough, and in contrast to the shadow test there is no lower limit on how dark they may
        // be.
        EXPECT_GE (pixelsIn (around (-1.5f, -1.5f, 1.5f, 1.5f), isMark), 2);

        // Below the track line the shadow shows under the pebble's lower right
        // edge, and nothing darkens its upper left.
        EXPECT_GT (pixelsIn (around (-12, 6, 14, 15), isShadow), 15);
        // This window starts 8 pixels above the thumb centre and reaches up to 15 above it. A
        // shadow cast in the wrong direction would show here.
        EXPECT_EQ (pixelsIn (around (-14, -15, 12, -8), isShadow), 0);
    }
}

TEST (LookAndFeelLinear, FilledStrokeCoversTheTrackUpToTheSliderPosition)
{
    struct Case
    {
        const char* name;
        float sliderPos;
        int firstUnfilledColumn;
    };

    // firstUnfilledColumn is exclusive. The value 75 means columns 10 to 74 are filled; 0 and 10
    // both mean none, since filling cannot begin before column 10; and 1000 lies beyond the
    // canvas, so the whole track counts as filled.
    const Case cases[] = {
        { "fill-none-left-of-track", -25.0f, 0 },
        { "fill-at-track-start", 10.0f, 10 },
        { "fill-part", 75.0f, 75 },
        { "fill-all-right-of-track", 400.0f, 1000 },
    };

    CorvalenLookAndFeel look;
    const auto background = juce::Colour (0xFF808080);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, trackArea, c.sliderPos, juce::Slider::LinearHorizontal, background);
        writeForInspection (canvas, inspectionFolder, c.name);

        // The thumb stops at the ends of the track even when the position does not, so the columns
        // to skip are found from the clamped position. For 400 the thumb stands at 150.
        const auto thumbX = juce::jlimit ((float) trackArea.getX(), (float) trackArea.getRight(), c.sliderPos);

        // From four pixels left of the track to its last column, away from the
        // thumb and its shadow, a column is filled if its pencil line is near white.
        for (int column = trackArea.getX() - 4; column < trackArea.getRight() - 1; ++column)
        {
            // For the thumb at 75 this skips columns 60 to 89 and leaves 6 to 59 and 90 to 148 to
            // be judged, so both the filled and the unfilled side are still sampled.
            if (std::abs ((float) column + 0.5f - thumbX) < 15.0f)
                continue;

            float brightest = 0.0f;

            // The line wanders above and below the centre, so 11 rows around it are searched and
            // the brightest pixel represents the column.
            for (int row = (int) trackCentreY - 5; row <= (int) trackCentreY + 5; ++row)
                brightest = std::max (brightest, luminance (canvas.getPixelAt (column, row)));

            const auto filled = brightest > 0.8f;
            const auto expectFilled = column >= trackArea.getX() && column < c.firstUnfilledColumn;

            // Reports the column and what was found there, and carries on, so one run shows the
            // full extent of a wrong fill.
            if (filled != expectFilled)
                ADD_FAILURE() << "column " << column << (filled ? " is filled" : " is not filled");
        }
    }
}

TEST (LookAndFeelLinear, EveryStyleAndPositionRangeDrawsTheSameHorizontalTrack)
{
    struct Case
    {
        const char* name;
        juce::Slider::SliderStyle style;
        juce::Point<float> minAndMaxPos;
    };

    const Case cases[] = {
        { "style-vertical", juce::Slider::LinearVertical, { 54.0f, 20.0f } },
        { "style-bar", juce::Slider::LinearBar, { 0.0f, 0.0f } },
        { "style-bar-vertical", juce::Slider::LinearBarVertical, { 30.0f, 31.0f } },
        { "style-two-value", juce::Slider::TwoValueHorizontal, { 40.0f, 120.0f } },
        { "style-three-value-vertical", juce::Slider::ThreeValueVertical, { -50.0f, 500.0f } },
    };

    CorvalenLookAndFeel look;
    // The reference is a plain horizontal slider with range ends 10 and 150. The cases vary style
    // and range ends, including equal, reversed and far-off ones, and must match it pixel for
    // pixel: 75 is read as an x coordinate whatever the style.
    const auto reference = drawLinear (look, trackArea, 75.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas =
            drawLinear (look, trackArea, 75.0f, c.style, juce::Colours::transparentBlack, c.minAndMaxPos);
        writeForInspection (canvas, inspectionFolder, c.name);
        EXPECT_EQ (countDifferingPixels (canvas, reference), 0);
    }
}

TEST (LookAndFeelLinear, ZeroWidthSliderStillDrawsItsThumbOnTheFirstCorner)
{
    // Left and right edge are both 60, so a position expressed as a fraction of the width would
    // divide by zero. The thumb must still land at x 60, whether the slider position is left of
    // it, on it or right of it.
    const juce::Rectangle<int> zeroWidthArea { 60, 20, 0, 34 };

    struct Case
    {
        const char* name;
        float sliderPos;
    };

    const Case cases[] = { { "zero-width-left", -5.0f }, { "zero-width-at-x", 60.0f }, { "zero-width-right", 200.0f } };

    CorvalenLookAndFeel look;
    // The offset is measured on the normal track, where the thumb centre is known, and reused
    // here; the distance from pebble body to thumb centre does not depend on the track's width.
    const auto bodyOffset = thumbBodyOffset (look);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto canvas = drawLinear (look, zeroWidthArea, c.sliderPos);
        writeForInspection (canvas, inspectionFolder, c.name);

        // All eight corners coincide at x 60; the thumb sits on the first one.
        const auto centre = thumbBodyCentre (canvas) - bodyOffset;
        EXPECT_NEAR (centre.x, 60.0f, 0.3f);
        EXPECT_NEAR (centre.y, trackCentreY - 1.5f, 0.3f);
    }
}

//==============================================================================
TEST (LookAndFeelLabel, DarkShadowOnePixelDownRightOfWhiteTextWhateverTheLabelColours)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Label&)> configure;
    };

    const Case cases[] = {
        { "label-default", [] (juce::Label&) {} },
        { "label-coloured",
          [] (juce::Label& label)
          {
              label.setColour (juce::Label::textColourId, juce::Colours::red);
              label.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
              label.setColour (juce::Label::outlineColourId, juce::Colours::green);
          } },
        { "label-disabled", [] (juce::Label& label) { label.setEnabled (false); } },
        { "label-left-with-border",
          [] (juce::Label& label)
          {
              label.setJustificationType (juce::Justification::centredLeft);
              label.setBorderSize ({ 4, 9, 2, 1 });
          } },
    };

    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label ({}, "HARMONICS");
        label.setFont (look.getScribbleFont (24.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setBounds (0, 0, 140, 30);
        // Runs after the common settings, so a case can override them, as "label-left-with-border"
        // does with the justification.
        c.configure (label);

        // On black only the white text shows, on white only the shadow.
        const auto onBlack = paintLabel (look, label, juce::Colours::black);
        const auto onWhite = paintLabel (look, label, juce::Colours::white);
        writeForInspection (onBlack, inspectionFolder, juce::String (c.name) + "-on-black");
        writeForInspection (onWhite, inspectionFolder, juce::String (c.name) + "-on-white");

        int brightText = 0, colouredPixels = 0, shadowMismatches = 0;

        for (int y = 0; y < onBlack.getHeight(); ++y)
        {
            for (int x = 0; x < onBlack.getWidth(); ++x)
            {
                const auto text = onBlack.getPixelAt (x, y);
                const auto visibleShadow = onWhite.getPixelAt (x, y);

                // Counts nearly pure white pixels. This proves that text is present and that
                // neither the red text colour nor the disabled state tints or dims it.
                if (text.getRed() >= 250)
                    ++brightText;

                // White text and black shadow blend to greys only, so a tinted pixel would mean
                // that one of the label's own text, background or outline colours had been used.
                if (! isGrey (text) || ! isGrey (visibleShadow))
                    ++colouredPixels;

                // Where no text covers the pixel, the shadow is the text of the
                // pixel up-left of it at 70 % black.
                if (text.getRed() <= 2)
                {
                    // On black the red channel is the text's coverage, from 0 to 1. The first row
                    // and column have no neighbour up-left, so no shadow can fall there.
                    const auto textUpLeft =
                        (x > 0 && y > 0) ? (float) onBlack.getPixelAt (x - 1, y - 1).getRed() / 255.0f : 0.0f;
                    // White paper darkened by 70 percent of the coverage: full coverage leaves 255
                    // * 0.3 = 76.5, half coverage about 166, and none leaves 255. The tolerance of
                    // 4 levels absorbs rounding in the two separate drawings.
                    const auto expected = 255.0f * (1.0f - 0.7f * textUpLeft);

                    if (std::abs ((float) visibleShadow.getRed() - expected) > 4.0f)
                        ++shadowMismatches;
                }
            }
        }

        EXPECT_GT (brightText, 30);
        EXPECT_EQ (colouredPixels, 0);
        EXPECT_EQ (shadowMismatches, 0);
    }
}

TEST (LookAndFeelLabel, LettersInScribbleAtTheLabelFontHeightWhateverItsFamily)
{
    struct Case
    {
        float height;
        juce::FontOptions otherFamily;
    };

    const Case cases[] = {
        { 16.0f, juce::FontOptions (juce::Font::getDefaultSerifFontName(), 16.0f, juce::Font::bold) },
        { 24.0f, juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), 24.0f, juce::Font::italic) },
        { 32.0f, juce::FontOptions (32.0f) },
    };

    CorvalenLookAndFeel look;
    // Set by the first height and used as the yardstick for the others, so the test needs no fixed
    // figure for the font's proportions. The first comparison is trivially equal.
    std::optional<float> capsPerFontHeight;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("height " + juce::String (c.height));

        const auto draw = [&] (const juce::Font& font)
        {
            juce::Label label ({}, "WIDTH");
            label.setFont (font);
            label.setBounds (0, 0, 200, 60);
            return paintLabel (look, label, juce::Colours::black);
        };

        const auto inScribble = draw (look.getScribbleFont (c.height));
        writeForInspection (inScribble, inspectionFolder,
                            "label-height-" + juce::String (juce::roundToInt (c.height)));
        // A font of another family, bold or italic, but with the same height must give exactly the
        // same picture: from the label's font only the height may be used.
        EXPECT_EQ (countDifferingPixels (draw (juce::Font (c.otherFamily)), inScribble), 0);

        // The capitals' height grows with the font height.
        int top = 1000, bottom = -1;

        for (int y = 0; y < inScribble.getHeight(); ++y)
        {
            for (int x = 0; x < inScribble.getWidth(); ++x)
            {
                if (inScribble.getPixelAt (x, y).getRed() > 128)
                {
                    top = std::min (top, y);
                    bottom = std::max (bottom, y);
                }
            }
        }

        // If no pixel was bright enough, top is still 1000 and bottom -1, so this stops the test
        // before a meaningless ratio is computed.
        ASSERT_GE (bottom, top);
        // Both rows are included, hence the added 1. Whole rows make the ratio coarse: a single
        // row is worth about 0.042 at height 24, which the tolerance of 0.06 has to cover.
        const auto ratio = (float) (bottom - top + 1) / c.height;

        if (! capsPerFontHeight.has_value())
            capsPerFontHeight = ratio;

        EXPECT_NEAR (ratio, *capsPerFontHeight, 0.06f);
    }
}

TEST (LookAndFeelLabel, LabelBeingEditedDrawsNothing)
{
    struct Case
    {
        const char* name;
        juce::String componentName;
    };

    const Case cases[] = { { "caption", "" }, { "tilted caption", "cloudAmountCaption" } };
    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label (c.componentName, "Rainbow Amount");
        label.setFont (look.getScribbleFont (16.0f));
        label.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
        label.setBounds (0, 0, 116, 54);

        // Calls drawLabel directly instead of painting the component. Painting the label would
        // also paint its child text editor, and the canvas could not stay empty while editing.
        const auto draw = [&]
        {
            auto canvas = makeCanvas (116, 54);
            juce::Graphics g (canvas);
            look.drawLabel (g, label);
            return canvas;
        };

        // Shows first that the same label does draw when it is not being edited; otherwise the
        // empty result below would prove nothing.
        ASSERT_GT (countDifferingPixels (draw(), makeCanvas (116, 54)), 0);

        label.showEditor();
        ASSERT_TRUE (label.isBeingEdited());
        EXPECT_EQ (countDifferingPixels (draw(), makeCanvas (116, 54)), 0);
        label.hideEditor (true);
    }
}

TEST (LookAndFeelLabel, TiltedCaptionLandsInItsFixedBoxWhateverItsBounds)
{
    struct Case
    {
        const char* name;
        juce::String componentName;
        juce::Rectangle<int> bounds;
        float expectedAngle;
        juce::Rectangle<float> expectedBox;
    };

    const Case cases[] = {
        { "caption-tilted", "cloudAmountCaption", { 0, 0, 116, 54 }, -0.31f, { 8.0f, 17.0f, 100.0f, 20.0f } },
        { "caption-tilted-large", "cloudAmountCaption", { 0, 0, 300, 200 }, -0.31f, { 8.0f, 17.0f, 100.0f, 20.0f } },
        { "caption-tilted-small", "cloudAmountCaption", { 0, 0, 60, 20 }, -0.31f, { 8.0f, 17.0f, 100.0f, 20.0f } },
        // Any other name keeps a level caption in the label's own text area.
        { "caption-level", "rainbowCaption", { 0, 0, 116, 54 }, 0.0f, { 5.0f, 1.0f, 106.0f, 52.0f } },
    };

    CorvalenLookAndFeel look;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Label label (c.componentName, "Rainbow Amount");
        label.setFont (look.getScribbleFont (16.0f));
        label.setJustificationType (juce::Justification::centred);
        label.setBounds (c.bounds);

        // The canvas is larger than most of the labels and drawLabel is called without a
        // component's clipping. With the 60 x 20 bounds the caption can therefore still show in
        // its full box, which extends to x 108.
        auto canvas = makeCanvas (300, 200, juce::Colours::black);
        {
            juce::Graphics g (canvas);
            look.drawLabel (g, label);
        }
        writeForInspection (canvas, inspectionFolder, c.name);

        // Text direction from the spread of the white pixels.
        double sum = 0.0, sumX = 0.0, sumY = 0.0, sumXX = 0.0, sumYY = 0.0, sumXY = 0.0;
        // Turns a pixel back about (58, 27), the centre of both expected boxes, so a tilted
        // caption can be checked against a level rectangle. For the level caption the angle is 0
        // and the transform changes nothing.
        const auto levelAgain = juce::AffineTransform::rotation (-c.expectedAngle, 58.0f, 27.0f);
        int outsideBox = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
        {
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                // White text on black makes the red channel the coverage, and the black shadow
                // contributes nothing. Weighting by it lets the soft edges of letters count in
                // proportion.
                const auto weight = (double) canvas.getPixelAt (x, y).getRed() / 255.0;

                if (weight < 0.1)
                    continue;

                const auto px = x + 0.5, py = y + 0.5;
                sum += weight;
                sumX += weight * px;
                sumY += weight * py;
                sumXX += weight * px * px;
                sumYY += weight * py * py;
                sumXY += weight * px * py;

                // Only pixels that are more than half covered are held to the box, with 1.5 pixels
                // to spare, so faint edges do not count as text outside it.
                if (weight > 0.5 && ! c.expectedBox.expanded (1.5f).contains (
                                        juce::Point<float> ((float) px, (float) py).transformedBy (levelAgain)))
                    ++outsideBox;
            }
        }

        // Guards the divisions by sum below and makes sure there is enough text for the direction
        // to be meaningful.
        ASSERT_GT (sum, 50.0);
        const auto meanX = sumX / sum, meanY = sumY / sum;
        const auto varianceX = sumXX / sum - meanX * meanX;
        const auto varianceY = sumYY / sum - meanY * meanY;
        const auto covariance = sumXY / sum - meanX * meanY;
        // Angle of the long axis of the pixel cloud. Two points (0, 0) and (10, -3.2) give
        // variances 25 and 2.56 and covariance -8, so half of atan2 (-16, 22.44) is about -0.31.
        // Negative means rising to the right, since y grows downwards. The method needs text
        // clearly longer than it is high.
        const auto textAngle = 0.5 * std::atan2 (2.0 * covariance, varianceX - varianceY);

        EXPECT_NEAR (textAngle, c.expectedAngle, 0.04);
        EXPECT_EQ (outsideBox, 0);

        // Centred text: its middle is the middle of the box, turned with it.
        const auto boxCentre = c.expectedBox.getCentre().transformedBy (levelAgain.inverted());
        EXPECT_NEAR (meanX, boxCentre.x, 3.0);
    }
}

//==============================================================================
namespace
{
// The controls at their window positions over the window's artwork layers, so
// the sheet shows them as a user sees them.
class ArtworkStage : public juce::Component
{
public:
    explicit ArtworkStage (CorvalenLookAndFeel& look)
    {
        // Must come before the first addCaption, which fetches the look through getLookAndFeel and
        // casts it to CorvalenLookAndFeel by reference; with the default look in place that cast
        // would throw.
        setLookAndFeel (&look);
        setBounds (0, 0, 750, 730);

        knob.setName ("width");
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 98, 24);
        knob.setRange (0.0, 100.0, 0.01);
        knob.setTextValueSuffix ("%");
        knob.setBounds (34, 539, 112, 112);
        addAndMakeVisible (knob);
        addCaption (knobCaption, "WIDTH", 24.0f, { 20, 527, 140, 30 });

        macro.setName ("macro");
        macro.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        macro.setRotaryParameters (knobStartAngle, knobEndAngle, true);
        macro.setRange (0.0, 100.0);
        macro.setBounds (194, 355, 74, 74);
        addAndMakeVisible (macro);

        rainbowAmount.setName ("rainbow_amount");
        rainbowAmount.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 98, 24);
        rainbowAmount.setRange (0.0, 100.0, 0.01);
        rainbowAmount.setTextValueSuffix ("%");
        rainbowAmount.setValue (100.0, juce::dontSendNotification);
        rainbowAmount.setBounds (602, 276, 104, 104);
        addAndMakeVisible (rainbowAmount);
        addCaption (rainbowAmountCaption, "Rainbow Amount", 16.0f, { 636, 347, 116, 54 });
        // The name switches this caption to the tilted drawing. It is read while painting, so
        // setting it after the text and bounds is early enough.
        rainbowAmountCaption.setName ("cloudAmountCaption");

        monoBelow.setTextBoxStyle (juce::Slider::TextBoxRight, false, 108, 26);
        monoBelow.setRange (0.0, 1000.0, 1.0);
        monoBelow.textFromValueFunction = [] (double value) { return ParameterText::monoBelowValueToText ((float) value, 0); };
        // Assigning the text function does not refresh a box that already shows text, so the
        // update is requested explicitly.
        monoBelow.updateText();
        monoBelow.setBounds (171, 658, 539, 34);
        addAndMakeVisible (monoBelow);
        addCaption (monoBelowCaption, "MONO BELOW", 24.0f, { 36, 660, 130, 30 });
        monoBelowCaption.setJustificationType (juce::Justification::centredLeft);
    }

    // Children find the look through this component, so releasing it here detaches the whole stage
    // before the look, declared earlier in the test, is destroyed.
    ~ArtworkStage() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF379F8C));
        // Layers go from back to front. The scene fills the top 500 rows, then its last pixel row
        // is stretched over the remaining 230 so that the colours continue without a seam. The
        // lower panel starts at 460 and overlaps that join; it is 900 wide and overhangs the
        // window by 75 on both sides. The text plate comes last, centred in the lower part.
        g.drawImage (scene, { 0.0f, 0.0f, 750.0f, 500.0f }, juce::RectanglePlacement::stretchToFit);
        g.drawImage (scene, 0, 500, 750, 230, 0, scene.getHeight() - 1, scene.getWidth(), 1);
        g.drawImage (lowerPanel, { -75.0f, 460.0f, 900.0f, 299.70703125f }, juce::RectanglePlacement::stretchToFit);
        g.drawImageWithin (textPlate, 0, 500, 750, 230, juce::RectanglePlacement::centred);
    }

    // Paints the whole stage with its origin moved so that the corner of the area falls on (0, 0),
    // and the image bounds cut off the rest. With the area starting at (10, 515), the knob at (34,
    // 539) appears at (24, 24).
    juce::Image render (juce::Rectangle<int> area)
    {
        juce::Image tile (juce::Image::ARGB, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (tile);
        g.setOrigin (-area.getPosition());
        paintEntireComponent (g, true);
        return tile;
    }

    juce::Slider knob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider macro { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider rainbowAmount { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider monoBelow { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

private:
    // Requires the stage to have its look already, because the scribble font is taken from it.
    void addCaption (juce::Label& caption, const juce::String& text, float height, juce::Rectangle<int> bounds)
    {
        caption.setText (text, juce::dontSendNotification);
        caption.setFont (dynamic_cast<CorvalenLookAndFeel&> (getLookAndFeel()).getScribbleFont (height));
        caption.setJustificationType (juce::Justification::centred);
        caption.setBounds (bounds);
        addAndMakeVisible (caption);
    }

    juce::Image scene =
        juce::ImageCache::getFromMemory (BinaryData::RainbowFlash_png, BinaryData::RainbowFlash_pngSize);
    juce::Image lowerPanel =
        juce::ImageCache::getFromMemory (BinaryData::CorvalenBackground_png, BinaryData::CorvalenBackground_pngSize);
    juce::Image textPlate = juce::ImageCache::getFromMemory (BinaryData::SkellvaneEyeTextPlate_png,
                                                             BinaryData::SkellvaneEyeTextPlate_pngSize);

    juce::Label knobCaption, rainbowAmountCaption, monoBelowCaption;
};
} // namespace

TEST (LookAndFeelSheet, ShowsEveryControlOverTheArtwork)
{
    CorvalenLookAndFeel look;
    ArtworkStage stage (look);

    // Window areas around each control.
    const juce::Rectangle<int> knobArea { 10, 515, 160, 145 };
    const juce::Rectangle<int> captionArea { 560, 255, 190, 160 };
    const juce::Rectangle<int> macroArea { 164, 335, 134, 125 };
    const juce::Rectangle<int> sliderArea { 26, 652, 700, 42 }; // down to the ruler, above the maker's name

    struct Tile
    {
        int row;
        juce::Rectangle<int> area;
        // A pointer to member, so the table can name a control without holding a reference to a
        // particular stage.
        juce::Slider ArtworkStage::*control;
        double value;
    };

    const Tile tiles[] = {
        { 0, knobArea, &ArtworkStage::knob, 0.0 },          { 0, knobArea, &ArtworkStage::knob, 50.0 },
        { 0, knobArea, &ArtworkStage::knob, 100.0 },        { 0, captionArea, &ArtworkStage::rainbowAmount, 100.0 },
        { 1, macroArea, &ArtworkStage::macro, 0.0 },        { 1, macroArea, &ArtworkStage::macro, 50.0 },
        { 1, macroArea, &ArtworkStage::macro, 100.0 },      { 2, sliderArea, &ArtworkStage::monoBelow, 0.0 },
        { 3, sliderArea, &ArtworkStage::monoBelow, 180.0 }, { 4, sliderArea, &ArtworkStage::monoBelow, 1000.0 },
    };

    constexpr int numRows = 5, margin = 16, gap = 12, sheetWidth = 750;
    int rowWidths[numRows] = {}, rowHeights[numRows] = {};

    // First pass: adds up widths with gaps between tiles, but none before the first, and finds the
    // tallest tile of each row. Row 0 comes to 3 * 160 + 190 + 3 * 12 = 706 wide and 160 high.
    for (const auto& tile : tiles)
    {
        rowWidths[tile.row] += (rowWidths[tile.row] > 0 ? gap : 0) + tile.area.getWidth();
        rowHeights[tile.row] = std::max (rowHeights[tile.row], tile.area.getHeight());
    }

    // Only the first entry is set here; the loop builds the others from the row above, which needs
    // the heights from the first pass. The tops become 16, 188, 325, 379 and 433, so the sheet is
    // 433 + 42 + 16 = 491 high.
    int rowTops[numRows] = { margin };

    for (int row = 1; row < numRows; ++row)
        rowTops[row] = rowTops[row - 1] + rowHeights[row - 1] + gap;

    auto sheet =
        makeCanvas (sheetWidth, rowTops[numRows - 1] + rowHeights[numRows - 1] + margin, juce::Colour (0xFF14302C));
    juce::Graphics sheetGraphics (sheet);
    // Running x offset within each row, counted from the row's own left edge. Tiles of one row are
    // placed in the order in which they appear in the table.
    int nextLeft[numRows] = {};

    for (const auto& tile : tiles)
    {
        auto& control = stage.*tile.control;
        // The stage is shared by all tiles, so a control keeps its value until another tile sets
        // it. Leaving out the notification is enough here because the tile is rendered explicitly
        // afterwards.
        control.setValue (tile.value, juce::dontSendNotification);
        SCOPED_TRACE (control.getName() + " at " + juce::String (tile.value));

        // Every tile must show its control, not only the artwork beneath it.
        for (auto* child : stage.getChildren())
            child->setVisible (false);

        // Rendered with the children hidden, then once more with them shown. The artwork is
        // identical in both images, so the pixels that differ come from the controls and captions.
        const auto artworkOnly = stage.render (tile.area);

        for (auto* child : stage.getChildren())
            child->setVisible (true);

        const auto shown = stage.render (tile.area);
        EXPECT_GT (countDifferingPixels (shown, artworkOnly), 50);

        // Centres the row on the sheet. Row 0 is 706 wide, so it begins at (750 - 706) / 2 = 22,
        // and its second tile follows at 22 + 160 + 12 = 194.
        const auto left = (sheetWidth - rowWidths[tile.row]) / 2 + nextLeft[tile.row];
        sheetGraphics.drawImageAt (shown, left, rowTops[tile.row]);
        nextLeft[tile.row] += tile.area.getWidth() + gap;
    }

    writeForInspection (sheet, inspectionFolder, "look-and-feel-sheet");
}
