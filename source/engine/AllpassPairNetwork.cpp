/*
 * Zeroes all six section states, so both chains restart from silence.
 */
#include "AllpassPairNetwork.h"

void AllpassPairNetwork::reset() noexcept
{
    states.fill (0.0f);
}
