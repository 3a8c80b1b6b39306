#pragma once

#include "editor/LevelLampMeter.h"
#include "editor/WindowRendererChoice.h"
#include "processor/CorvalenAudioProcessor.h"
#include "style/CorvalenLookAndFeel.h"
#include "style/RainbowSecretButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The plug-in window: a fixed 750 x 730 panel of layered artwork with the eye,
// the input lamps, the mono-compatibility read-out and the controls.
class CorvalenAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit CorvalenAudioProcessorEditor (CorvalenAudioProcessor& processor);
    ~CorvalenAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int windowWidth = 750;
    static constexpr int windowHeight = 730;
    static constexpr int tickIntervalMs = 33;
    static constexpr float artworkScale = 0.48828125f; // 500 / 1024

    static inline const juce::Rectangle<int> eyeRepaintArea { 91, 142, 239, 124 };
    static inline const juce::Rectangle<int> lampRepaintArea { 106, 285, 232, 57 };
    static inline const juce::Rectangle<int> readoutArea { 465, 398, 275, 65 };

    // The eye's displayed macro amount after a tick of tickSeconds: a 75 ms
    // one-pole approach that snaps within 0.0001 and reaches 1 only at 100 %.
    static float advanceEyeOpenness (float previous, float rawMacroValue, float tickSeconds) noexcept;

    struct MonoStatus
    {
        const char* word;
        juce::uint32 colour;
    };

    // Status word and disc colour of the read-out for a correlation; NaN is a risk.
    static MonoStatus monoStatusFor (float correlation) noexcept;

    // What the display animation shows now; for tests and the manual's pictures.
    float getEyeOpenness() const noexcept { return eyeOpenness; }
    float getShownCorrelation() const noexcept { return shownCorrelation; }
    const LevelLampMeter& getLevelLamps() const noexcept { return levelLamps; }

    // Runs one frame-clock step now, as the timer does every 33 ms.
    void advanceFrameClock() { timerCallback(); }

    // How paint builds the window. Normally the layers that never change are
    // composed once at the scale the window is drawn at, and each pass copies
    // them and draws the eye, the lamps and the read-out over the copy, and the
    // tilted caption paints only when the repainted area reaches its letters.
    // Layer by layer, every pass draws every layer and child anew: the reference
    // the composed window must match, pixel for pixel.
    enum class PaintMode
    {
        composed,
        layerByLayer
    };

    void setPaintMode (PaintMode mode);

private:
    void timerCallback() override;

    void configureMacroSlider();
    void configureKnob (size_t index);
    void configureMonoBelowControls();
    void nameForAssistiveTechnology (juce::Slider& slider, const char* parameterId);

    void paintUpperArtwork (juce::Graphics& g) const;
    void paintLowerBand (juce::Graphics& g) const;
    void ensureStillLayersComposed (const juce::Graphics& g);
    void paintComposedStillLayers (juce::Graphics& g, juce::Rectangle<int> area) const;
    void paintPatch (juce::Graphics& g, juce::Image& patch, juce::Rectangle<int> area,
                     const std::function<void (juce::Graphics&)>& drawOver);
    bool lampsAreDark() const noexcept;
    static bool repaintLiesWithin (juce::Graphics& g, std::initializer_list<juce::Rectangle<int>> areas);
    void paintLamps (juce::Graphics& g, bool stillLayersBeneathToo);
    void paintReadout (juce::Graphics& g);
    void composeStillLayers (float scale);
    void applyPaintModeToCaption();

    void drawEye (juce::Graphics& g) const;
    void drawLevelLamps (juce::Graphics& g) const;
    void drawMonoReadout (juce::Graphics& g) const;

    CorvalenAudioProcessor& audioProcessor;
    CorvalenLookAndFeel editorLookAndFeel;

    juce::Slider macroSlider;
    std::array<juce::Slider, ParameterIds::numPercentParams> knobSliders;
    std::array<juce::Label, ParameterIds::numPercentParams> knobCaptions;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, ParameterIds::numPercentParams>
        knobAttachments;
    juce::Slider monoBelowSlider;
    juce::Label monoBelowLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> monoBelowAttachment;
    juce::TooltipWindow tooltipWindow { this };
    RainbowSecretButton rainbowButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> macroAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> rainbowAttachment;

    juce::Image rainbowFlashImage;
    juce::Image eyeTextPlateImage;
    juce::Image backgroundImage;
    juce::Image eyeKnobImage;

    std::atomic<float>* macroRawValue = nullptr;
    float eyeOpenness = 0.0f;
    LevelLampMeter levelLamps;
    double lastTickMs = 0.0;
    float shownCorrelation = 1.0f;
    WindowRendererChoice windowRenderer { *this, tickIntervalMs };

    PaintMode paintMode = PaintMode::composed;
    juce::Image composedStillLayers;
    float composedScale = 0.0f;
    juce::Image darkLampsPatch;
    std::array<juce::Image, 3> readoutPatches;
    const juce::Font readoutTitleFont = editorLookAndFeel.getScribbleFont (18.0f);
    const juce::Font readoutStatusFont = editorLookAndFeel.getScribbleFont (23.0f);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvalenAudioProcessorEditor)
};
