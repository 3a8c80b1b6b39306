#pragma once

#include "Numbers.h"

// What the window and the parameters themselves say: sizes, thresholds, ranges and
// defaults, read from the product rather than written down twice.
namespace ProductFacts
{
void recordFacts (Numbers& numbers);
} // namespace ProductFacts
