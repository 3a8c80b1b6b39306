#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <functional>

// What both fuzzers share: the framework started once per process, the
// processor's parameters in host order, and a failure that libFuzzer records as
// a crash together with the input that caused it.
namespace FuzzSupport
{
// Starts the framework for the whole run; the parameter tree needs a message
// manager, and the fuzzing thread becomes the message thread, as a host's main
// thread is. The framework is shut down at exit, after whatever was handed to
// endBeforeShutdown. Some of the framework's statics are made only when first
// used (the list of objects deleted at shutdown, the timer thread's), and the
// shutdown needs them: warmUp uses them once, so that they are made before the
// shutdown is registered and are therefore still there when it runs.
void startFramework (const std::function<void()>& warmUp);

// Runs at exit, before the framework shuts down (last handed over, first run).
void endBeforeShutdown (std::function<void()> end);

// Delivers what the framework posted to the message queue while an input ran,
// so that nothing piles up over millions of inputs.
void deliverPendingMessages();

// Prints what went wrong and aborts; libFuzzer saves the input as crash-<hash>.
[[noreturn]] void fail (const juce::String& what);

// Whether every multi-byte sequence is complete and well formed, up to the first
// zero byte. The framework's own check (CharPointer_UTF8::isValidString) lets
// through lead bytes whose continuation bytes are missing, such as "\xe6\xe6\xe6",
// and its text functions then step past the end of such a text.
// A deliberate second copy of StateDocument.cpp's check: the oracle must not share the code it judges.
bool isStrictUtf8 (const char* text, size_t size);

// The processor's own parameters in host order ("corvalen" first, "mono_below" last).
juce::Array<juce::RangedAudioParameter*> parametersOf (juce::AudioProcessor& processor);
} // namespace FuzzSupport
