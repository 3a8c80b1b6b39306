#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// Counts what a window's owner draws into it, as the X server sees it: every
// rectangle the client puts into the window raises an XDamage event. Runs on
// its own thread with its own X connection, so nothing of it is charged to the
// host's message thread.
//
// Watches the childless windows nested in a top-level window's embedding
// socket, which is where an embedded plug-in editor draws. Rectangles that share a server timestamp
// count as one repaint pass.
class WindowDamageCounter
{
public:
    struct Totals
    {
        std::int64_t passes = 0;
        std::int64_t rectangles = 0;
        std::int64_t pixels = 0;
    };

    WindowDamageCounter();
    ~WindowDamageCounter();

    bool isAvailable() const noexcept { return display != nullptr; }

    // Starts watching the childless windows under topLevel now; false when none
    // exists yet. Totals restart from zero.
    bool watch (unsigned long topLevel);

    // Pixels of the watched windows together.
    std::int64_t watchedArea() const noexcept { return area.load(); }

    Totals totals() const noexcept;
    void reset() noexcept;

private:
    void run();

    void* display = nullptr;
    int damageEventBase = 0;
    std::atomic<unsigned long> watchedTopLevel { 0 };
    std::atomic<std::int64_t> area { 0 };
    std::atomic<std::int64_t> passes { 0 }, rectangles { 0 }, pixels { 0 };
    std::atomic<bool> resetRequested { false }, keepRunning { true };
    std::thread thread;
};
