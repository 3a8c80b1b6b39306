#include "WindowDamageCounter.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <vector>

namespace
{
Display* asDisplay (void* d)
{
    return static_cast<Display*> (d);
}

// The childless windows at least two levels under window: the host's own
// window and the socket it embeds the plug-in in are left out even while the
// plug-in's window is not there yet.
void collectLeaves (Display* display, Window window, std::vector<Window>& leaves, int depth = 0)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    if (count == 0 && depth >= 2)
        leaves.push_back (window);

    for (unsigned int i = 0; i < count; ++i)
        collectLeaves (display, children[i], leaves, depth + 1);

    if (children != nullptr)
        XFree (children);
}
} // namespace

WindowDamageCounter::WindowDamageCounter()
{
    auto* d = XOpenDisplay (nullptr);
    int errorBase = 0;

    if (d == nullptr)
        return;

    if (! XDamageQueryExtension (d, &damageEventBase, &errorBase))
    {
        XCloseDisplay (d);
        return;
    }

    display = d;
    thread = std::thread ([this] { run(); });
}

WindowDamageCounter::~WindowDamageCounter()
{
    keepRunning = false;

    if (thread.joinable())
        thread.join();

    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

bool WindowDamageCounter::watch (unsigned long topLevel)
{
    if (display == nullptr)
        return false;

    watchedTopLevel = topLevel;
    reset();

    // The thread takes the window up on its next turn; wait until it has.
    for (int i = 0; i < 2000 && watchedTopLevel.load() != 0; ++i)
        std::this_thread::sleep_for (std::chrono::microseconds (100));

    return area.load() > 0;
}

WindowDamageCounter::Totals WindowDamageCounter::totals() const noexcept
{
    return { passes.load(), rectangles.load(), pixels.load() };
}

void WindowDamageCounter::reset() noexcept
{
    passes = 0;
    rectangles = 0;
    pixels = 0;
}

void WindowDamageCounter::run()
{
    auto* d = asDisplay (display);
    std::vector<Damage> damages;
    Time lastPassTime = 0;

    while (keepRunning)
    {
        if (const auto topLevel = watchedTopLevel.load(); topLevel != 0)
        {
            for (auto damage : damages)
                XDamageDestroy (d, damage);

            damages.clear();
            std::vector<Window> leaves;
            collectLeaves (d, (Window) topLevel, leaves);
            std::int64_t leafArea = 0;

            for (auto leaf : leaves)
            {
                XWindowAttributes attributes {};

                if (XGetWindowAttributes (d, leaf, &attributes) == 0 || attributes.map_state != IsViewable)
                    continue;

                damages.push_back (XDamageCreate (d, leaf, XDamageReportRawRectangles));
                leafArea += (std::int64_t) attributes.width * attributes.height;
            }

            XSync (d, False);
            area = leafArea;
            lastPassTime = 0;
            watchedTopLevel = 0;
        }

        while (XPending (d) > 0)
        {
            XEvent event;
            XNextEvent (d, &event);

            if (event.type != damageEventBase + XDamageNotify)
                continue;

            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&> (event);
            ++rectangles;
            pixels += (std::int64_t) damage.area.width * damage.area.height;

            if (damage.timestamp != lastPassTime)
            {
                ++passes;
                lastPassTime = damage.timestamp;
            }
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    for (auto damage : damages)
        XDamageDestroy (d, damage);
}
