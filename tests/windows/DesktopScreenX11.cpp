/*
 * Drives the pointer with XTest and reads the root window's pixels, over one X connection that
 * lives as long as the object. Each input call waits for the server to process its request before
 * returning. Only isAvailable() and the destructor allow for a failed connection, so callers check
 * isAvailable() before moving, clicking or capturing.
 */
#include "DesktopScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

struct DesktopScreen::Native
{
    // Null when the display named by the DISPLAY variable can't be opened.
    Display* display = XOpenDisplay (nullptr);

    ~Native()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // Waits until the server has acted on everything sent so far.
    void sync() const { XSync (display, False); }
};

DesktopScreen::DesktopScreen()
    : native (std::make_unique<Native>())
{
}

DesktopScreen::~DesktopScreen() = default;

bool DesktopScreen::isAvailable() const
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The null test comes first because the extension query needs an open connection.
    return native->display != nullptr &&
           XTestQueryExtension (native->display, &eventBase, &errorBase, &major, &minor) == True;
}

void DesktopScreen::movePointerTo (juce::Point<int> screenPosition)
{
    // Screen -1 means the one the pointer is already on. Without the sync, the request could stay
    // in Xlib's output buffer.
    XTestFakeMotionEvent (native->display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    native->sync();
}

void DesktopScreen::pressButton()
{
    XTestFakeButtonEvent (native->display, Button1, True, CurrentTime);
    native->sync();
}

void DesktopScreen::releaseButton()
{
    XTestFakeButtonEvent (native->display, Button1, False, CurrentTime);
    native->sync();
}

juce::Image DesktopScreen::capture (juce::Rectangle<int> screenArea)
{
    auto* display = native->display;
    auto* shot =
        XGetImage (display, DefaultRootWindow (display), screenArea.getX(), screenArea.getY(),
                   (unsigned int) screenArea.getWidth(), (unsigned int) screenArea.getHeight(), AllPlanes, ZPixmap);

    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::ARGB, screenArea.getWidth(), screenArea.getHeight(), false);
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        // A TrueColor visual: each channel sits under its mask.
        const auto channel = [] (unsigned long value, unsigned long mask)
        {
            // Shifts both until the mask's lowest set bit is bit 0: value 0x123456 with mask
            // 0xff00 becomes 0x1234 and 0xff, giving 0x34. The zero test keeps an empty mask from
            // looping forever.
            while (mask != 0 && (mask & 1) == 0)
            {
                value >>= 1;
                mask >>= 1;
            }

            return (juce::uint8) (value & mask);
        };

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto value = XGetPixel (shot, x, y);
                pixels.setPixelColour (x, y,
                                       juce::Colour (channel (value, shot->red_mask), channel (value, shot->green_mask),
                                                     channel (value, shot->blue_mask)));
            }
    }

    // Frees the pixel data too, so it must follow the last XGetPixel.
    XDestroyImage (shot);
    return image;
}
