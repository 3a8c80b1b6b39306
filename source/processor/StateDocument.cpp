#include "StateDocument.h"

#include <cmath>

namespace StateDocument
{
namespace
{
float currentValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& paramId)
{
    return parameters.getRawParameterValue (paramId)->load (std::memory_order_relaxed);
}

bool mentionsParameter (const juce::ValueTree& tree, const juce::String& paramId)
{
    for (const auto& child : tree)
        if (child.getProperty (idProperty).toString() == paramId)
            return true;

    return false;
}
} // namespace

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
    for (auto child : loaded)
        if (child.hasProperty (valueProperty) && std::isnan ((double) child.getProperty (valueProperty)))
            child.setProperty (valueProperty, 0.0, nullptr);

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
