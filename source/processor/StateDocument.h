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

// The deepest nesting of elements a loaded document may have, the root counting
// as 1. A state of ours has 2 (the root and its "PARAM" elements). The XML reader,
// the tree built from it, and the tree's copying, writing and destruction all
// recurse once per level, so a deeper document could exhaust a host thread's stack
// (1 MB is the default on Windows); this limit keeps that recursion small.
inline constexpr int maxDepth = 256;

// False for a blob that the framework's XML reader cannot be trusted with; it is
// then ignored like any other damaged state. The reader steps over a UTF-8
// sequence by its first byte alone, so a broken sequence near the end of the
// text makes it read past the blob; it loops forever on a processing
// instruction ("<?...?>") inside an element that text follows; and it recurses
// once per level of nesting, also into elements that the entities of a document
// type declaration expand to. A state of ours holds none of these: valid UTF-8,
// no "<?" after the XML declaration, no "<!DOCTYPE", and no nesting deeper than
// maxDepth.
bool isSafeToParse (const void* data, int sizeInBytes);

// Root element test that ignores letter case, as hosts' older saves may differ.
bool hasStateRoot (const juce::XmlElement& element, const juce::Identifier& stateType);

// Removes whatever the document's root elements hold (elements and text), which
// no state of ours has: a "PARAM" element is empty. An element the processor does
// not know stays in the loaded tree and is saved again, but without content. The
// framework's tree announces every element added or removed to all elements below
// it, so nested content would make loading, saving and destroying a state take
// time that grows with the square of its depth.
void dropNestedContent (juce::XmlElement& root);

// Writes every parameter's current value into its "PARAM" children of a copy of
// the tree; elements for unknown IDs are left as they were.
void writeCurrentValues (juce::ValueTree& stateCopy, juce::AudioProcessorValueTreeState& parameters);

// Prepares a loaded tree for replaceState: each parameter's "value" is read here
// as a number (an absurd exponent without overflow) so that the framework never
// reads the text itself; a "value" that reads as a NaN or an infinity ("nan",
// "inf", "1e400") is removed, so it counts as missing and gives the default; and
// every parameter the document does not mention gets an element holding its
// current value, so that the load leaves it alone.
void completeLoadedState (juce::ValueTree& loaded, juce::AudioProcessorValueTreeState& parameters);
} // namespace StateDocument
