/*
 * Walks the chunks of a WAV file to find what its header claims, then serves the same bytes with
 * two size fields rewritten. A Layout from inspect() has to come first, since it gives the
 * constructor the sizes and the place of the data chunk, which become two four-byte patches. Each
 * read goes to the source and then has the patch bytes in its range replaced. Patches neither
 * insert nor remove bytes, so length and positions are those of the source.
 */
#include "HonestWavStream.h"

#include <cstring>

namespace
{
constexpr juce::int64 riffSizePosition = 4;
constexpr juce::int64 firstChunkPosition = 12;
constexpr juce::uint32 unfinishedSize = 0xFFFFFFFFu;

bool readTag (juce::InputStream& stream, const char* tag)
{
    char text[4] = {};
    return stream.read (text, 4) == 4 && std::memcmp (text, tag, 4) == 0;
}
} // namespace

juce::int64 HonestWavStream::Layout::honestRiffBytes() const noexcept
{
    return isRiffSizeFinished() ? declaredRiffBytes : fileBytes - 8;
}

// With samples from byte 44 of a 1044-byte file, a declared 4000 or 0xFFFFFFFF gives 1000. A
// declared 0 stays 0 when the RIFF size is finished, as the file then says that it has no samples.
juce::int64 HonestWavStream::Layout::honestDataBytes() const noexcept
{
    if (declaredDataBytes > availableDataBytes || (declaredDataBytes == 0 && ! isRiffSizeFinished()))
        return availableDataBytes;

    return declaredDataBytes;
}

bool HonestWavStream::Layout::isRiffSizeFinished() const noexcept
{
    return declaredRiffBytes > 0 && declaredRiffBytes <= fileBytes - 8;
}

juce::String HonestWavStream::Layout::describeEncoding() const
{
    switch (formatTag)
    {
        case 1:
            return juce::String (bitsPerSample) + "-bit PCM";
        case 3:
        case 0xFFFE:
            return juce::String (bitsPerSample) + "-bit " + (formatTag == 3 ? "floating-point" : "extensible");
        case 2:
            return "Microsoft ADPCM";
        case 6:
            return "A-law";
        case 7:
            return "mu-law";
        case 0x11:
            return "IMA ADPCM";
        case 0x50:
        case 0x55:
            return "MPEG audio";
        default:
            return "format 0x" + juce::String::toHexString ((int) formatTag).paddedLeft ('0', 4);
    }
}

std::optional<HonestWavStream::Layout> HonestWavStream::inspect (juce::InputStream& stream)
{
    const auto fileBytes = stream.getTotalLength();

    if (! stream.setPosition (0) || ! readTag (stream, "RIFF"))
        return std::nullopt;

    Layout layout;
    layout.fileBytes = fileBytes;
    // The cast to unsigned comes before widening, so 0xFFFFFFFF becomes 4294967295 and not -1.
    layout.declaredRiffBytes = (juce::uint32) stream.readInt();

    if (! readTag (stream, "WAVE"))
        return std::nullopt;

    auto position = firstChunkPosition;

    // Each pass seeks to its own chunk, so the format branch may leave extra bytes unread. The
    // walk ends at the data chunk; a format chunk after it would leave those fields at zero.
    while (position + 8 <= fileBytes && stream.setPosition (position))
    {
        char tag[4] = {};
        stream.read (tag, 4);
        const auto size = (juce::uint32) stream.readInt();
        const auto body = position + 8;

        if (std::memcmp (tag, "fmt ", 4) == 0 && size >= 16)
        {
            layout.formatTag = (juce::uint16) stream.readShort();
            layout.numChannels = (juce::uint16) stream.readShort();
            stream.skipNextBytes (8); // rate and bytes per second
            stream.readShort();       // block align
            layout.bitsPerSample = (juce::uint16) stream.readShort();
        }
        else if (std::memcmp (tag, "data", 4) == 0)
        {
            layout.dataOffset = body;
            layout.declaredDataBytes = size;
            layout.availableDataBytes = fileBytes - body;
            return layout;
        }

        // RIFF pads odd chunks to an even length: a body of 5 bytes at 20 puts the next chunk at
        // 26.
        position = body + size + (size & 1);
    }

    return std::nullopt;
}

HonestWavStream::HonestWavStream (std::unique_ptr<juce::InputStream> sourceStream, const Layout& layout)
    : source (std::move (sourceStream))
{
    // Capped one below the unfinished marker, so a larger file still fits the 32-bit field and
    // does not look unfinished.
    const auto riffSize = std::min<juce::int64> (layout.honestRiffBytes(), unfinishedSize - 1);
    const auto dataSize = std::min<juce::int64> (layout.honestDataBytes(), unfinishedSize - 1);
    patches[0] = { riffSizePosition, (juce::uint32) riffSize };
    patches[1] = { layout.dataOffset - 4, (juce::uint32) dataSize };
    source->setPosition (0);
}

juce::int64 HonestWavStream::getTotalLength()
{
    return source->getTotalLength();
}

bool HonestWavStream::isExhausted()
{
    return source->isExhausted();
}

int HonestWavStream::read (void* destBuffer, int maxBytesToRead)
{
    const auto start = source->getPosition();
    const auto bytesRead = source->read (destBuffer, maxBytesToRead);
    auto* bytes = static_cast<juce::uint8*> (destBuffer);

    // A read may cut through a field: with a patch at 40, ten bytes read from 42 take its upper
    // two bytes at indices 0 and 1. When nothing was read, no index passes the test.
    for (const auto& patch : patches)
        for (int i = 0; i < 4; ++i)
            if (const auto at = patch.position + i - start; at >= 0 && at < bytesRead)
                bytes[at] = (juce::uint8) (patch.value >> (8 * i));

    return bytesRead;
}

juce::int64 HonestWavStream::getPosition()
{
    return source->getPosition();
}

bool HonestWavStream::setPosition (juce::int64 newPosition)
{
    return source->setPosition (newPosition);
}
