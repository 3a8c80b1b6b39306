#include "CorvalenAudioProcessorEditor.h"

#include "editor/InkBoundsPaintGuard.h"
#include "style/EmbeddedAssets.h"
#include "style/MonoReadoutPalette.h"

#include <cmath>
#include <functional>

namespace
{
using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;

// Angles run clockwise from the top: 216 degrees is lower left and 504 (144 after a full turn) is
// lower right, a sweep of 288 degrees. The end stays above 2 pi so that it is larger than the
// start.
constexpr float macroRotaryStart = 1.2f * juce::MathConstants<float>::pi;
constexpr float macroRotaryEnd = 2.8f * juce::MathConstants<float>::pi;
constexpr int macroDragPixels = 260;

// Same order as ParameterIds::percentParamIds, since configureKnob() reads both with one index.
// The sixth entry belongs to the knob that resized() places apart from the row.
constexpr const char* knobCaptionTexts[] = { "WIDTH", "HARMONICS", "MICRO DELAY", "DEPTH", "GLUE", "Rainbow Amount" };
constexpr const char* knobTooltip = "100% = original contribution. Double-click to restore.";
constexpr const char* monoBelowTooltip =
    "ORIGINAL preserves Brenmor bass behavior. Otherwise 20-500 Hz, gradual 12 dB/oct "
    "Side roll-off. Double-click for ORIGINAL.";

constexpr juce::uint32 baseColour = 0xFF379F8C;
constexpr juce::uint32 shutLidColour = 0x73BEB7AA;

constexpr float eyeTimeConstantSeconds = 0.075f;
constexpr float eyeSnapDistance = 0.0001f;
constexpr float eyeAlmostOpen = 0.9999f;
constexpr float eyeShutBelow = 0.001f;
constexpr float longestTickSeconds = 2.0f;

// The eye's outline in artwork space: upper lid from the left corner to the
// right corner, then back along the lower lid.
constexpr juce::Point<float> eyeOutline[] = {
    { 202, 452 }, { 220, 427 }, { 247, 398 }, { 280, 356 }, { 310, 334 }, { 351, 320 }, { 386, 316 }, { 426, 311 },
    { 460, 319 }, { 500, 331 }, { 535, 345 }, { 570, 361 }, { 607, 381 }, { 637, 399 }, { 651, 410 }, { 631, 425 },
    { 610, 448 }, { 579, 470 }, { 548, 492 }, { 512, 512 }, { 475, 521 }, { 438, 530 }, { 398, 528 }, { 358, 517 },
    { 320, 507 }, { 285, 492 }, { 251, 474 }, { 221, 463 }, { 202, 452 },
};

constexpr juce::Point<float> eyeLeftCorner { 202.0f, 452.0f };
constexpr juce::Point<float> eyeRightCorner { 651.0f, 410.0f };
// Pulls the shut lid's curve below the straight line between the corners: its middle lies near
// (428, 455.5), where that line is at about 431.
constexpr juce::Point<float> shutLidControl { 430.0f, 480.0f };
constexpr juce::Point<float> lidScaleCentre { 427.0f, 420.0f };
constexpr float baselineSlope = 0.0935412f; // 42 / 449

const juce::Rectangle<int> eyeArtwork { 190, 295, 480, 245 };

// Tags the composed still layers in the image cache, whose other keys are the
// addresses of embedded resources; the low bits carry the scale.
constexpr juce::int64 composedStillLayersKey = (juce::int64) 0x5C0A'0000'0000'0000;

// Everything from here down is drawn after the eye and the lamps; neither
// reaches it, so the composed still layers may hold it under them.
constexpr int lowerBandTop = 460;
const juce::Rectangle<int> macroLabelPlateArtwork { 370, 838, 330, 97 };

// Height of the straight line through both eye corners: 452 at x = 202 and 410 at x = 651. The
// opening closes onto this slanted line.
float baselineHeightAt (float x)
{
    return 452.0f - (x - 202.0f) * baselineSlope;
}

// Needs at least one point, because front() is read unchecked; both callers pass on the whole
// outline.
juce::Path closedPath (const std::vector<juce::Point<float>>& points)
{
    juce::Path path;
    path.startNewSubPath (points.front());

    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i]);

    path.closeSubPath();
    return path;
}

// The outline enlarged by 4 % across and 6 % down, so the lid artwork reaches slightly past the
// edge of the opening.
juce::Path lidPath()
{
    std::vector<juce::Point<float>> points;

    for (const auto& p : eyeOutline)
        points.push_back ({ lidScaleCentre.x + (p.x - lidScaleCentre.x) * 1.04f,
                            lidScaleCentre.y + (p.y - lidScaleCentre.y) * 1.06f });

    return closedPath (points);
}

// The lid never changes shape, so one outline serves every pass.
const juce::Path& lidOutline()
{
    static const juce::Path outline = lidPath();
    return outline;
}

// Scales each point's distance from the baseline and leaves x alone, so 0 gives a flat line and 1
// the full outline. At (386, 316) the baseline is about 434.8, and an openness of 0.5 moves the
// point to about 375.4.
juce::Path openingPath (float openness)
{
    std::vector<juce::Point<float>> points;

    for (const auto& p : eyeOutline)
    {
        const auto baseline = baselineHeightAt (p.x);
        points.push_back ({ p.x, baseline + (p.y - baseline) * openness });
    }

    return closedPath (points);
}

juce::AffineTransform artworkTransform()
{
    return juce::AffineTransform::scale (CorvalenAudioProcessorEditor::artworkScale);
}

// The cache shares one decoded image between editors. Data that can't be decoded gives an invalid
// image, which is why the drawing code tests isValid().
juce::Image imageFromResource (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The macro amount the eye aims for; a non-finite raw value (a host can send
// one) shows a shut eye.
float eyeTargetFor (float rawMacroValue)
{
    return std::isfinite (rawMacroValue) ? juce::jlimit (0.0f, 1.0f, rawMacroValue * 0.01f) : 0.0f;
}

// Captions are pictures of words laid over the knobs they name: the mouse goes
// through them to the control beneath, and a screen reader hears the control's
// own title instead of the same word twice.
void makeCaptionTransparent (juce::Label& caption)
{
    caption.setInterceptsMouseClicks (false, false);
    caption.setAccessible (false);
}
} // namespace

CorvalenAudioProcessorEditor::CorvalenAudioProcessorEditor (CorvalenAudioProcessor& p)
    : AudioProcessorEditor (p)
    , audioProcessor (p)
{
    setLookAndFeel (&editorLookAndFeel);
    setResizable (false, false);
    // The artwork covers every pixel, so nothing under the window needs drawing first.
    setOpaque (true);
    setSize (windowWidth, windowHeight);

    rainbowFlashImage = imageFromResource (BinaryData::RainbowFlash_png, BinaryData::RainbowFlash_pngSize);
    backgroundImage = imageFromResource (BinaryData::CorvalenBackground_png, BinaryData::CorvalenBackground_pngSize);
    eyeTextPlateImage =
        imageFromResource (BinaryData::SkellvaneEyeTextPlate_png, BinaryData::SkellvaneEyeTextPlate_pngSize);
    eyeKnobImage = imageFromResource (BinaryData::EyeKnob_png, BinaryData::EyeKnob_pngSize);

    macroRawValue = audioProcessor.parameters.getRawParameterValue (ParameterIds::macro);
    eyeOpenness = eyeTargetFor (macroRawValue->load());

    configureMacroSlider();

    addAndMakeVisible (rainbowButton);
    rainbowAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        audioProcessor.parameters, ParameterIds::rainbow, rainbowButton);

    for (size_t i = 0; i < knobSliders.size(); ++i)
        configureKnob (i);

    configureMonoBelowControls();
    resized();
    applyPaintModeToCaption();

    audioProcessor.inputPeak.exchange (0.0f);
    lastTickMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (tickIntervalMs);

    // Each slider built its value box while it had no parent, so with the
    // framework's default look; now that every child inherits ours, rebuild them.
    sendLookAndFeelChange();
}

CorvalenAudioProcessorEditor::~CorvalenAudioProcessorEditor()
{
    stopTimer();
    // The children leave first: unsetting the look-and-feel under them would
    // have every slider rebuild its value box just before it is destroyed.
    removeAllChildren();
    setLookAndFeel (nullptr);
}

void CorvalenAudioProcessorEditor::configureMacroSlider()
{
    macroSlider.setName ("macro");
    macroSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    macroSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    macroSlider.setRotaryParameters (macroRotaryStart, macroRotaryEnd, true);
    macroSlider.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    macroSlider.setMouseDragSensitivity (macroDragPixels);
    macroSlider.setTooltip ("Analog soundstage expansion");
    nameForAssistiveTechnology (macroSlider, ParameterIds::macro);
    addAndMakeVisible (macroSlider);
    // Made last: the attachment takes the slider's range from the parameter and sets the current
    // value as it is constructed.
    macroAttachment = std::make_unique<Attachment> (audioProcessor.parameters, ParameterIds::macro, macroSlider);
}

// One index selects the slider, caption, parameter ID and attachment, so these arrays must keep
// the same order. The caption is added after its slider to lie in front where the two overlap.
void CorvalenAudioProcessorEditor::configureKnob (size_t index)
{
    auto& slider = knobSliders[index];
    const auto* parameterId = ParameterIds::percentParamIds[index];

    slider.setName (parameterId);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 98, 24);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    slider.setTextValueSuffix ("%");
    slider.setDoubleClickReturnValue (true, 100.0, juce::ModifierKeys::altModifier);
    slider.setTooltip (knobTooltip);
    nameForAssistiveTechnology (slider, parameterId);
    addAndMakeVisible (slider);

    auto& caption = knobCaptions[index];
    caption.setText (knobCaptionTexts[index], juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setFont (editorLookAndFeel.getScribbleFont (24.0f));
    caption.setColour (juce::Label::textColourId, juce::Colours::white);
    makeCaptionTransparent (caption);
    addAndMakeVisible (caption);

    knobAttachments[index] = std::make_unique<Attachment> (audioProcessor.parameters, parameterId, slider);
}

void CorvalenAudioProcessorEditor::configureMonoBelowControls()
{
    monoBelowSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    monoBelowSlider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 108, 26);
    monoBelowSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    monoBelowSlider.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    monoBelowSlider.setTooltip (monoBelowTooltip);
    nameForAssistiveTechnology (monoBelowSlider, ParameterIds::monoBelow);
    addAndMakeVisible (monoBelowSlider);

    monoBelowLabel.setText ("MONO BELOW", juce::dontSendNotification);
    monoBelowLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    monoBelowLabel.setFont (editorLookAndFeel.getScribbleFont (24.0f));
    makeCaptionTransparent (monoBelowLabel);
    addAndMakeVisible (monoBelowLabel);

    monoBelowAttachment =
        std::make_unique<Attachment> (audioProcessor.parameters, ParameterIds::monoBelow, monoBelowSlider);
}

// Call it after setTooltip(), because the help text is copied from the tooltip at this moment. The
// parameter is dereferenced unchecked, so the ID must be a registered one.
void CorvalenAudioProcessorEditor::nameForAssistiveTechnology (juce::Slider& slider, const char* parameterId)
{
    // The name the host shows for the parameter, and the tooltip as help text.
    slider.setTitle (audioProcessor.parameters.getParameter (parameterId)->getName (64));
    slider.setHelpText (slider.getTooltip());
}

void CorvalenAudioProcessorEditor::resized()
{
    macroSlider.setBounds (194, 355, 74, 74);
    rainbowButton.setBounds (0, 0, 750, 500);

    size_t index = 0;
    // x takes the values 34, 179, 324, 469 and 614. Captions are 28 pixels wider than the knobs,
    // hence the shift of 14 that centres them.
    for (int x = 34; x < 759 && index < 5; x += 145, ++index)
    {
        knobCaptions[index].setBounds (x - 14, 527, 140, 30);
        knobSliders[index].setBounds (x, 539, 112, 112);
    }

    auto& rainbowAmountCaption = knobCaptions[5];
    rainbowAmountCaption.setName ("cloudAmountCaption");
    rainbowAmountCaption.setFont (editorLookAndFeel.getScribbleFont (16.0f));
    rainbowAmountCaption.setBounds (636, 347, 116, 54);
    knobSliders[5].setBounds (602, 276, 104, 104);

    monoBelowLabel.setBounds (36, 660, 130, 30);
    monoBelowSlider.setBounds (171, 658, 539, 34);
}

float CorvalenAudioProcessorEditor::advanceEyeOpenness (float previous, float rawMacroValue, float tickSeconds) noexcept
{
    // A non-finite macro value (a host can send one) shows a shut eye, and a
    // display already stuck on NaN restarts from the target: NaN never settles.
    const auto target = eyeTargetFor (rawMacroValue);
    const auto from = std::isfinite (previous) ? previous : target;
    // A non-finite or negative time counts as no time, and a long stall as two seconds at most.
    const auto d = juce::jlimit (0.0f, longestTickSeconds, std::isfinite (tickSeconds) ? tickSeconds : 0.0f);
    // The exponential makes the motion independent of the tick rate. A 33 ms tick covers about 36
    // % of the remaining way, so from 0 towards 0.5 the eye reaches about 0.178.
    const auto step = 1.0f - std::exp (-d / eyeTimeConstantSeconds);

    auto openness = from + (target - from) * step;

    if (std::abs (target - openness) < eyeSnapDistance)
        openness = target;

    // Exactly 1 makes drawEye() draw nothing, so it is kept for a full macro. A target of 0.99995
    // settles at 0.9999 instead.
    if (target < 1.0f)
        openness = std::min (openness, eyeAlmostOpen);

    return openness;
}

// NaN fails both comparisons and ends at the last return. Rewriting them as "less than" tests
// would change that. The bounds are inclusive: 0.25 is SAFE and 0 is CHECK.
CorvalenAudioProcessorEditor::MonoStatus CorvalenAudioProcessorEditor::monoStatusFor (float correlation) noexcept
{
    if (correlation >= 0.25f)
        return { "SAFE", MonoReadoutPalette::safeColour };

    if (correlation >= 0.0f)
        return { "CHECK", MonoReadoutPalette::checkColour };

    return { "PHASE RISK", MonoReadoutPalette::phaseRiskColour };
}

void CorvalenAudioProcessorEditor::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    const auto tickSeconds = (float) ((now - lastTickMs) * 0.001);
    // Reading and clearing in one step means that a peak written between two ticks is neither lost
    // nor counted twice.
    const auto peak = audioProcessor.inputPeak.exchange (0.0f);

    levelLamps.update (peak, tickSeconds);

    const auto previousOpenness = eyeOpenness;
    eyeOpenness = advanceEyeOpenness (previousOpenness, macroRawValue->load(), tickSeconds);

    // Exact comparison is enough because the snap in advanceEyeOpenness() brings the value to
    // rest; a resting eye then costs no repaint.
    if (! juce::exactlyEqual (eyeOpenness, previousOpenness))
        repaint (eyeRepaintArea);

    lastTickMs = now;
    repaint (lampRepaintArea);
    // Relaxed order suffices for a single display number that no other data depends on.
    shownCorrelation = audioProcessor.engine.displayCorrelation.load (std::memory_order_relaxed);
    repaint (readoutArea);
}

void CorvalenAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (paintMode == PaintMode::layerByLayer)
    {
        paintUpperArtwork (g);
        drawEye (g);
        drawLevelLamps (g);
        paintLowerBand (g);
        drawMonoReadout (g);
        return;
    }

    ensureStillLayersComposed (g);

    // A tick that leaves the eye alone repaints the lamps and the read-out only:
    // each is drawn under a clip of its own area, which the renderer handles far
    // more cheaply than the two areas together, and nothing outside them is drawn.
    if (repaintLiesWithin (g, { lampRepaintArea, readoutArea }))
    {
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (lampRepaintArea);
            paintLamps (g, true);
        }

        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (readoutArea);
        paintReadout (g);
        return;
    }

    paintComposedStillLayers (g, getLocalBounds());
    drawEye (g);
    paintLamps (g, false);
    paintReadout (g);
}

bool CorvalenAudioProcessorEditor::repaintLiesWithin (juce::Graphics& g,
                                                      std::initializer_list<juce::Rectangle<int>> areas)
{
    const juce::Graphics::ScopedSaveState state (g);

    for (const auto& area : areas)
        g.excludeClipRegion (area);

    return g.isClipEmpty();
}

// Dark lamps and each read-out status always look the same: those are copied
// from patches composed once, which hold the still layers under them.
void CorvalenAudioProcessorEditor::paintLamps (juce::Graphics& g, bool stillLayersBeneathToo)
{
    if (lampsAreDark())
    {
        paintPatch (g, darkLampsPatch, lampRepaintArea, [this] (juce::Graphics& pg) { drawLevelLamps (pg); });
        return;
    }

    if (stillLayersBeneathToo)
        paintComposedStillLayers (g, lampRepaintArea);

    drawLevelLamps (g);
}

void CorvalenAudioProcessorEditor::paintReadout (juce::Graphics& g)
{
    const auto status = monoStatusFor (shownCorrelation);
    auto& patch = readoutPatches[status.colour == MonoReadoutPalette::safeColour    ? 0
                                 : status.colour == MonoReadoutPalette::checkColour ? 1
                                                                                    : 2];
    paintPatch (g, patch, readoutArea, [this] (juce::Graphics& pg) { drawMonoReadout (pg); });
}

bool CorvalenAudioProcessorEditor::lampsAreDark() const noexcept
{
    for (const auto brightness : levelLamps.lampBrightness)
        if (! juce::exactlyEqual (brightness, 0.0f))
            return false;

    return true;
}

void CorvalenAudioProcessorEditor::paintPatch (juce::Graphics& g, juce::Image& patch, juce::Rectangle<int> area,
                                               const std::function<void (juce::Graphics&)>& drawOver)
{
    // ensureStillLayersComposed has just made sure the copy is at this scale.
    const auto scale = composedScale;
    const auto physical = (area.toFloat() * scale).getSmallestIntegerContainer();

    if (patch.isNull())
    {
        patch =
            juce::Image (juce::Image::RGB, physical.getWidth(), physical.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics patchGraphics (patch);
        patchGraphics.drawImageAt (composedStillLayers, -physical.getX(), -physical.getY());
        patchGraphics.addTransform (
            juce::AffineTransform::scale (scale).translated (-physical.getPosition().toFloat()));
        drawOver (patchGraphics);
    }

    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    g.drawImageTransformed (
        patch, juce::AffineTransform::translation (physical.getPosition().toFloat()).scaled (1.0f / scale));
}

void CorvalenAudioProcessorEditor::paintUpperArtwork (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (baseColour));

    if (rainbowFlashImage.isValid())
        g.drawImage (rainbowFlashImage, 0, 0, 750, 500, 0, 0, rainbowFlashImage.getWidth(),
                     rainbowFlashImage.getHeight());

    if (eyeKnobImage.isValid())
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.addTransform (artworkTransform());
        const auto& strip = macroLabelPlateArtwork;
        g.drawImage (eyeKnobImage, strip.getX(), strip.getY(), strip.getWidth(), strip.getHeight(), strip.getX(),
                     strip.getY(), strip.getWidth(), strip.getHeight());
    }
}

void CorvalenAudioProcessorEditor::paintLowerBand (juce::Graphics& g) const
{
    if (rainbowFlashImage.isValid())
        g.drawImage (rainbowFlashImage, 0, 500, 750, 230, 0, rainbowFlashImage.getHeight() - 1,
                     rainbowFlashImage.getWidth(), 1);

    if (backgroundImage.isValid())
        g.drawImage (backgroundImage, { -75.0f, (float) lowerBandTop, 900.0f, 299.70703125f },
                     juce::RectanglePlacement::stretchToFit);

    if (eyeTextPlateImage.isValid())
        g.drawImageWithin (eyeTextPlateImage, 0, 500, 750, 230, juce::RectanglePlacement::centred);
}

void CorvalenAudioProcessorEditor::ensureStillLayersComposed (const juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (composedStillLayers.isNull() || ! juce::exactlyEqual (scale, composedScale))
        composeStillLayers (scale);
}

void CorvalenAudioProcessorEditor::paintComposedStillLayers (juce::Graphics& g, juce::Rectangle<int> area) const
{
    // Only the part of the copy under area: the renderer then works through that
    // part's rows alone, not those of the whole window.
    const auto physical = (area.toFloat() * composedScale)
                              .getSmallestIntegerContainer()
                              .getIntersection (composedStillLayers.getBounds());

    // The copy is opaque and lies on the physical pixel grid, so the renderer
    // blits it: the same pixels the layers would have drawn, at a copy's cost.
    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    g.drawImageTransformed (
        composedStillLayers.getClippedImage (physical),
        juce::AffineTransform::translation (physical.getPosition().toFloat()).scaled (1.0f / composedScale));
}

void CorvalenAudioProcessorEditor::composeStillLayers (float scale)
{
    jassert (eyeRepaintArea.getBottom() <= lowerBandTop && lampRepaintArea.getBottom() <= lowerBandTop);

    // Kept in the image cache beside the decoded artwork it is made of, so a
    // window reopened while that is still cached finds it ready; the cache
    // lets it go with the artwork once no window uses it.
    const auto key = composedStillLayersKey ^ (juce::int64) juce::roundToInt (scale * 4096.0f);
    composedScale = scale;
    darkLampsPatch = {};

    for (auto& patch : readoutPatches)
        patch = {};

    composedStillLayers = juce::ImageCache::getFromHashCode (key);

    if (composedStillLayers.isValid())
        return;

    const auto width = (int) std::ceil ((float) windowWidth * scale);
    const auto height = (int) std::ceil ((float) windowHeight * scale);
    // Software pixels on every platform: Windows' native image type would hand the
    // composing to Direct2D, whose antialiasing is not the window's own renderer's.
    juce::Image composed (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics imageGraphics (composed);
        imageGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintUpperArtwork (imageGraphics);
        paintLowerBand (imageGraphics);
    }

    composedStillLayers = composed;

    if (rainbowFlashImage.isValid() && backgroundImage.isValid() && eyeTextPlateImage.isValid() &&
        eyeKnobImage.isValid())
        juce::ImageCache::addImageToCache (composed, key);
}

void CorvalenAudioProcessorEditor::setPaintMode (PaintMode mode)
{
    paintMode = mode;
    applyPaintModeToCaption();
    repaint();
}

void CorvalenAudioProcessorEditor::applyPaintModeToCaption()
{
    // The tilted caption's glyphs miss the framework's glyph cache and cost a
    // full outline rendering each time. The read-out's repaint on every tick
    // grazes the caption's bounds but none of its letters, so those passes
    // leave it out.
    auto& tiltedCaption = knobCaptions[5];

    if (paintMode == PaintMode::composed)
        tiltedCaption.setCachedComponentImage (new InkBoundsPaintGuard (tiltedCaption));
    else
        tiltedCaption.setCachedComponentImage (nullptr);
}

void CorvalenAudioProcessorEditor::drawEye (juce::Graphics& g) const
{
    if (! eyeKnobImage.isValid() || ! rainbowFlashImage.isValid() || eyeOpenness >= 1.0f)
        return;

    const juce::Graphics::ScopedSaveState state (g);
    g.addTransform (artworkTransform());
    g.reduceClipRegion (lidOutline());

    const auto& eye = eyeArtwork;
    g.drawImage (eyeKnobImage, eye.getX(), eye.getY(), eye.getWidth(), eye.getHeight(), eye.getX(), eye.getY(),
                 eye.getWidth(), eye.getHeight());

    if (eyeOpenness <= eyeShutBelow)
    {
        juce::Path lid;
        lid.startNewSubPath (eyeLeftCorner);
        lid.quadraticTo (shutLidControl, eyeRightCorner);
        g.setColour (juce::Colour (shutLidColour));
        g.strokePath (lid, juce::PathStrokeType (2.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        return;
    }

    g.reduceClipRegion (openingPath (eyeOpenness));
    g.drawImage (rainbowFlashImage, 0, 0, 1536, 1024, 0, 0, rainbowFlashImage.getWidth(),
                 rainbowFlashImage.getHeight());
}

void CorvalenAudioProcessorEditor::drawLevelLamps (juce::Graphics& g) const
{
    // Restores the colour as well as the transform. Images are drawn with the current opacity, so
    // a leftover faint colour would fade the layers that follow.
    const juce::Graphics::ScopedSaveState state (g);
    g.addTransform (artworkTransform());

    for (size_t k = 0; k < LevelLampMeter::numLamps; ++k)
    {
        const auto [x, y] = LevelLampMeter::lampCentres[k];
        const auto brightness = levelLamps.lampBrightness[k];
        const juce::Colour lamp (LevelLampMeter::lampColours[k]);

        // Darkens the lamp in the artwork: opacity is 0.86 when unlit, 0.43 at half brightness and
        // 0 when fully lit.
        g.setColour (juce::Colours::black.withAlpha ((1.0f - brightness) * 0.86f));
        g.fillEllipse (x - 14.0f, y - 15.0f, 28.0f, 30.0f);

        if (brightness > 0.0f)
        {
            // A radial glow that reaches zero 24 units from the centre, so the ellipse filled with
            // it shows no hard edge.
            g.setGradientFill (juce::ColourGradient (lamp.withAlpha (brightness * 0.48f), x, y, lamp.withAlpha (0.0f),
                                                     x + 24.0f, y, true));
            g.fillEllipse (x - 24.0f, y - 25.0f, 48.0f, 50.0f);

            g.setColour (lamp.withAlpha (brightness * 0.23f));
            g.fillEllipse (x - 11.0f, y - 12.0f, 22.0f, 24.0f);

            g.setColour (juce::Colours::white.withAlpha (brightness * 0.52f));
            g.fillEllipse (x - 5.0f, y - 8.0f, 5.0f, 3.0f);
        }
    }
}

void CorvalenAudioProcessorEditor::drawMonoReadout (juce::Graphics& g) const
{
    const auto status = monoStatusFor (shownCorrelation);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x38));
    g.fillEllipse (481.0f, 425.0f, 32.0f, 32.0f);

    g.setColour (juce::Colour (status.colour).withMultipliedBrightness (1.2f));
    g.fillEllipse (485.0f, 429.0f, 24.0f, 24.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x70));
    g.fillEllipse (490.0f, 433.0f, 14.0f, 14.0f);

    g.setColour (juce::Colours::white);
    g.setFont (readoutTitleFont);
    g.drawText ("MONO COMPATIBILITY", juce::Rectangle<float> (525.0f, 410.0f, 210.0f, 22.0f),
                juce::Justification::centredLeft, true);

    g.setFont (readoutStatusFont);
    g.drawText (status.word, juce::Rectangle<float> (525.0f, 434.0f, 210.0f, 26.0f), juce::Justification::centredLeft,
                true);
}
