#include "engine/WideningEngine.h"

// The engine linked into a loadable module the way the plug-in links it, so that
// check-vex-confinement can read its machine code at the optimisation level it was built with.
extern "C" __attribute__ ((visibility ("default"))) void skellvaneEngineModuleProcess (float* left, float* right,
                                                                                       int numFrames)
{
    WideningEngine engine;
    engine.prepare (48000.0);
    engine.processBlock (left, right, numFrames);
}
