#pragma once

#include <array>
#include <cstdint>

// Ballistics of the eight input lamps: a held and falling display level in dB and
// the brightness of each lamp. Updated once per editor tick with the input peak
// taken since the previous tick.
class LevelLampMeter
{
public:
    static constexpr int numLamps = 8;

    struct LampCentre
    {
        float x;
        float y;
    };

    // Lamp 0 is the leftmost; centres in artwork space.
    static constexpr std::array<float, numLamps> lampThresholdsDb { -54.0f, -42.0f, -32.0f, -24.0f,
                                                                    -16.0f, -10.0f, -5.0f,  -1.0f };
    static constexpr std::array<LampCentre, numLamps> lampCentres { { { 242.0f, 672.0f },
                                                                      { 283.0f, 665.0f },
                                                                      { 324.0f, 660.0f },
                                                                      { 366.0f, 652.0f },
                                                                      { 534.0f, 631.0f },
                                                                      { 576.0f, 624.0f },
                                                                      { 617.0f, 619.0f },
                                                                      { 661.0f, 612.0f } } };
    static constexpr std::uint32_t redOrange = 0xFFFF391E;
    static constexpr std::uint32_t lime = 0xFF9DD923;
    static constexpr std::array<std::uint32_t, numLamps> lampColours { redOrange, redOrange, redOrange, lime,
                                                                       lime,      redOrange, redOrange, redOrange };

    static constexpr float silenceDb = -100.0f;
    static constexpr float ceilingDb = 6.0f;
    static constexpr float holdTimeSeconds = 0.06f;
    static constexpr float fallDbPerSecond = 48.0f;
    static constexpr float fadeTimeConstantSeconds = 0.05f;

    // peak: linear amplitude since the last tick (NaN and infinities count as
    // silence); tickSeconds is clamped to 0..2 s.
    void update (float peak, float tickSeconds) noexcept;

    std::array<float, numLamps> lampBrightness {};
    float levelDb = silenceDb;
    float holdSeconds = 0.0f;
};
