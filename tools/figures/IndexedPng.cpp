/*
 * Reduces a picture to at most 256 colours and writes it as a palette PNG. The distinct colours
 * and their pixel counts form one list; a median cut orders it into boxes, which give each colour
 * its first palette entry, and averaging rounds then move the entries and reassign the colours. A
 * box is only an index range into that list, so the list may be reordered inside a box being split
 * but nowhere else while boxes are in use. Finally each pixel is looked up by colour, and the rows
 * of indices are compressed into the image chunk.
 */
#include "IndexedPng.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace IndexedPng
{
namespace
{
constexpr int refinementRounds = 4;

struct Colour
{
    std::uint32_t rgb; // 0xRRGGBB
    std::uint32_t count;

    // Index 0 shifts by 16, 1 by 8 and 2 by 0, so 0x102030 gives 0x10, 0x20 and 0x30 for red,
    // green and blue.
    int channel (int index) const noexcept { return (int) ((rgb >> (16 - 8 * index)) & 0xFFu); }
};

struct Mean
{
    std::array<double, 3> value {};
};

// A range of the colour list and the spread of the pixels in it.
struct Box
{
    // Half-open: end is one past the last colour, so the two halves of a split share the same
    // number.
    size_t begin, end;
    double spread = 0.0;
    int widestChannel = 0;
};

// Gets the squared error around the mean without a second pass, as the sum of squares minus the
// squared sum over the pixel count. Two pixels of 10 and 20 give 500 - 900 / 2 = 50, the same as
// 25 + 25. The box must hold at least one pixel, or the division has no meaning.
void measure (Box& box, const std::vector<Colour>& colours)
{
    std::array<double, 3> sum {}, sumSquares {};
    double pixels = 0.0;

    for (auto i = box.begin; i < box.end; ++i)
        for (int c = 0; c < 3; ++c)
        {
            const auto v = (double) colours[i].channel (c), n = (double) colours[i].count;
            sum[(size_t) c] += v * n;
            sumSquares[(size_t) c] += v * v * n;
        }

    for (auto i = box.begin; i < box.end; ++i)
        pixels += colours[i].count;

    box.spread = 0.0;
    auto widest = -1.0;

    for (int c = 0; c < 3; ++c)
    {
        const auto squaredError = sumSquares[(size_t) c] - sum[(size_t) c] * sum[(size_t) c] / pixels;
        box.spread += squaredError;

        if (squaredError > widest)
        {
            widest = squaredError;
            box.widestChannel = c;
        }
    }

    // A single colour cannot be split, yet rounding could leave it a tiny error; a plain 0 keeps
    // medianCut from choosing it.
    if (box.end - box.begin < 2)
        box.spread = 0.0;
}

// Splits the box with the largest squared error at the pixel median of its widest
// channel until there are numColours boxes or nothing left to split.
std::vector<Box> medianCut (std::vector<Colour>& colours, int numColours)
{
    std::vector<Box> boxes { { 0, colours.size() } };
    measure (boxes.front(), colours);

    while ((int) boxes.size() < numColours)
    {
        const auto widest = std::max_element (boxes.begin(), boxes.end(),
                                              [] (const Box& a, const Box& b) { return a.spread < b.spread; });

        if (widest->spread <= 0.0)
            break;

        // A copy, since the entry it comes from is overwritten by the lower half further down.
        auto box = *widest;
        const auto channel = box.widestChannel;
        std::sort (colours.begin() + (std::ptrdiff_t) box.begin, colours.begin() + (std::ptrdiff_t) box.end,
                   [channel] (const Colour& a, const Colour& b) {
                       // Colours equal in the channel are ordered by their full value. The colours
                       // are distinct, so the result does not depend on how std::sort treats ties.
                       return a.channel (channel) != b.channel (channel) ? a.channel (channel) < b.channel (channel)
                                                                         : a.rgb < b.rgb;
                   });

        double total = 0.0, running = 0.0;

        for (auto i = box.begin; i < box.end; ++i)
            total += colours[i].count;

        // Both halves keep at least one colour, as the loop stops before the last. Counts 6, 1, 1
        // split after the first (6 of 8 is past half); counts 1, 1, 6 never reach half and split
        // before the last.
        auto split = box.begin + 1;

        for (auto i = box.begin; i < box.end - 1; ++i)
        {
            running += colours[i].count;
            split = i + 1;

            if (running >= total * 0.5)
                break;
        }

        Box lower { box.begin, split }, upper { split, box.end };
        measure (lower, colours);
        measure (upper, colours);
        *widest = lower;
        // Appending may move the vector and leave widest dangling, so the lower half is stored
        // through it first.
        boxes.push_back (upper);
    }

    return boxes;
}

// Squared distance. The palette values were rounded to whole numbers, so the cast loses nothing,
// and the largest result, 3 * 255 * 255 = 195075, fits an int.
int distance (const Mean& palette, const Colour& colour) noexcept
{
    double d = 0.0;

    for (int c = 0; c < 3; ++c)
    {
        const auto delta = palette.value[(size_t) c] - colour.channel (c);
        d += delta * delta;
    }

    return (int) d;
}

size_t nearest (const std::vector<Mean>& palette, const Colour& colour) noexcept
{
    size_t best = 0;
    auto bestDistance = distance (palette[0], colour);

    // Stops at an exact match; between equal distances the lower index wins.
    for (size_t i = 1; i < palette.size() && bestDistance > 0; ++i)
        if (const auto d = distance (palette[i], colour); d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }

    return best;
}

// Returns the running value without the final inversion, which writeChunk applies with its
// exclusive or.
std::uint32_t crc32 (const std::uint8_t* data, size_t size, std::uint32_t crc = 0xFFFFFFFFu)
{
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t {};

        for (std::uint32_t n = 0; n < 256; ++n)
        {
            auto c = n;

            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;

            t[n] = c;
        }

        return t;
    }();

    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);

    return crc;
}

void writeBigEndian (juce::OutputStream& stream, std::uint32_t value)
{
    const std::uint8_t bytes[] = { (std::uint8_t) (value >> 24), (std::uint8_t) (value >> 16),
                                   (std::uint8_t) (value >> 8), (std::uint8_t) value };
    stream.write (bytes, sizeof (bytes));
}

bool writeChunk (juce::OutputStream& stream, const char* type, const juce::MemoryBlock& data)
{
    juce::MemoryBlock typed (type, 4);
    typed.append (data.getData(), data.getSize());

    // The length counts the data alone, while the checksum also covers the four type characters.
    writeBigEndian (stream, (std::uint32_t) data.getSize());
    const auto written = stream.write (typed.getData(), typed.getSize());
    writeBigEndian (stream, crc32 (static_cast<const std::uint8_t*> (typed.getData()), typed.getSize()) ^ 0xFFFFFFFFu);
    return written;
}
} // namespace

bool write (const juce::Image& image, juce::OutputStream& stream, int numColours)
{
    const auto width = image.getWidth(), height = image.getHeight();

    if (width <= 0 || height <= 0)
        return false;

    std::vector<std::uint32_t> pixels;
    pixels.reserve ((size_t) (width * height));

    {
        const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back (bitmap.getPixelColour (x, y).getARGB() & 0xFFFFFFu);
    }

    // The distinct colours with their pixel counts.
    auto sorted = pixels;
    std::sort (sorted.begin(), sorted.end());
    std::vector<Colour> colours;

    for (size_t i = 0; i < sorted.size();)
    {
        auto j = i;

        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;

        colours.push_back ({ sorted[i], (std::uint32_t) (j - i) });
        i = j;
    }

    const auto boxes = medianCut (colours, juce::jlimit (2, 256, numColours));
    std::vector<Mean> palette (boxes.size());
    std::vector<size_t> assignment (colours.size());

    for (size_t b = 0; b < boxes.size(); ++b)
        for (auto i = boxes[b].begin; i < boxes[b].end; ++i)
            assignment[i] = b;

    // Runs five times, for rounds 0 to 4. Each round averages first and reassigns last, so the
    // final assignment belongs to the palette that is written.
    for (int round = 0; round <= refinementRounds; ++round)
    {
        std::vector<std::array<double, 4>> sums (palette.size());

        for (size_t i = 0; i < colours.size(); ++i)
        {
            auto& sum = sums[assignment[i]];

            for (int c = 0; c < 3; ++c)
                sum[(size_t) c] += (double) colours[i].channel (c) * colours[i].count;

            sum[3] += colours[i].count;
        }

        // An entry that no colour chose keeps its earlier value instead of dividing by zero.
        for (size_t p = 0; p < palette.size(); ++p)
            if (sums[p][3] > 0.0)
                for (int c = 0; c < 3; ++c)
                    palette[p].value[(size_t) c] = std::round (sums[p][(size_t) c] / sums[p][3]);

        for (size_t i = 0; i < colours.size(); ++i)
            assignment[i] = nearest (palette, colours[i]);
    }

    // Colour to palette index, looked up by binary search.
    std::vector<std::pair<std::uint32_t, std::uint8_t>> lookup;
    lookup.reserve (colours.size());

    for (size_t i = 0; i < colours.size(); ++i)
        lookup.push_back ({ colours[i].rgb, (std::uint8_t) assignment[i] });

    std::sort (lookup.begin(), lookup.end());

    juce::MemoryBlock header;
    juce::MemoryOutputStream headerStream (header, false);
    writeBigEndian (headerStream, (std::uint32_t) width);
    writeBigEndian (headerStream, (std::uint32_t) height);
    const std::uint8_t format[] = { 8, 3, 0, 0, 0 }; // 8-bit palette, deflate, no interlace
    headerStream.write (format, sizeof (format));
    // The stream is still alive when header is used below; flushing trims the block to the bytes
    // really written.
    headerStream.flush();

    juce::MemoryBlock paletteBytes;

    for (const auto& entry : palette)
        for (int c = 0; c < 3; ++c)
        {
            const auto value = (std::uint8_t) juce::jlimit (0.0, 255.0, entry.value[(size_t) c]);
            paletteBytes.append (&value, 1);
        }

    juce::MemoryBlock compressed;

    {
        // The inner scope ends both streams before the compressed block is written out, so its
        // size is final by then.
        juce::MemoryOutputStream compressedStream (compressed, false);
        juce::GZIPCompressorOutputStream zlib (compressedStream, 9);
        std::vector<std::uint8_t> row ((size_t) width + 1, 0); // filter type 0 leads each row

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto rgb = pixels[(size_t) (y * width + x)];
                // Each colour occurs once in the table and 0 is the smallest index, so the search
                // lands on the colour's own pair; every pixel's colour is in the table.
                const auto found =
                    std::lower_bound (lookup.begin(), lookup.end(), std::make_pair (rgb, (std::uint8_t) 0));
                row[(size_t) x + 1] = found->second;
            }

            zlib.write (row.data(), row.size());
        }

        zlib.flush();
    }

    const std::uint8_t signature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    return stream.write (signature, sizeof (signature)) && writeChunk (stream, "IHDR", header) &&
           writeChunk (stream, "PLTE", paletteBytes) && writeChunk (stream, "IDAT", compressed) &&
           writeChunk (stream, "IEND", {});
}
} // namespace IndexedPng
