#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Counts what a window's owner draws into it, as the X server sees it: every
// rectangle the client puts into the window raises an XDamage event. Runs on
// its own thread with its own X connection, which sleeps until the server or the
// host has something for it, so nothing of it is charged to the host's message
// thread.
//
// Watches the childless windows nested in a top-level window's embedding
// socket, which is where an embedded plug-in editor draws, and takes them up as
// soon as the plug-in maps them. Rectangles that share a server timestamp count
// as one repaint pass.
//
// While recording, it also reads the largest watched window's pixels back from
// the server after every pass: the frames a user would have seen, each with the
// time its first rectangle arrived.
class WindowDamageCounter
{
public:
    struct Totals
    {
        std::int64_t passes = 0;
        std::int64_t rectangles = 0;
        std::int64_t pixels = 0;
    };

    struct Frame
    {
        double timeMs = 0.0; // juce::Time::getMillisecondCounterHiRes when the pass arrived
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row
    };

    WindowDamageCounter();
    ~WindowDamageCounter();

    bool isAvailable() const noexcept { return display != nullptr; }

    // Watches the childless windows under topLevel from now on, including those
    // mapped later. Totals restart from zero.
    void watch (unsigned long topLevel);

    // Pixels of the watched windows together; 0 until the plug-in's window is there.
    std::int64_t watchedArea() const noexcept { return area.load(); }

    Totals totals() const noexcept;
    void reset() noexcept;

    // Keeps up to maxFrames frames from now on (frames after that are dropped).
    void startRecording (size_t maxFrames);

    // Stops recording and returns the frames, oldest first.
    std::vector<Frame> stopRecording();

    // Reads the largest watched window's pixels now; an empty frame if none is watched.
    Frame grabNow();

private:
    void run();
    void wake();
    void takeUpWindows (unsigned long topLevel);
    Frame grab (double timeMs) const;

    void* display = nullptr;
    int damageEventBase = 0;
    int wakePipe[2] { -1, -1 };
    std::atomic<unsigned long> requestedTopLevel { 0 };
    std::atomic<std::int64_t> area { 0 };
    std::atomic<std::int64_t> passes { 0 }, rectangles { 0 }, pixels { 0 };
    std::atomic<bool> keepRunning { true };

    // Owned by the thread.
    unsigned long topLevel = 0;
    unsigned long largestLeaf = 0;
    std::vector<unsigned long> damages;
    std::vector<unsigned long> leaves;

    std::mutex framesLock;
    bool recording = false;
    size_t frameLimit = 0;
    std::vector<Frame> frames;
    std::atomic<bool> grabRequested { false };
    Frame requestedGrab;
    std::atomic<bool> grabDone { false };

    std::thread thread;
};
