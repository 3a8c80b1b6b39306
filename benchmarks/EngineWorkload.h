#pragma once

#include "ReferenceWideningEngine.h"
#include "engine/WideningEngine.h"

#include <array>
#include <cstring>
#include <random>
#include <vector>

// What the engine benchmarks and the callgrind driver run: the reference engine and the
// optimised one on each instruction set, over one recording of noise in whole blocks.
namespace EngineWorkload
{
enum class Kernel
{
    reference,
    baseline,
    avx2
};

inline const char* nameOf (Kernel kernel)
{
    return kernel == Kernel::reference ? "reference" : (kernel == Kernel::baseline ? "baseline" : "avx2");
}

inline constexpr double sampleRate = 48000.0;
inline constexpr int recordingFrames = 65536;

// Every stage on (macro and every control at 100 %, rainbow on, MONO BELOW 120 Hz). With
// `alternate` the targets move a little, so that every smoother glides during the next block.
template <typename Engine> void writeEveryStage (Engine& engine, bool alternate = false)
{
    const float control = alternate ? 0.8f : 1.0f;
    engine.controlTargets = { control, control, control, control, control, control };
    engine.macroTarget = alternate ? 0.9f : 1.0f;
    engine.rainbowTarget = alternate ? 0.0f : 1.0f;
    engine.monoBelowHz = alternate ? 140.0f : 120.0f;
}

// Stereo noise. Mostly shared by both channels (the output correlation stays near 0.87,
// like most mixes), or independent in each (correlation near 0, where the phase safety and
// the bloom's guard follow the correlation frame by frame: the engine's slowest case).
enum class Material
{
    mostlyShared,
    independent
};

struct Recording
{
    std::vector<float> left, right;

    explicit Recording (Material material = Material::mostlyShared)
        : left (recordingFrames)
        , right (recordingFrames)
    {
        std::minstd_rand random (1);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        const float sharedPart = material == Material::mostlyShared ? 1.0f : 0.0f;

        for (int i = 0; i < recordingFrames; ++i)
        {
            const float shared = sharedPart * noise (random);
            const float ownLeft = noise (random), ownRight = noise (random);
            left[(std::size_t) i] = shared + (material == Material::mostlyShared ? 0.1f : 1.0f) * ownLeft;
            right[(std::size_t) i] = shared - (material == Material::mostlyShared ? 0.1f : 1.0f) * ownRight;
        }
    }
};

// One engine of either kind behind one call: process the recording in blocks of blockSize.
class Runner
{
public:
    Runner (Kernel kernelToRun, int blockSizeToUse, bool automate)
        : kernel (kernelToRun)
        , blockSize (blockSizeToUse)
        , automation (automate)
        , left (recordingFrames)
        , right (recordingFrames)
    {
        writeEveryStage (fast);
        writeEveryStage (slow);
        fast.prepare (sampleRate, kernel == Kernel::avx2 ? WideningEngine::InstructionSet::avx2
                                                         : WideningEngine::InstructionSet::baseline);
        slow.prepare (sampleRate);
    }

    bool runsWhatWasAsked() const
    {
        return kernel != Kernel::avx2 || fast.instructionSet() == WideningEngine::InstructionSet::avx2;
    }

    // The whole recording, block after block; returns the frames processed.
    int processRecording (const Recording& recording)
    {
        load (recording);
        return processLoaded();
    }

    // Copies the recording into the work buffer, which processLoaded processes in place.
    void load (const Recording& recording)
    {
        std::memcpy (left.data(), recording.left.data(), left.size() * sizeof (float));
        std::memcpy (right.data(), recording.right.data(), right.size() * sizeof (float));
    }

    int processLoaded()
    {
        for (int start = 0; start + blockSize <= recordingFrames; start += blockSize)
        {
            if (automation)
            {
                alternate = ! alternate;
                writeEveryStage (fast, alternate);
                writeEveryStage (slow, alternate);
            }

            if (kernel == Kernel::reference)
                for (int i = start; i < start + blockSize; ++i)
                {
                    const auto out = slow.processSample (left[(std::size_t) i], right[(std::size_t) i]);
                    left[(std::size_t) i] = out.left;
                    right[(std::size_t) i] = out.right;
                }
            else
                fast.processBlock (left.data() + start, right.data() + start, blockSize);
        }

        return recordingFrames / blockSize * blockSize;
    }

    const float* output() const { return left.data(); }

private:
    Kernel kernel;
    int blockSize;
    bool automation;
    bool alternate = false;
    WideningEngine fast;
    reference::ReferenceWideningEngine slow;
    std::vector<float> left, right;
};
} // namespace EngineWorkload
