#pragma once
#include <dbghelp.h>
