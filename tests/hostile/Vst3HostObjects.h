/*
 * Gives a test the host side of VST3 that a plug-in talks to when it saves or restores its state
 * and when it takes parameter values in a process call. A common base answers interface queries
 * and replaces reference counting with fixed answers, so the objects live by C++ scope and have to
 * outlast the plug-in calls that use them. The stream keeps one position that reading, writing and
 * seeking share. The parameter changes are a list of queues, filled at construction, which the
 * plug-in reads by index.
 */
#pragma once

// The few objects a VST3 host hands a plug-in: a byte stream for its state and the
// parameter changes of one process call. Each is owned by the test, so reference
// counting is a formality.
#include <juce_audio_processors/juce_audio_processors.h>

// The interfaces alone (their IDs come with JUCE's VST3 hosting), not JUCE's whole
// set of SDK headers: those hold classes of the SDK's own implementation too,
// which the MinGW link-time optimiser then finds defined twice.
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace HostileHost
{
using namespace Steinberg;

// Knows two identities, FUnknown and Interface itself. An interface that Interface inherits in
// between would be answered with kNoInterface.
template <typename Interface> class OwnedByTest : public Interface
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, Interface::iid))
        {
            *object = static_cast<Interface*> (this);
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    // The fixed count means that a plug-in's release does not delete the object, which may sit on
    // the stack or inside a vector.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

class MemoryStream final : public OwnedByTest<IBStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream (std::vector<char> content)
        : bytes (std::move (content))
    {
    }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // What is left of the content caps the request: with 10 bytes, position 8 and 4 asked for,
        // count is 2. A negative request stays negative here and becomes 0 through the max below.
        const auto count = (int32) std::min<int64> (numBytes, (int64) bytes.size() - position);
        std::memcpy (buffer, bytes.data() + position, (size_t) std::max (count, 0));
        position += std::max (count, 0);

        if (numBytesRead != nullptr)
            *numBytesRead = std::max (count, 0);

        // A short or empty read succeeds too; the caller learns of the end from numBytesRead.
        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        // Grows only when the write runs past the end, else it overwrites in place: 10 bytes,
        // position 8 and 4 to write make 12.
        if (position + numBytes > (int64) bytes.size())
            bytes.resize ((size_t) (position + numBytes));

        std::memcpy (bytes.data() + position, buffer, (size_t) numBytes);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // Any mode other than set and current counts from the end.
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (int64) bytes.size();
        // Held within the content, so no seek leaves a gap: 20 in a stream of 10 bytes becomes 10.
        // The pointer arithmetic in read and write relies on it.
        position = std::clamp<int64> (base + pos, 0, (int64) bytes.size());

        if (result != nullptr)
            *result = position;

        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        *pos = position;
        return kResultOk;
    }

    std::vector<char> bytes;

private:
    int64 position = 0;
};

class ValueQueue final : public OwnedByTest<Vst::IParamValueQueue>
{
public:
    ValueQueue (Vst::ParamID id, double value)
        : paramId (id)
        , points { { 0, value } }
    {
    }

    Vst::ParamID PLUGIN_API getParameterId() override { return paramId; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value) override
    {
        // On a bad index both outputs stay as the caller left them.
        if (index < 0 || index >= getPointCount())
            return kResultFalse;

        sampleOffset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return kResultTrue;
    }

    // Appends without sorting by offset, so points come back in the order they were added.
    tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index) override
    {
        index = (int32) points.size();
        points.emplace_back (sampleOffset, value);
        return kResultTrue;
    }

private:
    Vst::ParamID paramId;
    std::vector<std::pair<int32, double>> points;
};

// One point per parameter, at the start of the block.
class ParameterChanges final : public OwnedByTest<Vst::IParameterChanges>
{
public:
    ParameterChanges() = default;

    // Each pair gets a queue of its own; an ID given twice makes two queues, not one with two
    // points.
    ParameterChanges (std::initializer_list<std::pair<Vst::ParamID, double>> changes)
    {
        for (const auto& [id, value] : changes)
            queues.emplace_back (id, value);
    }

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        // The pointer leads into the vector, which gains no queues after construction and so does
        // not move them.
        return index >= 0 && index < getParameterCount() ? &queues[(size_t) index] : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

private:
    std::vector<ValueQueue> queues;
};
} // namespace HostileHost
