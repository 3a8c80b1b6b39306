#include "support/ConsoleX11.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// JUCE's message manager, image cache and typefaces need the framework to be
// initialised for the whole run, as a host application would have it.
int main (int argc, char** argv)
{
    prepareXlibForConsoleHost();
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
