/*
 * A toggle button whose clickable area is the opaque part of a picture, stretched over the
 * button's bounds. The same picture is the hit mask and, while the toggle is on, the faint overlay
 * that gets painted. When off it draws nothing, yet still responds to clicks.
 */
#include "RainbowSecretButton.h"

#include "EmbeddedAssets.h"

#include <utility>

namespace
{
constexpr const char* buttonName = "Rainbow Bloom";

// Faint mask edges are anti-aliasing around the rainbow, not part of it.
constexpr int opaqueAlphaThreshold = 32;

constexpr float glowOpacity = 0.341f;
} // namespace

RainbowSecretButton::RainbowSecretButton()
    : juce::Button (buttonName)
{
    configureAsHiddenToggle();
    maskImage =
        juce::ImageCache::getFromMemory (BinaryData::BlackControlPanel_png, BinaryData::BlackControlPanel_pngSize);
}

// Accepts a null image too: the button then takes no clicks and paints nothing.
RainbowSecretButton::RainbowSecretButton (juce::Image mask)
    : juce::Button (buttonName)
{
    configureAsHiddenToggle();
    maskImage = std::move (mask);
}

RainbowSecretButton::~RainbowSecretButton() = default;

void RainbowSecretButton::configureAsHiddenToggle()
{
    setClickingTogglesState (true);
    // Buttons take keyboard focus by default; a key must never flip the hidden mode.
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

bool RainbowSecretButton::hitTest (int x, int y)
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;

    if (maskImage.isNull() || width <= 0 || height <= 0)
        return false;

    const auto imageWidth = maskImage.getWidth();
    const auto imageHeight = maskImage.getHeight();
    // Scales the button position to mask pixels, as the stretched painting does: in a button 100
    // wide with a mask 200 wide, x = 50 reads column 100. The limit keeps rounding from stepping
    // past the last column.
    const auto px = juce::jlimit (0, imageWidth - 1, (int) ((float) imageWidth * (float) x / (float) width));
    const auto py = juce::jlimit (0, imageHeight - 1, (int) ((float) imageHeight * (float) y / (float) height));

    // The comparison is strict: alpha 32 misses and 33 hits.
    return maskImage.getPixelAt (px, py).getAlpha() > opaqueAlphaThreshold;
}

void RainbowSecretButton::paintButton (juce::Graphics& g, bool, bool)
{
    if (! getToggleState() || maskImage.isNull())
        return;

    // Has to precede drawImage, which uses the context's current opacity.
    g.setOpacity (glowOpacity);
    g.drawImage (maskImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
