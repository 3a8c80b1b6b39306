#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <thread>

// Streams audio through a hosted plug-in on its own thread, as a host's audio thread
// does: a block every 5 ms, each filled by `fill`, until the thread is destroyed.
class AudioThread
{
public:
    using Fill = std::function<void (juce::AudioBuffer<float>&, juce::Random&)>;

    AudioThread (juce::AudioPluginInstance& pluginToRun, int blockSize, Fill fillBlock, juce::int64 seed)
        : plugin (pluginToRun)
        , block (2, blockSize)
        , fill (std::move (fillBlock))
        , random (seed)
        , thread ([this] { run(); })
    {
    }

    ~AudioThread()
    {
        keepRunning = false;
        thread.join();
    }

    int blocksProcessed() const { return blocks.load(); }

private:
    void run()
    {
        juce::MidiBuffer midi;

        while (keepRunning)
        {
            fill (block, random);
            plugin.processBlock (block, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    juce::AudioPluginInstance& plugin;
    juce::AudioBuffer<float> block;
    Fill fill;
    juce::Random random;
    std::atomic<bool> keepRunning { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (AudioThread)
};
