// Measures what a plug-in's editor costs its host: one run loads one VST3
// bundle, opens, idles, closes and reopens its editor, and prints one
// "name value" line per figure. scripts/benchmark editor runs it in alternating
// rounds on Skellvane and on a floor reference and sets the figures side by side.
//
//   SkellvaneEditorBenchmarkHost BUNDLE [--idle-seconds S] [--cycles N]

#include "WindowDamageCounter.h"
#include "support/ConsoleX11.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

// Declared by JUCE's own code that runs a message loop of its own: dispatches the
// next event, sleeping in the event loop's poll() until one arrives.
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int furtherInstances = 4;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// This thread's CPU time so far, in milliseconds.
double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec * 1.0e-6;
}

// This thread's time in the kernel so far, in milliseconds: waking up, and
// handing the X server what it drew.
double threadSystemMs()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_stime.tv_sec * 1000.0 + (double) usage.ru_stime.tv_usec * 0.001;
}

// Resident memory in MB, after the allocator has handed freed pages back.
double residentMb()
{
    malloc_trim (0);
    long pages = 0, resident = 0;
    std::ifstream ("/proc/self/statm") >> pages >> resident;
    return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

void print (const char* name, double value)
{
    std::printf ("%s %.3f\n", name, value);
    std::fflush (stdout);
}

// Runs the message loop for ms, asleep whenever nothing is due: a one-shot timer
// ends it. (runDispatchLoopUntil would wake every millisecond to look at the
// clock, which costs the message thread more than an idle editor does.)
void runMessageLoop (double ms)
{
    auto done = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (juce::jmax (1, juce::roundToInt (ms)), [done] { *done = true; });

    while (! *done)
        juce::detail::dispatchNextMessageOnSystemQueue (false);
}

// Feeds the plug-in real-time blocks of noise or of silence from its own thread.
class PacedAudio
{
public:
    explicit PacedAudio (juce::AudioPluginInstance& p)
        : plugin (p)
    {
        thread = std::thread ([this] { run(); });
    }

    ~PacedAudio()
    {
        keepRunning = false;
        thread.join();
    }

    void setSilent (bool silent) { playSilence = silent; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);
        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto next = std::chrono::steady_clock::now();

        while (keepRunning)
        {
            const auto gain = playSilence ? 0.0f : 0.5f;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, gain * (random.nextFloat() * 2.0f - 1.0f));

            plugin.processBlock (buffer, midi);
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> keepRunning { true }, playSilence { false };
    std::thread thread;
};

// The host's window around a plug-in editor.
class EditorWindow
{
public:
    EditorWindow (juce::AudioPluginInstance& plugin, WindowDamageCounter& counter)
        : damage (counter)
    {
        editor.reset (plugin.createEditorIfNeeded());

        if (editor == nullptr)
            return;

        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    ~EditorWindow() { close(); }

    bool isOpen() const { return editor != nullptr; }

    // Runs the message loop until the plug-in's window is on screen and drawn
    // over at least once in full, then settleMs longer; false after timeoutMs.
    bool waitUntilDrawn (double timeoutMs, double settleMs)
    {
        const auto until = nowMs() + timeoutMs;
        damage.watch ((unsigned long) editor->getWindowHandle());

        while (damage.watchedArea() == 0 || damage.totals().pixels < damage.watchedArea())
        {
            if (nowMs() > until)
                return false;

            runMessageLoop (50.0);
        }

        if (settleMs > 0.0)
            runMessageLoop (settleMs);

        return true;
    }

    void close()
    {
        if (editor == nullptr)
            return;

        editor->removeFromDesktop();
        editor.reset();
    }

private:
    WindowDamageCounter& damage;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

std::unique_ptr<juce::AudioPluginInstance> load (const juce::PluginDescription& type)
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (type, sampleRate, blockSize, error);

    if (instance == nullptr)
        std::fprintf (stderr, "cannot load the plug-in: %s\n", error.toRawUTF8());

    return instance;
}

// The share of pixels in which two frames agree exactly.
double sharedPixels (const WindowDamageCounter::Frame& a, const WindowDamageCounter::Frame& b)
{
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 0.0;

    size_t same = 0;

    for (size_t i = 0; i < a.pixels.size(); ++i)
        same += a.pixels[i] == b.pixels[i] ? 1 : 0;

    return (double) same / (double) a.pixels.size();
}

// The frames of the first second or so that the recording keeps: enough for
// the mapped, still blank window and the passes that draw it.
constexpr size_t recordedFrames = 40;

// A frame shows the editor once it agrees with the settled window in this share
// of its pixels: what animates (lamps with noise playing, a read-out) may differ.
constexpr double paintedShare = 0.9;

// Opens the editor and prints how long after its creation the window first
// showed the editor's own picture: the first frame on screen that matches the
// window as it stands once it has settled (a frame taken a second after
// it was first drawn over in full), not merely the first that the window mapped.
std::unique_ptr<EditorWindow> open (juce::AudioPluginInstance& plugin, WindowDamageCounter& damage,
                                    const char* paintFigure)
{
    damage.startRecording (paintFigure != nullptr ? recordedFrames : 0);
    const auto start = nowMs();
    auto window = std::make_unique<EditorWindow> (plugin, damage);

    if (! window->isOpen() || ! window->waitUntilDrawn (10000.0, paintFigure != nullptr ? 1000.0 : 0.0))
    {
        damage.stopRecording();
        std::fprintf (stderr, "the editor did not open and paint\n");
        return nullptr;
    }

    const auto frames = damage.stopRecording();

    if (paintFigure == nullptr)
        return window;

    const auto settled = damage.grabNow();

    for (const auto& frame : frames)
    {
        if (sharedPixels (frame, settled) >= paintedShare)
        {
            print (paintFigure, frame.timeMs - start);
            return window;
        }
    }

    std::fprintf (stderr, "none of the first %zu frames on screen shows the settled window\n", frames.size());
    return nullptr;
}

void closeTimed (std::unique_ptr<EditorWindow> window, const char* figure)
{
    const auto start = nowMs();
    window.reset();
    print (figure, nowMs() - start);
}

// Message-thread CPU and repaints while the open editor idles.
void measureIdle (WindowDamageCounter& damage, double seconds, const char* what)
{
    damage.reset();
    const auto cpuStart = threadCpuMs();
    const auto systemStart = threadSystemMs();
    const auto start = nowMs();
    runMessageLoop (seconds * 1000.0);
    const auto elapsed = (nowMs() - start) * 0.001;
    const auto cpu = threadCpuMs() - cpuStart;
    const auto system = threadSystemMs() - systemStart;
    const auto t = damage.totals();

    const auto figure = [what] (const char* name) { return juce::String (name) + "_" + what; };
    print (figure ("cpu_ms_per_s").toRawUTF8(), cpu / elapsed);
    print (figure ("cpu_kernel_ms_per_s").toRawUTF8(), system / elapsed);
    print (figure ("passes_per_s").toRawUTF8(), (double) t.passes / elapsed);
    print (figure ("rectangles_per_s").toRawUTF8(), (double) t.rectangles / elapsed);
    print (figure ("kpixels_per_s").toRawUTF8(), (double) t.pixels / elapsed * 0.001);
}

int run (const juce::String& bundle, double idleSeconds, int cycles)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle);

    if (types.isEmpty())
    {
        std::fprintf (stderr, "no VST3 plug-in in %s\n", bundle.toRawUTF8());
        return 1;
    }

    WindowDamageCounter damage;

    if (! damage.isAvailable())
    {
        std::fprintf (stderr, "needs an X display with the DAMAGE extension\n");
        return 1;
    }

    auto memory = residentMb();
    auto start = nowMs();
    auto plugin = load (*types[0]);

    if (plugin == nullptr)
        return 1;

    print ("load_ms", nowMs() - start);
    print ("load_mb", residentMb() - memory);

    {
        memory = residentMb();
        start = nowMs();
        std::vector<std::unique_ptr<juce::AudioPluginInstance>> more;

        for (int i = 0; i < furtherInstances; ++i)
            more.push_back (load (*types[0]));

        print ("instance_ms", (nowMs() - start) / furtherInstances);
        print ("instance_mb", (residentMb() - memory) / furtherInstances);
    }

    plugin->enableAllBuses();
    plugin->prepareToPlay (sampleRate, blockSize);
    PacedAudio audio (*plugin);
    runMessageLoop (300.0);

    const auto closedMemory = residentMb();
    auto window = open (*plugin, damage, "first_paint_ms");

    if (window == nullptr)
        return 1;

    runMessageLoop (500.0);
    print ("open_mb", residentMb() - closedMemory);

    measureIdle (damage, idleSeconds, "noise");
    audio.setSilent (true);
    runMessageLoop (3000.0); // the lamps fade out
    measureIdle (damage, idleSeconds, "silence");
    audio.setSilent (false);

    closeTimed (std::move (window), "close_ms");
    runMessageLoop (500.0);
    print ("after_close_mb", residentMb() - closedMemory);

    window = open (*plugin, damage, "reopen_paint_ms");

    if (window == nullptr)
        return 1;

    runMessageLoop (500.0);
    closeTimed (std::move (window), "reclose_ms");

    if (cycles > 0)
    {
        // The framework's image cache lets unused images go after a few seconds.
        runMessageLoop (8000.0);
        const auto before = residentMb();

        for (int i = 0; i < cycles; ++i)
        {
            window = open (*plugin, damage, nullptr);

            if (window == nullptr)
                return 1;

            window.reset();
            runMessageLoop (20.0);
        }

        runMessageLoop (8000.0);
        print ("cycles", cycles);
        print ("cycles_growth_mb", residentMb() - before);
    }

    plugin->releaseResources();
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    prepareXlibForConsoleHost();
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    double idleSeconds = 10.0;
    int cycles = 0;
    juce::String bundle;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--idle-seconds" && i + 1 < args.size())
            idleSeconds = args[++i].getDoubleValue();
        else if (args[i] == "--cycles" && i + 1 < args.size())
            cycles = args[++i].getIntValue();
        else if (bundle.isEmpty() && ! args[i].startsWith ("--"))
            bundle = args[i];
        else
            bundle = {};
    }

    if (bundle.isEmpty() || idleSeconds <= 0.0 || cycles < 0)
    {
        std::fprintf (stderr, "usage: SkellvaneEditorBenchmarkHost BUNDLE [--idle-seconds S] [--cycles N]\n");
        return 2;
    }

    return run (bundle, idleSeconds, cycles);
}
