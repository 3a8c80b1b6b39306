#include "EngineWorkload.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A fixed workload for callgrind (run with --collect-atstart=no): only the engine's work in
// the measured passes over the recording is counted. Prints the frame count for the report script.
//
//   SkellvaneCallgrindDriver KERNEL [BLOCK_SIZE [automation | independent]]
//   KERNEL is reference, baseline or avx2; "independent" feeds noise that differs in each channel.
int main (int argc, char** argv)
{
    using EngineWorkload::Kernel;
    const char* kernelName = argc > 1 ? argv[1] : "baseline";
    const int blockSize = argc > 2 ? std::atoi (argv[2]) : 512;
    const bool automation = argc > 3 && std::strcmp (argv[3], "automation") == 0;
    const bool independent = argc > 3 && std::strcmp (argv[3], "independent") == 0;

    Kernel kernel = Kernel::baseline;

    if (std::strcmp (kernelName, "reference") == 0)
        kernel = Kernel::reference;
    else if (std::strcmp (kernelName, "avx2") == 0)
        kernel = Kernel::avx2;
    else if (std::strcmp (kernelName, "baseline") != 0)
    {
        std::fprintf (stderr, "unknown kernel '%s': reference, baseline or avx2\n", kernelName);
        return 2;
    }

    if (blockSize < 1 || blockSize > EngineWorkload::recordingFrames)
    {
        std::fprintf (stderr, "block size must be 1 to %d\n", EngineWorkload::recordingFrames);
        return 2;
    }

    const EngineWorkload::Recording recording (independent ? EngineWorkload::Material::independent
                                                           : EngineWorkload::Material::mostlyShared);
    EngineWorkload::Runner runner (kernel, blockSize, automation);

    if (! runner.runsWhatWasAsked())
    {
        std::fprintf (stderr, "this processor has no AVX2 with FMA\n");
        return 3;
    }

    runner.processRecording (recording); // settle the smoothers and the followers

    // Only the engine is counted, not the copy of the recording into the work buffer.
    int frames = 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        runner.load (recording);
        CALLGRIND_TOGGLE_COLLECT;
        frames += runner.processLoaded();
        CALLGRIND_TOGGLE_COLLECT;
    }

    std::printf ("frames %d\n", frames);
    return 0;
}
