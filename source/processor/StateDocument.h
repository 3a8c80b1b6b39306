#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The saved state is the parameter tree as XML: one "PARAM" element per
// parameter with its "id" and current "value". These helpers make a save hold
// every current value and make a load change only what the document names.
namespace StateDocument
{
inline const juce::Identifier paramType { "PARAM" };
inline const juce::Identifier idProperty { "id" };
inline const juce::Identifier valueProperty { "value" };

// Root element test that ignores letter case, as hosts' older saves may differ.
bool hasStateRoot (const juce::XmlElement& element, const juce::Identifier& stateType);

// Writes every parameter's current value into its "PARAM" children of a copy of
// the tree; elements for unknown IDs are left as they were.
void writeCurrentValues (juce::ValueTree& stateCopy, juce::AudioProcessorValueTreeState& parameters);

// Prepares a loaded tree for replaceState: a "value" that reads as NaN reads as 0,
// and every parameter the document does not mention gets an element holding its
// current value, so that the load leaves it alone.
void completeLoadedState (juce::ValueTree& loaded, juce::AudioProcessorValueTreeState& parameters);
} // namespace StateDocument
