// Feeds any blob to setStateInformation, as a host does with a project file that
// may be damaged, truncated, from another plug-in or from a newer build.
//
// Invariants, each checked on every input:
// - the load never crashes and trips no sanitizer;
// - a blob that is not our state changes no parameter;
// - a parameter that the document does not mention keeps its value;
// - afterwards every parameter is finite, inside its range and on its step;
// - the next save is a well-formed blob, and loading it into a fresh instance
//   gives exactly the same values, and saving that instance gives the same bytes;
// - audio processed after the load stays finite.
//
// Besides libFuzzer's own mutations, one input in four has one of its elements
// wrapped in new ones, a few levels or about as many as the state's depth limit,
// so that deep nesting and the limit itself are explored.

#include "FuzzSupport.h"

#include "../support/ParameterSetting.h"
#include "processor/CorvalenAudioProcessor.h"
#include "processor/StateDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const juce::Identifier stateType { "SKELLVANE_STATE" };
const juce::Identifier idProperty { "id" };
constexpr uint32_t stateMagic = 0x21324356;

struct PresetValue
{
    const char* id;
    float value;
};

// Differs from every default, so a load that resets or drops a value shows.
constexpr PresetValue valuesBeforeLoad[] = {
    { "corvalen", 42.0f },  { "rainbow", 1.0f },         { "width", 11.0f },
    { "harmonics", 22.0f }, { "micro_delay", 33.0f },    { "depth", 44.0f },
    { "glue", 55.0f },      { "rainbow_amount", 66.0f }, { "mono_below", 250.0f },
};

float rawValue (CorvalenAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

juce::Array<float> rawValues (CorvalenAudioProcessor& processor)
{
    juce::Array<float> values;

    for (auto* parameter : FuzzSupport::parametersOf (processor))
        values.add (rawValue (processor, parameter->getParameterID()));

    return values;
}

void setPresetValues (CorvalenAudioProcessor& processor)
{
    for (const auto& preset : valuesBeforeLoad)
        setParameter (processor, preset.id, preset.value);
}

void requireEveryValueLegal (CorvalenAudioProcessor& processor, const char* when)
{
    for (auto* parameter : FuzzSupport::parametersOf (processor))
    {
        const auto id = parameter->getParameterID();
        const auto raw = rawValue (processor, id);
        const auto normalised = parameter->getValue();
        const auto& range = parameter->getNormalisableRange();

        if (! std::isfinite (raw) || raw < range.start || raw > range.end)
            FuzzSupport::fail (juce::String (when) + ": \"" + id + "\" holds " + juce::String (raw, 9) + ", outside " +
                               juce::String (range.start) + ".." + juce::String (range.end));

        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            FuzzSupport::fail (juce::String (when) + ": \"" + id + "\" has normalised value " +
                               juce::String (normalised, 9));

        if (range.snapToLegalValue (raw) != raw)
            FuzzSupport::fail (juce::String (when) + ": \"" + id + "\" holds " + juce::String (raw, 9) +
                               ", which is off its step " + juce::String (range.interval));
    }
}

// Our own reading of the blob, through the framework's public wrapper, to know
// what the load was supposed to do: nothing for a foreign or damaged blob, and
// nothing to a parameter that the document leaves out.
struct ExpectedLoad
{
    bool known = true; // false: our own reading could not look; any outcome but a fault is fine
    bool accepted = false;
    juce::StringArray mentionedIds;
};

// The framework's XML reader has faults of its own that our reading must step
// around, whatever the plug-in does about them: it steps over a UTF-8 sequence
// by its first byte alone (a broken sequence makes it read past the text), and
// it loops forever on a processing instruction inside an element that text
// follows. Texts that could reach either are not read here.
bool frameworkCanReadText (const uint8_t* data, size_t size)
{
    if (size <= 8)
        return true;

    const auto length = (int) juce::ByteOrder::littleEndianInt (data + 4);

    if (length <= 0)
        return true;

    const auto* text = reinterpret_cast<const char*> (data) + 8;
    const auto available = (int) std::min (size - 8, (size_t) length);

    if (! FuzzSupport::isStrictUtf8 (text, (size_t) available))
        return false;

    // Past the XML declaration, if the text opens with one, no "<?" may follow.
    const std::string_view document (text, (size_t) (std::find (text, text + available, '\0') - text));
    auto body = document.find_first_not_of (" \t\r\n");

    if (body == std::string_view::npos)
        return true;

    if (document.compare (body, 5, "<?xml") == 0)
    {
        const auto endOfDeclaration = document.find ("?>", body);

        if (endOfDeclaration == std::string_view::npos)
            return true;

        body = endOfDeclaration + 2;
    }

    return document.find ("<?", body) == std::string_view::npos;
}

ExpectedLoad expectedLoadOf (const uint8_t* data, size_t size)
{
    ExpectedLoad expected;

    if (! frameworkCanReadText (data, size))
    {
        expected.known = false;
        return expected;
    }

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) size);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return expected;

    expected.accepted = true;

    // The tree's view of the children, as the parameters see it: of a repeated
    // attribute the tree keeps both, and the first is the one that is read.
    for (const auto& child : juce::ValueTree::fromXml (*xml))
        if (child.isValid())
            expected.mentionedIds.addIfNotAlreadyThere (child.getProperty (idProperty).toString());

    return expected;
}

juce::MemoryBlock save (CorvalenAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void requireWellFormedBlob (const juce::MemoryBlock& block)
{
    if (block.getSize() <= 9)
        FuzzSupport::fail ("save wrote " + juce::String ((int) block.getSize()) + " bytes");

    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    const auto field = [bytes] (size_t offset)
    {
        uint32_t value = 0;
        std::memcpy (&value, bytes + offset, sizeof (value));
        return juce::ByteOrder::swapIfBigEndian (value);
    };

    if (field (0) != stateMagic)
        FuzzSupport::fail ("saved blob starts with " + juce::String::toHexString ((int) field (0)));

    if (field (4) != (uint32_t) (block.getSize() - 9))
        FuzzSupport::fail ("saved length field " + juce::String (field (4)) + " for a blob of " +
                           juce::String ((int) block.getSize()) + " bytes");

    if (bytes[block.getSize() - 1] != 0)
        FuzzSupport::fail ("saved blob does not end with a zero byte");
}

void requireFiniteAudioAfterLoad (CorvalenAudioProcessor& processor)
{
    constexpr int numFrames = 64;
    juce::AudioBuffer<float> buffer (2, numFrames);
    juce::MidiBuffer midi;

    for (auto i = 0; i < numFrames; ++i)
    {
        buffer.setSample (0, i, 0.5f * std::sin (0.07f * (float) i));
        buffer.setSample (1, i, 0.5f * std::cos (0.05f * (float) i));
    }

    processor.prepareToPlay (48000.0, numFrames);
    processor.processBlock (buffer, midi);
    processor.releaseResources();

    for (auto channel = 0; channel < 2; ++channel)
        for (auto i = 0; i < numFrames; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                FuzzSupport::fail ("non-finite output sample after the load, channel " + juce::String (channel) +
                                   ", frame " + juce::String (i));
}
} // namespace

namespace
{
// How many levels to wrap: a few, or about as many as the depth limit allows.
size_t levelsToWrap (std::minstd_rand& random)
{
    const auto limit = (size_t) StateDocument::maxDepth;

    switch (random() % 3)
    {
        case 0:
            return 1 + random() % 8;
        case 1:
            return limit - 3 + random() % 6;
        default:
            return 1 + random() % (2 * limit);
    }
}

// Wraps the element whose start tag begins at a '<' chosen at random in `levels`
// elements "<w>", closed just before the next closing tag (or at the end of the
// text), as the XML reader closes elements. The length field grows with the text.
size_t wrapAnElement (uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& random)
{
    std::vector<size_t> starts;

    for (size_t i = 8; i + 1 < size; ++i)
        if (data[i] == '<' && std::isalpha (data[i + 1]))
            starts.push_back (i);

    if (starts.empty())
        return 0;

    const auto start = starts[random() % starts.size()];
    const std::string_view text (reinterpret_cast<const char*> (data), size);
    const auto closing = text.find ("</", start + 1);
    const auto end = closing == std::string_view::npos ? size : closing;

    const std::string opening = "<w>", closingTag = "</w>";
    const auto room = maxSize > size ? (maxSize - size) / (opening.size() + closingTag.size()) : 0;
    const auto levels = std::min (levelsToWrap (random), room);

    if (levels == 0)
        return 0;

    std::string wrapped (text.substr (0, start));

    for (size_t k = 0; k < levels; ++k)
        wrapped += opening;

    wrapped += text.substr (start, end - start);

    for (size_t k = 0; k < levels; ++k)
        wrapped += closingTag;

    wrapped += text.substr (end);

    const auto length = juce::ByteOrder::littleEndianInt (data + 4) + (uint32_t) (wrapped.size() - size);
    const auto stored = juce::ByteOrder::swapIfBigEndian (length);
    std::memcpy (wrapped.data() + 4, &stored, sizeof (stored));

    std::memcpy (data, wrapped.data(), wrapped.size());
    return wrapped.size();
}
} // namespace

extern "C" size_t LLVMFuzzerMutate (uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator (uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random (seed);

    if (size > 8 && random() % 4 == 0)
        if (const auto wrappedSize = wrapAnElement (data, size, maxSize, random); wrappedSize > 0)
            return wrappedSize;

    return LLVMFuzzerMutate (data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzSupport::startFramework ([] { CorvalenAudioProcessor warmUp; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // setStateInformation takes an int; a host never hands over 2 GiB of state.
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    {
        CorvalenAudioProcessor loaded;
        setPresetValues (loaded);
        const auto before = rawValues (loaded);

        // The plug-in reads the blob first: a fault in the reading shows in its own frames.
        loaded.setStateInformation (data, (int) size);
        FuzzSupport::deliverPendingMessages();
        requireEveryValueLegal (loaded, "after loading the input");

        const auto expected = expectedLoadOf (data, size);

        const auto after = rawValues (loaded);
        const auto parameters = FuzzSupport::parametersOf (loaded);

        for (auto i = 0; i < parameters.size(); ++i)
        {
            const auto id = parameters[i]->getParameterID();

            if (expected.known && after[i] != before[i] && ! (expected.accepted && expected.mentionedIds.contains (id)))
                FuzzSupport::fail ("\"" + id + "\" changed from " + juce::String (before[i], 9) + " to " +
                                   juce::String (after[i], 9) +
                                   (expected.accepted ? " although the document does not mention it"
                                                      : " although the blob is not a state of ours"));
        }

        const auto firstSave = save (loaded);
        requireWellFormedBlob (firstSave);

        CorvalenAudioProcessor reloaded;
        reloaded.setStateInformation (firstSave.getData(), (int) firstSave.getSize());
        FuzzSupport::deliverPendingMessages();
        requireEveryValueLegal (reloaded, "after loading the saved state into a fresh instance");

        const auto reloadedValues = rawValues (reloaded);

        for (auto i = 0; i < parameters.size(); ++i)
            if (reloadedValues[i] != after[i])
                FuzzSupport::fail ("\"" + parameters[i]->getParameterID() + "\" was " + juce::String (after[i], 9) +
                                   " when saved and " + juce::String (reloadedValues[i], 9) + " when loaded back");

        const auto secondSave = save (reloaded);

        if (secondSave != firstSave)
            FuzzSupport::fail (
                "saving the loaded-back state gives other bytes:\n  first:  " + firstSave.toString().substring (8) +
                "\n  second: " + secondSave.toString().substring (8));

        requireFiniteAudioAfterLoad (loaded);
    }

    FuzzSupport::deliverPendingMessages();
    return 0;
}
