/*
 * Counts what is drawn into the windows below a given top-level window and copies their picture,
 * from a worker thread with its own X connection. Callers on other threads leave requests in
 * shared fields and wake the worker through a pipe; it alone handles events and grabs images until
 * it is joined. Each damage event adds to the totals, and while recording is on, a drained batch
 * of events yields at most one timed frame. A caller therefore watches a window first, then reads
 * totals or asks for a grab.
 */
#include "WindowDamageCounter.h"

#include <juce_core/juce_core.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace
{
Display* asDisplay (void* d)
{
    return static_cast<Display*> (d);
}

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Every window from window down, listening for windows being created, mapped and
// unmapped anywhere below; with the childless ones at least two levels under
// window (the host's own window and the socket it embeds the plug-in in are left
// out even while the plug-in's window is not there yet).
void collectTree (Display* display, Window window, std::vector<Window>& leaves, int depth = 0)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    // Selected before the children are queried, so a child created in between still raises an
    // event. The mask covers direct children only, hence the call for every window on the way
    // down.
    XSelectInput (display, window, SubstructureNotifyMask);

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    if (count == 0 && depth >= 2)
        leaves.push_back (window);

    for (unsigned int i = 0; i < count; ++i)
        collectTree (display, children[i], leaves, depth + 1);

    if (children != nullptr)
        XFree (children);
}

bool isViewable (Display* display, Window window, XWindowAttributes& attributes)
{
    // IsViewable requires every ancestor to be mapped too, not just the window itself.
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}
} // namespace

WindowDamageCounter::WindowDamageCounter()
{
    auto* d = XOpenDisplay (nullptr);
    int errorBase = 0;

    if (d == nullptr)
        return;

    if (! XDamageQueryExtension (d, &damageEventBase, &errorBase) || pipe2 (wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
    {
        XCloseDisplay (d);
        return;
    }

    // Set before the thread starts, because run() reads it at once. On the failure paths above it
    // is left alone and no thread exists.
    display = d;
    thread = std::thread ([this] { run(); });
}

WindowDamageCounter::~WindowDamageCounter()
{
    // The flag goes first: a worker woken before it changed could see true and sleep again. The
    // connection is closed only after the join, since run() still destroys its damage objects on
    // the way out.
    keepRunning = false;
    wake();

    if (thread.joinable())
        thread.join();

    if (display != nullptr)
        XCloseDisplay (asDisplay (display));

    for (auto fd : wakePipe)
        if (fd >= 0)
            close (fd);
}

void WindowDamageCounter::wake()
{
    if (wakePipe[1] >= 0)
    {
        const char byte = 1;
        // The result can be ignored when the pipe is full: the bytes already in it will end the
        // poll() anyway.
        [[maybe_unused]] const auto written = write (wakePipe[1], &byte, 1);
    }
}

void WindowDamageCounter::watch (unsigned long window)
{
    reset();
    // Zero tells EditorWindow::waitUntilDrawn that no viewable window has been taken up yet, so
    // the area of the previous window can't satisfy it.
    area = 0;
    requestedTopLevel = window;
    wake();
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

void WindowDamageCounter::startRecording (size_t maxFrames)
{
    const std::scoped_lock lock (framesLock);
    frames.clear();
    // With a limit of 0 recording is on but keeps nothing, which is how the host opens its untimed
    // cycles.
    frameLimit = maxFrames;
    recording = true;
}

std::vector<WindowDamageCounter::Frame> WindowDamageCounter::stopRecording()
{
    const std::scoped_lock lock (framesLock);
    recording = false;
    return std::move (frames);
}

WindowDamageCounter::Frame WindowDamageCounter::grabNow()
{
    if (display == nullptr)
        return {};

    // Cleared before the request is made; the other way round, a quick worker's answer could be
    // wiped out and the loop below would wait forever.
    grabDone = false;
    grabRequested = true;
    wake();

    while (! grabDone.load())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    return std::move (requestedGrab);
}

WindowDamageCounter::Frame WindowDamageCounter::grab (double timeMs) const
{
    auto* d = asDisplay (display);
    XWindowAttributes attributes {};

    // An empty frame stands for "nothing to show". XGetImage raises an X error on a window that is
    // not viewable, hence the check first.
    if (largestLeaf == 0 || ! isViewable (d, largestLeaf, attributes))
        return {};

    auto* image = XGetImage (d, largestLeaf, 0, 0, (unsigned int) attributes.width, (unsigned int) attributes.height,
                             AllPlanes, ZPixmap);

    if (image == nullptr)
        return {};

    Frame frame;
    frame.timeMs = timeMs;
    frame.width = attributes.width;
    frame.height = attributes.height;
    frame.pixels.resize ((size_t) frame.width * (size_t) frame.height);

    for (int y = 0; y < frame.height; ++y)
    {
        auto* row = frame.pixels.data() + (size_t) y * (size_t) frame.width;

        if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst)
        {
            // Copied row by row because bytes_per_line may include padding beyond width * 4.
            std::memcpy (row, image->data + (size_t) y * (size_t) image->bytes_per_line, (size_t) frame.width * 4);

            for (int x = 0; x < frame.width; ++x)
                row[x] &= 0xFFFFFFu;
        }
        else
        {
            for (int x = 0; x < frame.width; ++x)
                row[x] = (std::uint32_t) XGetPixel (image, x, y) & 0xFFFFFFu;
        }
    }

    XDestroyImage (image);
    return frame;
}

void WindowDamageCounter::takeUpWindows (unsigned long window)
{
    auto* d = asDisplay (display);
    std::vector<Window> found;
    collectTree (d, (Window) window, found);

    std::int64_t leafArea = 0, largestArea = 0;
    largestLeaf = 0;

    for (auto leaf : found)
    {
        XWindowAttributes attributes {};

        if (! isViewable (d, leaf, attributes))
            continue;

        // Runs again after each change in the tree, so only new leaves get a damage object; a
        // second one would count every rectangle twice. leaves and damages stay parallel by index.
        if (std::find (leaves.begin(), leaves.end(), leaf) == leaves.end())
        {
            leaves.push_back (leaf);
            damages.push_back (XDamageCreate (d, leaf, XDamageReportRawRectangles));
        }

        // Leaves of 800x600 and 100x20 give an area of 480000 + 2000 = 482000, and the first
        // becomes largestLeaf, the one that grab() reads.
        const auto leafPixels = (std::int64_t) attributes.width * attributes.height;
        leafArea += leafPixels;

        if (leafPixels > largestArea)
        {
            largestArea = leafPixels;
            largestLeaf = leaf;
        }
    }

    // The server has processed the damage requests before area turns nonzero for the waiting
    // caller.
    XSync (d, False);
    area = leafArea;
}

void WindowDamageCounter::run()
{
    auto* d = asDisplay (display);
    Time lastPassTime = 0;

    while (keepRunning)
    {
        if (const auto requested = requestedTopLevel.exchange (0); requested != 0)
        {
            for (auto damage : damages)
                XDamageDestroy (d, damage);

            damages.clear();
            leaves.clear();
            topLevel = requested;
            lastPassTime = 0;
            takeUpWindows (topLevel);
        }

        bool windowsChanged = false;
        double firstDamageMs = -1.0;

        while (XPending (d) > 0)
        {
            XEvent event;
            XNextEvent (d, &event);

            if (event.type == MapNotify || event.type == UnmapNotify || event.type == CreateNotify ||
                event.type == ReparentNotify || event.type == ConfigureNotify)
            {
                // Only noted here, so a burst of window events costs one walk of the tree after
                // the queue is empty.
                windowsChanged = true;
                continue;
            }

            if (event.type == DestroyNotify)
            {
                // The server frees a destroyed window's damage object itself.
                const auto gone = event.xdestroywindow.window;

                if (const auto it = std::find (leaves.begin(), leaves.end(), gone); it != leaves.end())
                {
                    // Erased before the leaf, as the index comes from an iterator that erasing the
                    // leaf invalidates.
                    damages.erase (damages.begin() + (it - leaves.begin()));
                    leaves.erase (it);
                }

                windowsChanged = true;
                continue;
            }

            if (event.type != damageEventBase + XDamageNotify)
                continue;

            if (firstDamageMs < 0.0)
                firstDamageMs = nowMs();

            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&> (event);
            ++rectangles;
            // Raw rectangles are counted in full even where they overlap, so the sum can exceed
            // the window's area.
            pixels += (std::int64_t) damage.area.width * damage.area.height;

            // Consecutive rectangles with one server timestamp form one pass: times 500, 500, 516
            // make 3 rectangles and 2 passes.
            if (damage.timestamp != lastPassTime)
            {
                ++passes;
                lastPassTime = damage.timestamp;
            }
        }

        const auto leafBefore = largestLeaf;

        if (windowsChanged && topLevel != 0)
            takeUpWindows (topLevel);

        // A window taken up after it was drawn into raised no damage for that: read it now.
        if (largestLeaf != leafBefore && largestLeaf != 0 && firstDamageMs < 0.0)
            firstDamageMs = nowMs();

        if (firstDamageMs >= 0.0)
        {
            const std::scoped_lock lock (framesLock);

            if (recording && frames.size() < frameLimit)
                if (auto frame = grab (firstDamageMs); ! frame.pixels.empty())
                    frames.push_back (std::move (frame));
        }

        if (grabRequested.exchange (false))
        {
            requestedGrab = grab (nowMs());
            grabDone = true;
        }

        // The round trips above may have moved events from the socket into Xlib's queue, where
        // poll() would not see them.
        if (XPending (d) > 0)
            continue;

        pollfd fds[] = { { ConnectionNumber (d), POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
        poll (fds, 2, -1);

        char drained[64];
        // The pipe is non-blocking, so this ends once it is empty; a byte left behind would make
        // the next poll() return at once.
        while (read (wakePipe[0], drained, sizeof (drained)) > 0)
        {
        }
    }

    for (auto damage : damages)
        XDamageDestroy (d, damage);
}
