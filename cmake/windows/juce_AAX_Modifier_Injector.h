// Stand-in for a JUCE header that Debian's JUCE source package leaves out with
// the rest of the AAX folder. JUCE's Windows peer includes it whenever the
// plug-in client module is present, to let an AAX host pass modifier keys to
// the editor. Skellvane is VST3 only, so nothing ever calls these; they only
// have to declare what the peer implements. scripts/build-windows copies this
// file into the patched JUCE tree.
#pragma once

namespace juce
{
struct ModifierKeyProvider
{
    virtual ~ModifierKeyProvider() = default;
    virtual int getWin32Modifiers() const = 0;
};

struct ModifierKeyReceiver
{
    virtual ~ModifierKeyReceiver() = default;
    virtual void setModifierKeyProvider (ModifierKeyProvider* provider) = 0;
    virtual void removeModifierKeyProvider() = 0;
};
} // namespace juce
