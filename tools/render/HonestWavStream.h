#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// A WAV file as JUCE's reader should see it: the RIFF and data chunk sizes bounded
// by the bytes really in the file. The reader trusts the data chunk's size, so a
// file from a streaming program (size 0xFFFFFFFF or 0, the header never finished)
// would read as hours of audio, and a truncated one as silence where its end is
// missing. Everything else passes through unchanged.
class HonestWavStream final : public juce::InputStream
{
public:
    // What the RIFF chunks of a WAV file say, and what the file holds.
    struct Layout
    {
        juce::uint16 formatTag = 0; // 1 PCM, 3 float, 0xFFFE extensible, others compressed
        juce::uint16 numChannels = 0;
        juce::uint16 bitsPerSample = 0;
        juce::int64 declaredRiffBytes = 0; // what the RIFF header says follows it
        juce::int64 fileBytes = 0;
        juce::int64 dataOffset = 0;         // first byte of the samples
        juce::int64 declaredDataBytes = 0;  // what the data chunk's header says
        juce::int64 availableDataBytes = 0; // what follows it in the file

        // The RIFF size where it fits in the file, else what the file holds.
        juce::int64 honestRiffBytes() const noexcept;
        // The data chunk's size where it fits in the file; all that follows the
        // chunk header where it does not, or where it is 0 and the RIFF size is
        // unfinished too (a streaming program fills in neither).
        juce::int64 honestDataBytes() const noexcept;
        bool isRiffSizeFinished() const noexcept;
        bool headerDisagrees() const noexcept { return honestDataBytes() != declaredDataBytes; }
        // The encoding in words, for a file the reader refuses.
        juce::String describeEncoding() const;
    };

    // The layout of a RIFF WAVE stream that has a data chunk, else nothing. Reads
    // from the stream's start and leaves its position anywhere.
    static std::optional<Layout> inspect (juce::InputStream& stream);

    // Serves the source with its RIFF and data sizes bounded by the layout.
    HonestWavStream (std::unique_ptr<juce::InputStream> source, const Layout& layout);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

private:
    struct Patch
    {
        juce::int64 position;
        juce::uint32 value; // little-endian on the file
    };

    std::unique_ptr<juce::InputStream> source;
    Patch patches[2];
};
