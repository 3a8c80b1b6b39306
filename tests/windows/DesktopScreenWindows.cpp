/*
 * Drives the real mouse and reads the real screen through the Windows API. Pointer moves and
 * button changes each become one SendInput event, so they enter the system's input queue rather
 * than going to a window. Capturing copies screen pixels into a bitmap, reads them out as 32-bit
 * rows and turns those into an opaque image; no state is kept between calls.
 */
#include "DesktopScreen.h"

#include <windows.h>

#include <vector>

struct DesktopScreen::Native
{
    static void send (DWORD flags, LONG dx = 0, LONG dy = 0)
    {
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dx = dx;
        input.mi.dy = dy;
        input.mi.dwFlags = flags;
        SendInput (1, &input, sizeof (input));
    }
};

DesktopScreen::DesktopScreen()
    : native (std::make_unique<Native>())
{
}

DesktopScreen::~DesktopScreen() = default;

bool DesktopScreen::isAvailable() const
{
    return GetSystemMetrics (SM_CXSCREEN) > 0;
}

void DesktopScreen::movePointerTo (juce::Point<int> screenPosition)
{
    // Absolute input runs from 0 to 65535 across the primary screen; rounding
    // up lands on the intended pixel whichever way the system rounds back.
    const auto toAbsolute = [] (int pixel, int screenSize)
    { return (LONG) (((long long) pixel * 65536 + screenSize - 1) / screenSize); };

    // On a 1920-pixel-wide screen, x = 100 becomes 3414, which maps back to 100.02; rounding down
    // to 3413 would give 99.99, one pixel short if the system truncates.
    Native::send (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                  toAbsolute (screenPosition.x, GetSystemMetrics (SM_CXSCREEN)),
                  toAbsolute (screenPosition.y, GetSystemMetrics (SM_CYSCREEN)));
}

void DesktopScreen::pressButton()
{
    Native::send (MOUSEEVENTF_LEFTDOWN);
}

void DesktopScreen::releaseButton()
{
    Native::send (MOUSEEVENTF_LEFTUP);
}

juce::Image DesktopScreen::capture (juce::Rectangle<int> screenArea)
{
    const int width = screenArea.getWidth(), height = screenArea.getHeight();

    // An empty area gives an invalid image before any GDI object is created.
    if (width <= 0 || height <= 0)
        return {};

    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    auto* bitmap = CreateCompatibleBitmap (screen, width, height);
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, screen, screenArea.getX(), screenArea.getY(), SRCCOPY);
    // GetDIBits needs the bitmap to be out of any device context, and DeleteDC should find its
    // original bitmap back in place.
    SelectObject (memory, previous);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    std::vector<uint32_t> rows ((size_t) (width * height));
    // 32-bit rows carry no padding, so pixel (x, y) sits at y * width + x.
    GetDIBits (memory, bitmap, 0, (UINT) height, rows.data(), &info, DIB_RGB_COLORS);

    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);

    juce::Image image (juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    // BI_RGB leaves the top byte undefined, so alpha is forced to 255.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixelColour (x, y, juce::Colour (rows[(size_t) (y * width + x)] | 0xff000000u));

    return image;
}
