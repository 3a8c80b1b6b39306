#pragma once

// What a host shows of the nine parameters, in their order: the name and the
// text of the default value. The Linux and the Windows host tests check the
// same table, so the two builds are held to one list.
namespace HostParameterRows
{
struct Row
{
    const char* name;
    const char* defaultText;
};

inline constexpr Row rows[] = {
    { "BRENMOR", "0.0%" },     { "RAINBOW BLOOM", "Off" },     { "WIDTH", "100.00" },
    { "HARMONICS", "100.00" }, { "MICRO DELAY", "100.00" },    { "DEPTH", "100.00" },
    { "GLUE", "100.00" },      { "RAINBOW AMOUNT", "100.00" }, { "MONO BELOW", "ORIGINAL" },
};
} // namespace HostParameterRows
