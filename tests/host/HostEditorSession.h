#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Streams noise through the plug-in on its own thread, as a host's audio thread does.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& pluginToRun)
        : plugin (pluginToRun)
    {
        thread = std::thread ([this] { run(); });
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
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (3);

        while (keepRunning)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (channel, i, 0.8f * (random.nextFloat() * 2.0f - 1.0f));

            plugin.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> keepRunning { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};

inline bool haveDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// What a host does with an editor while the plug-in plays: opens it on the desktop,
// lets it run for a second, closes it, and does it all again.
inline void openAndCloseTheEditorTwiceWhileAudioRuns (juce::AudioPluginInstance& plugin)
{
    plugin.enableAllBuses();
    plugin.prepareToPlay (48000.0, 256);

    {
        AudioThread audio (plugin);

        for (int opening = 0; opening < 2; ++opening)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);

            editor->setTopLeftPosition (20, 20);
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);

            // A second of host life: the editor's timer ticks ~30 times while audio runs.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
            EXPECT_TRUE (editor->isShowing());
            EXPECT_EQ (editor->getWidth(), 750);
            EXPECT_EQ (editor->getHeight(), 730);

            editor->removeFromDesktop();
            editor.reset();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        }

        EXPECT_GT (audio.blocksProcessed(), 50);
    }

    plugin.releaseResources();
}
