/*
 * Renders the controls over the artwork, each at chosen values, and assembles the results into one
 * picture for inspection. ArtworkStage holds the sliders, captions and artwork at fixed window
 * positions and can render any area of itself into a tile. The test first measures the rows, then
 * for each tile sets the value, renders the area without and with the child components, checks
 * that the two differ and copies the second onto the sheet. One stage serves all tiles, so
 * visibility is restored every time.
 */
#include "LookAndFeelTestSupport.h"
#include "processor/ParameterText.h"

#include <gtest/gtest.h>

#include <algorithm>

// A sheet of every control as the look draws it over the window's artwork.
namespace
{
// The controls at their window positions over the window's artwork layers, so
// the sheet shows them as a user sees them.
class ArtworkStage : public juce::Component
{
public:
    explicit ArtworkStage (CorvalenLookAndFeel& look)
    {
        // This has to come before the first addCaption, which casts the current look to
        // CorvalenLookAndFeel by reference; with another look in place the cast would throw.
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
        rainbowAmountCaption.setName ("cloudAmountCaption");

        monoBelow.setTextBoxStyle (juce::Slider::TextBoxRight, false, 108, 26);
        monoBelow.setRange (0.0, 1000.0, 1.0);
        monoBelow.textFromValueFunction = [] (double value)
        { return ParameterText::monoBelowValueToText ((float) value, 0); };
        // Assigning the text function does not refresh the text already shown, so the text box is
        // updated by hand.
        monoBelow.updateText();
        monoBelow.setBounds (171, 658, 539, 34);
        addAndMakeVisible (monoBelow);
        addCaption (monoBelowCaption, "MONO BELOW", 24.0f, { 36, 660, 130, 30 });
        // Must follow addCaption, which centres every caption.
        monoBelowCaption.setJustificationType (juce::Justification::centredLeft);
    }

    // The stage does not own the look, so it lets go of it before either is destroyed.
    ~ArtworkStage() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF379F8C));
        g.drawImage (scene, { 0.0f, 0.0f, 750.0f, 500.0f }, juce::RectanglePlacement::stretchToFit);
        // Stretches the scene's bottom pixel row over the lower 230 rows, so the colours of its
        // edge continue below the picture.
        g.drawImage (scene, 0, 500, 750, 230, 0, scene.getHeight() - 1, scene.getWidth(), 1);
        // Deliberately larger than the 750 x 730 stage: it spans x from -75 to 825 and ends near y
        // 759.7, and the overhang is clipped.
        g.drawImage (lowerPanel, { -75.0f, 460.0f, 900.0f, 299.70703125f }, juce::RectanglePlacement::stretchToFit);
        g.drawImageWithin (textPlate, 0, 500, 750, 230, juce::RectanglePlacement::centred);
    }

    // Shifting the origin by the negated position puts the area's top left at the tile's (0, 0).
    // For the area at (10, 515), the knob at (34, 539) appears at (24, 24).
    juce::Image render (juce::Rectangle<int> area)
    {
        juce::Image tile (juce::Image::ARGB, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (tile);
        g.setOrigin (-area.getPosition());
        paintEntireComponent (g, true);
        return tile;
    }

    // The sliders are public because the test's tiles select them through pointers to members.
    juce::Slider knob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider macro { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider rainbowAmount { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider monoBelow { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

private:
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
    // Declared before the stage so that it is destroyed after it.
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

    for (const auto& tile : tiles)
    {
        // A gap is added only from a row's second tile on. Row 0 becomes 3 x 160 + 190 + 3 x 12 =
        // 706 wide, and its height is that of the tallest tile, 160.
        rowWidths[tile.row] += (rowWidths[tile.row] > 0 ? gap : 0) + tile.area.getWidth();
        rowHeights[tile.row] = std::max (rowHeights[tile.row], tile.area.getHeight());
    }

    int rowTops[numRows] = { margin };

    // Every top builds on the row above, so the heights must be complete by now: 16, then 16 + 160
    // + 12 = 188, then 188 + 125 + 12 = 325.
    for (int row = 1; row < numRows; ++row)
        rowTops[row] = rowTops[row - 1] + rowHeights[row - 1] + gap;

    auto sheet =
        makeCanvas (sheetWidth, rowTops[numRows - 1] + rowHeights[numRows - 1] + margin, juce::Colour (0xFF14302C));
    juce::Graphics sheetGraphics (sheet);
    int nextLeft[numRows] = {};

    for (const auto& tile : tiles)
    {
        auto& control = stage.*tile.control;
        control.setValue (tile.value, juce::dontSendNotification);
        SCOPED_TRACE (control.getName() + " at " + juce::String (tile.value));

        // Every tile must show its control, not only the artwork beneath it.
        for (auto* child : stage.getChildren())
            child->setVisible (false);

        // The baseline covers the same area as the second render, so the two can be compared pixel
        // by pixel.
        const auto artworkOnly = stage.render (tile.area);

        for (auto* child : stage.getChildren())
            child->setVisible (true);

        const auto shown = stage.render (tile.area);
        EXPECT_GT (countDifferingPixels (shown, artworkOnly), 50);

        // Centres the row as a whole, then steps along it: row 0 starts at (750 - 706) / 2 = 22
        // and its second tile at 22 + 160 + 12 = 194.
        const auto left = (sheetWidth - rowWidths[tile.row]) / 2 + nextLeft[tile.row];
        sheetGraphics.drawImageAt (shown, left, rowTops[tile.row]);
        nextLeft[tile.row] += tile.area.getWidth() + gap;
    }

    writeForInspection (sheet, inspectionFolder, "look-and-feel-sheet");
}
