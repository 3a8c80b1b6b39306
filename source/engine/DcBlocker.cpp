/*
 * Derives the leak from the corner frequency, then clears the history.
 */
#include "DcBlocker.h"

#include "OnePoleLowpass.h"

void DcBlocker::prepare (float cornerHz, float sampleRateHz) noexcept
{
    coefficient = OnePoleLowpass::coefficientFor (cornerHz, sampleRateHz);
    reset();
}
