#include "FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace juce::detail
{
// The framework's own step of its message loop (juce_Messaging_linux.cpp). The
// public loops that return by themselves are compiled only with modal loops,
// which the plug-in's build leaves off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace FuzzSupport
{
namespace
{
// Plain pointers: exit must not destroy these on its own, in an order of its choosing.
juce::ScopedJuceInitialiser_GUI* framework = nullptr;
std::vector<std::function<void()>>* endings = nullptr;

void shutDown()
{
    if (endings != nullptr)
    {
        for (auto end = endings->rbegin(); end != endings->rend(); ++end)
            (*end)();

        delete endings;
        endings = nullptr;
    }

    delete framework;
    framework = nullptr;
}
} // namespace

void startFramework (const std::function<void()>& warmUp)
{
    if (framework != nullptr)
        return;

    framework = new juce::ScopedJuceInitialiser_GUI();
    endings = new std::vector<std::function<void()>>();
    warmUp();
    std::atexit (shutDown);
}

void endBeforeShutdown (std::function<void()> end)
{
    endings->push_back (std::move (end));
}

void deliverPendingMessages()
{
    // Bounded: a message that posts another must not keep one input running forever.
    for (auto i = 0; i < 1000; ++i)
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            return;
}

void fail (const juce::String& what)
{
    std::fprintf (stderr, "\n==== invariant violated: %s\n", what.toRawUTF8());
    std::fflush (stderr);
    std::abort();
}

bool isStrictUtf8 (const char* text, size_t size)
{
    for (size_t i = 0; i < size && text[i] != 0;)
    {
        const auto lead = (uint8_t) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        const auto numContinuations = (lead >= 0xc2 && lead <= 0xdf)   ? 1
                                      : (lead >= 0xe0 && lead <= 0xef) ? 2
                                      : (lead >= 0xf0 && lead <= 0xf4) ? 3
                                                                       : 0;

        if (numContinuations == 0 || size - i <= (size_t) numContinuations)
            return false;

        for (size_t k = 1; k <= (size_t) numContinuations; ++k)
            if (((uint8_t) text[i + k] & 0xc0) != 0x80)
                return false;

        i += (size_t) numContinuations + 1;
    }

    return true;
}

juce::Array<juce::RangedAudioParameter*> parametersOf (juce::AudioProcessor& processor)
{
    juce::Array<juce::RangedAudioParameter*> result;

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            fail ("parameter " + juce::String (parameter->getParameterIndex()) + " is not a ranged parameter");

        result.add (ranged);
    }

    return result;
}
} // namespace FuzzSupport
