#include "StateDocument.h"

#include "ParameterText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace StateDocument
{
namespace
{
float currentValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& paramId)
{
    return parameters.getRawParameterValue (paramId)->load (std::memory_order_relaxed);
}

void keepFirstOfRepeatedProperties (juce::ValueTree& tree)
{
    juce::NamedValueSet firstOfEach;

    for (auto i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        if (! firstOfEach.contains (name))
            firstOfEach.set (name, tree.getProperty (name));
    }

    if (firstOfEach.size() == tree.getNumProperties())
        return;

    tree.removeAllProperties (nullptr);

    for (const auto& property : firstOfEach)
        tree.setProperty (property.name, property.value, nullptr);
}

// Whether every multi-byte sequence is complete and well formed, up to the first
// zero byte. The framework's own check (CharPointer_UTF8::isValidString) lets
// through lead bytes whose continuation bytes are missing, such as "\xe6\xe6\xe6".
bool isStrictUtf8 (std::string_view text)
{
    for (size_t i = 0; i < text.size();)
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

        if (numContinuations == 0 || text.size() - i <= (size_t) numContinuations)
            return false;

        for (auto k = 1; k <= numContinuations; ++k)
            if (((uint8_t) text[i + (size_t) k] & 0xc0) != 0x80)
                return false;

        i += (size_t) numContinuations + 1;
    }

    return true;
}

bool mentionsParameter (const juce::ValueTree& tree, const juce::String& paramId)
{
    for (const auto& child : tree)
        if (child.getProperty (idProperty).toString() == paramId)
            return true;

    return false;
}
} // namespace

bool isSafeToParse (const void* data, int sizeInBytes)
{
    // The framework itself refuses these before reading any text.
    if (data == nullptr || sizeInBytes <= 8)
        return true;

    const auto* bytes = static_cast<const char*> (data);
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return true;

    // The same bytes as getXmlFromBinary reads, up to the first zero byte.
    const auto* text = bytes + 8;
    const auto available = juce::jmin (sizeInBytes - 8, length);

    const std::string_view document (text, (size_t) (std::find (text, text + available, '\0') - text));

    if (! isStrictUtf8 (document))
        return false;

    auto body = document.find_first_not_of (" \t\r\n");

    if (body != std::string_view::npos && document.compare (body, 5, "<?xml") == 0)
    {
        const auto endOfDeclaration = document.find ("?>", body);
        body = endOfDeclaration == std::string_view::npos ? document.size() : endOfDeclaration + 2;
    }

    return body == std::string_view::npos || document.find ("<?", body) == std::string_view::npos;
}

bool hasStateRoot (const juce::XmlElement& element, const juce::Identifier& stateType)
{
    // XmlElement::hasTagName also ignores case but asserts on a mismatch in debug builds.
    return element.getTagName().equalsIgnoreCase (stateType.toString());
}

void writeCurrentValues (juce::ValueTree& stateCopy, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : stateCopy)
    {
        const auto paramId = child.getProperty (idProperty).toString();

        if (parameters.getParameter (paramId) != nullptr)
            child.setProperty (valueProperty, currentValue (parameters, paramId), nullptr);
    }
}

void completeLoadedState (juce::ValueTree& loaded, juce::AudioProcessorValueTreeState& parameters)
{
    // An element with a repeated attribute keeps both in the tree: the
    // parameters read the first, while a save writes the last. Only the first
    // is kept, so what was loaded is what is saved.
    for (auto child : loaded)
        keepFirstOfRepeatedProperties (child);

    for (auto child : loaded)
        if (child.hasProperty (valueProperty) &&
            parameters.getParameter (child.getProperty (idProperty).toString()) != nullptr)
            child.setProperty (valueProperty, ParameterText::readNumber (child.getProperty (valueProperty).toString()),
                               nullptr);

    for (auto* parameter : parameters.processor.getParameters())
    {
        const auto paramId = static_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();

        if (! mentionsParameter (loaded, paramId))
        {
            juce::ValueTree element (paramType);
            element.setProperty (idProperty, paramId, nullptr);
            element.setProperty (valueProperty, currentValue (parameters, paramId), nullptr);
            loaded.appendChild (element, nullptr);
        }
    }
}
} // namespace StateDocument
