#include "ReferenceWideningEngine.h"
#include "WideningEngineTestSupport.h"
#include "engine/WideningEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// Every output bit of both kernels and of the straightforward engine, as a hash per run over
// fixed material. A change that should leave the sound alone (moving a formula, folding a
// constant, reordering a loop) must leave these hashes as they are; a change that is meant to
// alter the sound shows here first and takes new hashes in the same commit.
namespace
{
using InstructionSet = WideningEngine::InstructionSet;
using WideningEngineTestSupport::pi;
using WideningEngineTestSupport::Settings;
using WideningEngineTestSupport::writeControls;
constexpr double materialSeconds = 3.0;

// The settings of the fixed runs: every stage at work, none at its end stop.
Settings fixedSettings (bool rainbow)
{
    return { 0.8f, rainbow, 120.0f, { 0.9f, 0.7f, 0.6f, 0.8f, 0.5f, 0.75f } };
}

struct Stereo
{
    std::vector<float> left, right;
};

float noiseOf (std::minstd_rand& random)
{
    return static_cast<float> (random() % 65536u) / 32768.0f - 1.0f;
}

// Silence, then mostly-mono noise fading to independent channels, anti-phase, and a sweep
// rising to full scale; a NaN, an infinity and an absurd sample make the engine start over
// on the way. It passes through every regime of the feedback loop and of the bloom's guards.
Stereo makeMaterial (double sampleRate)
{
    const auto frames = static_cast<std::size_t> (materialSeconds * sampleRate);
    Stereo out { std::vector<float> (frames), std::vector<float> (frames) };
    std::minstd_rand random (2027);
    double phase = 0.0;

    for (std::size_t n = 0; n < frames; ++n)
    {
        const double t = static_cast<double> (n) / sampleRate;
        const float shared = noiseOf (random);
        const float a = noiseOf (random);
        const float b = noiseOf (random);
        float l = 0.0f, r = 0.0f;

        if (t < 0.2)
        {
        }
        else if (t < 1.4)
        {
            const auto wide = static_cast<float> ((t - 0.2) / 1.2);
            l = 0.5f * ((1.0f - wide) * shared + wide * a);
            r = 0.5f * ((1.0f - wide) * shared + wide * b);
        }
        else if (t < 2.0)
        {
            l = 0.6f * shared;
            r = -l + 0.01f * b;
        }
        else
        {
            phase += 2.0 * pi * 20.0 * std::pow (1000.0, t - 2.0) / sampleRate;
            const double level = 0.1 + 0.9 * (t - 2.0);
            l = static_cast<float> (level * std::sin (phase));
            r = static_cast<float> (level * 0.8 * std::sin (phase + 0.4)) + 0.05f * a;
        }

        out.left[n] = l;
        out.right[n] = r;
    }

    const auto at = [frames] (double fraction) { return static_cast<std::size_t> (fraction * (double) frames); };
    out.left[at (0.3)] = std::numeric_limits<float>::quiet_NaN();
    out.right[at (0.55)] = std::numeric_limits<float>::infinity();
    out.left[at (0.85)] = -3.0e38f;
    return out;
}

enum class Blocks
{
    fixed512,             // 512-frame blocks, settings written once
    randomWithAutomation, // 1 to 1024 frames, every control moving from block to block
};

Settings automatedSettings (int block, bool rainbow)
{
    Settings s;
    s.macro = 0.5f + 0.5f * std::sin (0.07f * static_cast<float> (block));
    s.rainbow = rainbow && (block / 30) % 3 != 2;
    constexpr float corners[] = { 0.0f, 20.0f, 120.0f, 0.0f, 500.0f, 63.0f };
    s.monoBelowHz = corners[(block / 20) % 6];

    for (std::size_t c = 0; c < s.controls.size(); ++c)
        s.controls[c] = 0.5f + 0.5f * std::cos (0.04f * static_cast<float> (block) * static_cast<float> (c + 1));

    return s;
}

// The block layout of a run, the same for every engine.
std::vector<int> blockSizesOf (Blocks blocks, int frames)
{
    std::vector<int> sizes;
    std::minstd_rand random (91);

    for (int start = 0; start < frames;)
    {
        const int size =
            std::min (frames - start, blocks == Blocks::fixed512 ? 512 : static_cast<int> (random() % 1024u) + 1);
        sizes.push_back (size);
        start += size;
    }

    return sizes;
}

// 64-bit FNV-1a over the bits of every output sample, left then right per frame, and of the
// published correlation after each block.
struct BitHash
{
    std::uint64_t value = 14695981039346656037ull;

    void add (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));

        for (int byte = 0; byte < 4; ++byte)
        {
            value ^= (bits >> (8 * byte)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

struct Run
{
    double sampleRate;
    bool rainbow;
    Blocks blocks;
};

template <typename Engine, typename ProcessBlock>
std::uint64_t hashOfRun (Engine& engine, const Run& run, ProcessBlock&& processBlock)
{
    Stereo audio = makeMaterial (run.sampleRate);
    const auto frames = static_cast<int> (audio.left.size());
    writeControls (engine, fixedSettings (run.rainbow));
    engine.prepare (run.sampleRate);

    BitHash hash;
    int start = 0, block = 0;

    for (const int size : blockSizesOf (run.blocks, frames))
    {
        if (run.blocks == Blocks::randomWithAutomation)
            writeControls (engine, automatedSettings (block, run.rainbow));

        processBlock (audio.left.data() + start, audio.right.data() + start, size);

        for (int n = start; n < start + size; ++n)
        {
            hash.add (audio.left[(std::size_t) n]);
            hash.add (audio.right[(std::size_t) n]);
        }

        hash.add (engine.displayCorrelation.load());
        start += size;
        ++block;
    }

    return hash.value;
}

std::uint64_t referenceHash (const Run& run)
{
    reference::ReferenceWideningEngine engine;
    return hashOfRun (engine, run,
                      [&engine] (float* left, float* right, int frames)
                      {
                          for (int n = 0; n < frames; ++n)
                          {
                              const auto out = engine.processSample (left[n], right[n]);
                              left[n] = out.left;
                              right[n] = out.right;
                          }
                      });
}

std::uint64_t kernelHash (const Run& run, InstructionSet instructionSet)
{
    struct Pinned : WideningEngine
    {
        InstructionSet pinned;
        void prepare (double rate) { WideningEngine::prepare (rate, pinned); }
    } engine;
    engine.pinned = instructionSet;

    return hashOfRun (engine, run,
                      [&engine] (float* left, float* right, int frames) { engine.processBlock (left, right, frames); });
}

struct GoldenCase
{
    Run run;
    std::uint64_t reference, baseline, avx2;
};

// clang-format off
constexpr GoldenCase goldenCases[] = {
    { { 44100.0, true,  Blocks::fixed512 },             0xfc12e8a14e55407bull, 0x4df009a8201009a3ull, 0x4abcfa2d6737c583ull },
    { { 44100.0, false, Blocks::fixed512 },             0x1c90e91131a6a854ull, 0xe2bc24cccbaec489ull, 0x91f29a55f55ead3cull },
    { { 44100.0, true,  Blocks::randomWithAutomation }, 0x0459d6e776441bb0ull, 0x150e2b5f3b376e6dull, 0xe6b1912f82112f1eull },
    { { 44100.0, false, Blocks::randomWithAutomation }, 0x89b50fed4fb0bde8ull, 0x0397aff887361adeull, 0x31fadd7f32b937caull },
    { { 96000.0, true,  Blocks::fixed512 },             0xf6ba801ff418650cull, 0x101cc3981c465cf3ull, 0x8d82bffdc3c28710ull },
    { { 96000.0, false, Blocks::fixed512 },             0x5b3e976bd665409eull, 0x430ba411b35bd75dull, 0x0c05eead757311caull },
    { { 96000.0, true,  Blocks::randomWithAutomation }, 0x432e83e06bd07b4bull, 0xd2132d0e85c91a7eull, 0x375093cfa1ab130aull },
    { { 96000.0, false, Blocks::randomWithAutomation }, 0x7634918059064ea0ull, 0x83317cf1a4fedd19ull, 0x020544a8ee9037c3ull },
};
// clang-format on

const char* nameOf (Blocks blocks)
{
    return blocks == Blocks::fixed512 ? "512-frame blocks" : "random blocks, automation";
}

TEST (WideningEngineGoldenOutput, EveryOutputBitOfEveryEngineIsUnchanged)
{
    for (const auto& golden : goldenCases)
    {
        const auto& run = golden.run;
        const auto check = [&run] (const char* engine, std::uint64_t actual, std::uint64_t expected)
        {
            std::printf ("    %-9s %5.1f kHz rainbow %-3s %-26s 0x%016" PRIx64 "ull\n", engine, run.sampleRate / 1000.0,
                         run.rainbow ? "on" : "off", nameOf (run.blocks), actual);
            EXPECT_EQ (actual, expected) << engine << " at " << run.sampleRate << " Hz, rainbow " << run.rainbow << ", "
                                         << nameOf (run.blocks);
        };

        check ("reference", referenceHash (run), golden.reference);
        check ("baseline", kernelHash (run, InstructionSet::baseline), golden.baseline);

        if (WideningEngine::avx2Available())
            check ("avx2", kernelHash (run, InstructionSet::avx2), golden.avx2);
    }

    if (! WideningEngine::avx2Available())
        std::printf ("    this processor has no AVX2 with FMA: the AVX2 kernel's hashes are not checked\n");
}
} // namespace
