#include "LookAndFeelTestSupport.h"

namespace
{
// Bytes that are neither a picture nor a font, to see how the look copes
// when its resources fail to load.
constexpr char notAResource[] = "neither a PNG picture nor a TrueType font";

class LookAndFeelFromData : public CorvalenLookAndFeel
{
public:
    LookAndFeelFromData (const void* pictureData, int pictureBytes, const void* typefaceData, size_t typefaceBytes)
        : CorvalenLookAndFeel (pictureData, pictureBytes, typefaceData, typefaceBytes)
    {
    }
};
} // namespace

std::unique_ptr<CorvalenLookAndFeel> lookWithoutKnobPicture()
{
    return std::make_unique<LookAndFeelFromData> (notAResource, (int) sizeof (notAResource),
                                                  BinaryData::VandryScribble_ttf,
                                                  (size_t) BinaryData::VandryScribble_ttfSize);
}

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
    static const juce::MemoryBlock png = []
    {
        juce::Image picture (juce::Image::ARGB, 512, 512, false, juce::SoftwareImageType());
        picture.clear (picture.getBounds(), juce::Colours::red);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (picture, out);
        return out.getMemoryBlock();
    }();
    return png;
}

std::unique_ptr<CorvalenLookAndFeel> lookWithSolidKnobPicture()
{
    const auto& png = solidKnobPicturePng();
    return std::make_unique<LookAndFeelFromData> (png.getData(), (int) png.getSize(), BinaryData::VandryScribble_ttf,
                                                  (size_t) BinaryData::VandryScribble_ttfSize);
}

juce::Image paintLabel (CorvalenLookAndFeel& look, juce::Label& label, juce::Colour background)
{
    auto canvas = makeCanvas (label.getWidth(), label.getHeight(), background);
    label.setLookAndFeel (&look);
    {
        juce::Graphics g (canvas);
        label.paintEntireComponent (g, false);
    }
    label.setLookAndFeel (nullptr);
    return canvas;
}
