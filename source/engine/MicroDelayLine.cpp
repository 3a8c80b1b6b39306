/*
 * Clears both stored copies of every sample and rewinds the write slot.
 */
#include "MicroDelayLine.h"

void MicroDelayLine::reset() noexcept
{
    buffer.fill (0.0f);
    writeIndex = 0;
}
