#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "../support/AudioThread.h"

#include <gtest/gtest.h>

// Noise at 0.8 of full scale, the same on no two channels.
inline void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.8f * (random.nextFloat() * 2.0f - 1.0f));
}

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
        AudioThread audio (plugin, 256, fillWithNoise, 3);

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
