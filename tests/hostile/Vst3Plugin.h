/*
 * Loads a built VST3 bundle and drives one stereo instance of its audio effect from a test. The
 * module opens the library, runs the entry point and holds the factory; the instance makes its
 * component and controller from that factory, so the module has to outlive it. The constructors
 * report no errors: a step that fails leaves null pointers, and isValid is to be asked before
 * anything is processed. After that the order is activate, any number of process calls, then
 * deactivate, which the destructor makes up for if it was left out.
 */
#pragma once

#include "Vst3HostObjects.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace HostileHost
{
// The module file inside a VST3 bundle, on this platform.
inline juce::File moduleBinary (const juce::File& bundle)
{
#if JUCE_WINDOWS
    // Windows repeats the bundle's whole name: X.vst3 holds Contents/x86_64-win/X.vst3.
    return bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileName());
#else
    // Linux swaps the extension: X.vst3 holds Contents/x86_64-linux/X.so.
    return bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
#endif
}

// The bundle's module, opened as a host opens it: its entry point, then its factory.
class Vst3Module
{
public:
    explicit Vst3Module (const juce::File& bundle)
    {
        // If the library does not open, factory stays null and entered false, so findClass finds
        // nothing and the destructor makes no calls into it.
        if (! library.open (moduleBinary (bundle).getFullPathName()))
            return;

#if JUCE_WINDOWS
        using EntryFunction = bool (*)();
        if (auto entry = (EntryFunction) library.getFunction ("InitDll"))
            entered = entry();
#else
        using EntryFunction = bool (*) (void*);
        // The entry point on Linux takes the library's handle, the one on Windows takes nothing.
        // The result is kept because only a successful entry is paired with an exit call.
        if (auto entry = (EntryFunction) library.getFunction ("ModuleEntry"))
            entered = entry (library.getNativeHandle());
#endif

        using FactoryFunction = IPluginFactory* (*) ();

        if (auto getFactory = (FactoryFunction) library.getFunction ("GetPluginFactory"))
            factory = getFactory();
    }

    ~Vst3Module()
    {
        // The factory's code lives in the library, so it is released before the exit function
        // runs.
        if (factory != nullptr)
            factory->release();

        using ExitFunction = bool (*)();
#if JUCE_WINDOWS
        const char* exitName = "ExitDll";
#else
        const char* exitName = "ModuleExit";
#endif
        if (entered)
            if (auto exit = (ExitFunction) library.getFunction (exitName))
                exit();
    }

    // The class ID of the factory's first class of the category, e.g. kVstAudioEffectClass.
    bool findClass (const char* category, TUID cid) const
    {
        // The null test stands in the loop condition, so a module without a factory ends up at the
        // plain false below.
        for (int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
        {
            PClassInfo info {};

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, category) == 0)
            {
                // As a parameter, cid is only a pointer, so the 16 bytes to copy come from the
                // type TUID and not from sizeof (cid).
                std::memcpy (cid, info.cid, sizeof (TUID));
                return true;
            }
        }

        return false;
    }

    IPluginFactory* factory = nullptr;

private:
    // Closed by its own destructor, which runs after the body of ~Vst3Module has finished with the
    // library's functions.
    juce::DynamicLibrary library;
    bool entered = false;
};

// One stereo instance driven through the VST3 interfaces alone: its component,
// processor and controller, connected as a host connects them.
class Vst3Instance
{
public:
    explicit Vst3Instance (Vst3Module& module)
    {
        TUID cid {};

        // findClass is false for a null factory, so createInstance is reached only with a factory
        // and a class ID.
        if (! module.findClass (kVstAudioEffectClass, cid) ||
            module.factory->createInstance (cid, Vst::IComponent::iid, (void**) &component) != kResultOk)
            return;

        component->initialize (nullptr);
        component->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor);

        TUID controllerCid {};

        // If the component names no controller class, or the factory cannot make it, controller
        // stays null and isValid is false.
        if (component->getControllerClassId (controllerCid) == kResultOk &&
            module.factory->createInstance (controllerCid, Vst::IEditController::iid, (void**) &controller) ==
                kResultOk)
        {
            controller->initialize (nullptr);
            connect();
        }

        // A VST3 host activates the buses it uses; these are the ones process fills.
        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    }

    // Takes down in reverse: processing, connection, controller, component. The pointers are
    // tested because the constructor may have stopped early.
    ~Vst3Instance()
    {
        if (active)
            deactivate();

        disconnect();

        if (controller != nullptr)
        {
            controller->terminate();
            controller->release();
        }

        if (processor != nullptr)
            processor->release();

        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }

    bool isValid() const { return component != nullptr && processor != nullptr && controller != nullptr; }

    // setupProcessing with this maximum block, then the component made active and processing.
    bool activate (double sampleRate, int maxSamplesPerBlock)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };

        // The setup has to come before setActive, as VST3 allows it only while the component is
        // inactive. If either call is refused, active stays false and the destructor skips
        // deactivate.
        if (processor->setupProcessing (setup) != kResultOk || component->setActive (true) != kResultOk)
            return false;

        processor->setProcessing (true);
        active = true;
        return true;
    }

    void deactivate()
    {
        processor->setProcessing (false);
        component->setActive (false);
        active = false;
    }

    // One process call over numSamples frames of the two channels, in place when
    // output is null; parameter changes, if any, at the block's start.
    tresult process (float* const* input, float* const* output, int numSamples,
                     Vst::IParameterChanges* changes = nullptr)
    {
        Vst::AudioBusBuffers inputBus {};
        inputBus.numChannels = 2;
        inputBus.channelBuffers32 = const_cast<float**> (input);

        Vst::AudioBusBuffers outputBus {};
        outputBus.numChannels = 2;
        // In place, both buses share the same channel pointers, so the plug-in writes over the
        // caller's input.
        outputBus.channelBuffers32 = const_cast<float**> (output != nullptr ? output : input);

        Vst::ProcessData data {};
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        // Passed on unchecked: whether it fits the maximum given to activate is up to the caller.
        data.numSamples = numSamples;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
        data.inputParameterChanges = changes;
        return processor->process (data);
    }

    // A process call without audio, which only delivers parameter changes.
    tresult flushParameters (Vst::IParameterChanges& changes)
    {
        // The empty initialiser leaves zero samples and zero buses, which is how VST3 marks a
        // flush.
        Vst::ProcessData data {};
        data.symbolicSampleSize = Vst::kSample32;
        data.inputParameterChanges = &changes;
        return processor->process (data);
    }

    // The ID the controller shows for the parameter of this title.
    Vst::ParamID parameterId (const juce::String& title) const
    {
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};

            if (controller->getParameterInfo (i, info) == kResultOk &&
                juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)) == title)
                return info.id;
        }

        // Marks the test as failed without stopping it, so the caller goes on with kNoParamId.
        ADD_FAILURE() << "no parameter titled " << title;
        return Vst::kNoParamId;
    }

    // Takes the component's state only; the controller's own is not asked for.
    std::vector<char> getState() const
    {
        MemoryStream stream;
        component->getState (&stream);
        return stream.bytes;
    }

    tresult setState (std::vector<char> bytes)
    {
        // A new stream stands at position 0, so the plug-in reads from the first byte.
        MemoryStream stream (std::move (bytes));
        return component->setState (&stream);
    }

    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;

private:
    // Links both directions, since each side sends its messages to the point it was given.
    void connect()
    {
        component->queryInterface (Vst::IConnectionPoint::iid, (void**) &componentPoint);
        controller->queryInterface (Vst::IConnectionPoint::iid, (void**) &controllerPoint);

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
        }
    }

    void disconnect()
    {
        // Both sides let go of each other before either is released, so neither is left holding a
        // released peer.
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }

        for (auto* point : { componentPoint, controllerPoint })
            if (point != nullptr)
                point->release();

        // With both pointers null, a second call does nothing.
        componentPoint = controllerPoint = nullptr;
    }

    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    bool active = false;
};
} // namespace HostileHost
