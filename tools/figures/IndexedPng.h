#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes an opaque picture as an 8-bit palette PNG: a few hundred kilobytes for a
// snapshot of the painted window instead of a megabyte in full colour, with no visible
// difference. The palette comes from a median cut refined by a few rounds of nearest-
// colour averaging; no dithering, so flat areas stay flat and the file stays small.
// Deterministic: the same picture always gives the same bytes.
namespace IndexedPng
{
bool write (const juce::Image& image, juce::OutputStream& stream, int numColours = 256);
} // namespace IndexedPng
