// JUCE includes <Dbghelp.h>; MinGW-w64 spells the header in lower case, and
// Linux file systems tell the two apart.
#pragma once
#include <dbghelp.h>
