/*
 * Tests the arithmetic behind the editor's moving parts without opening a window: the easing of
 * the eye, the level lamps and the wording of the mono readout. Each call is given its own tick
 * length, so time is simulated and the results are repeatable. A meter carries level, hold and
 * lamp brightness from one update to the next, so the order of updates within a test matters.
 */
#include "editor/CorvalenAudioProcessorEditor.h"
#include "editor/LevelLampMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float nanValue = std::numeric_limits<float>::quiet_NaN();
constexpr float infValue = std::numeric_limits<float>::infinity();
constexpr float tickSeconds = 0.033f;

// Only lamps at exactly full brightness count; one that is still fading is not lit.
int litLamps (const LevelLampMeter& meter)
{
    int lit = 0;

    for (auto brightness : meter.lampBrightness)
        lit += brightness == 1.0f ? 1 : 0;

    return lit;
}
} // namespace

TEST (EyeOpenness, ApproachesTheMacroWithA75msTimeConstant)
{
    struct Case
    {
        const char* name;
        float previous;
        float rawMacro;
        float tick;
        float expected;
    };

    // One 33 ms tick covers 1 - exp(-0.44), about 36 percent of the way. A 2 s tick is over 26
    // time constants, so those rows show the target itself. In the snap row plain easing would
    // stop near 0.49997, outside the tolerance.
    const Case cases[] = {
        { "one tick from 0 to 100", 0.0f, 100.0f, tickSeconds, 1.0f - std::exp (-0.033f / 0.075f) },
        { "one tick from 100 to 0", 0.9999f, 0.0f, tickSeconds, 0.9999f * std::exp (-0.033f / 0.075f) },
        { "within the snap lands on the target", 0.49995f, 50.0f, tickSeconds, 0.5f },
        { "99.99 is capped below fully open", 0.9999f, 99.99f, 2.0f, 0.9999f },
        { "100 opens fully", 0.9999f, 100.0f, 2.0f, 1.0f },
        { "a 5 s stall counts as 2 s", 0.0f, 100.0f, 5.0f, 1.0f },
        { "a negative tick does not move", 0.25f, 100.0f, -1.0f, 0.25f },
        { "a zero tick does not move", 0.25f, 0.0f, 0.0f, 0.25f },
        { "macro above range counts as 100", 0.0f, 250.0f, 2.0f, 1.0f },
        { "macro below range counts as 0", 0.5f, -20.0f, 2.0f, 0.0f },
        { "NaN macro shuts the eye", 0.5f, nanValue, 2.0f, 0.0f },
        { "a NaN display restarts from the target", nanValue, 50.0f, tickSeconds, 0.5f },
        { "an infinite display restarts from the target", infValue, 25.0f, tickSeconds, 0.25f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (CorvalenAudioProcessorEditor::advanceEyeOpenness (c.previous, c.rawMacro, c.tick), c.expected,
                     1.0e-6f)
            << c.name;

    EXPECT_EQ (CorvalenAudioProcessorEditor::advanceEyeOpenness (0.9999f, 100.0f, 2.0f), 1.0f);
    EXPECT_NEAR (1.0f - std::exp (-0.033f / 0.075f), 0.356f, 0.001f);
}

TEST (EyeOpenness, SettlesAndThenStaysPut)
{
    auto openness = 0.0f;

    for (int tick = 0; tick < 100; ++tick)
        openness = CorvalenAudioProcessorEditor::advanceEyeOpenness (openness, 62.5f, tickSeconds);

    // Compared exactly: 100 ticks are 3.3 s, or 44 time constants, and the display must rest on
    // the target rather than keep creeping towards it.
    EXPECT_EQ (openness, 0.625f);
    EXPECT_EQ (CorvalenAudioProcessorEditor::advanceEyeOpenness (openness, 62.5f, tickSeconds), openness);
}

TEST (LevelLamps, LightTheLampsAtOrBelowTheLevel)
{
    struct Case
    {
        const char* name;
        float peak;
        int expectedLit;
        float expectedLevelDb;
    };

    // Levels are 20 * log10 (peak): 0.5 gives -6.02 dB and 0.002 gives -53.98 dB, just over the
    // lowest lamp's -54. A peak of 4.0 would be about +12 dB but is held at +6.
    const Case cases[] = {
        { "full scale lights all eight", 1.0f, 8, 0.0f },
        { "0.5 lights lamps 0 to 5", 0.5f, 6, -6.0206f },
        { "just above -54 dB lights lamp 0", 0.002f, 1, -53.979f },
        { "peaks above 2.0 hold at +6 dB", 4.0f, 8, 6.0f },
        { "silence lights nothing", 0.0f, 0, -100.0f },
        { "NaN counts as silence", nanValue, 0, -100.0f },
        { "infinity counts as silence", infValue, 0, -100.0f },
        { "negative infinity counts as silence", -infValue, 0, -100.0f },
    };

    for (const auto& c : cases)
    {
        // A fresh meter for each row, since hold and fading lamps from a louder row would spoil
        // the count.
        LevelLampMeter meter;
        meter.update (c.peak, tickSeconds);
        EXPECT_EQ (litLamps (meter), c.expectedLit) << c.name;
        EXPECT_NEAR (meter.levelDb, c.expectedLevelDb, 1.0e-3f) << c.name;
    }

    // A count of one does not say which lamp is lit, so the two lowest are looked at directly.
    LevelLampMeter lowestLampOnly;
    lowestLampOnly.update (0.002f, tickSeconds);
    EXPECT_EQ (lowestLampOnly.lampBrightness[0], 1.0f);
    EXPECT_EQ (lowestLampOnly.lampBrightness[1], 0.0f);
}

TEST (LevelLamps, HoldFor60msThenFallAt48dBPerSecond)
{
    LevelLampMeter meter;
    meter.update (1.0f, tickSeconds);

    meter.update (0.0f, 0.03f);
    EXPECT_EQ (meter.levelDb, 0.0f) << "inside the hold";

    meter.update (0.0f, 0.05f); // 30 ms of hold left, then 20 ms of fall
    // 20 ms at 48 dB per second is a fall of 0.96 dB.
    EXPECT_NEAR (meter.levelDb, -0.02f * 48.0f, 1.0e-4f);
    EXPECT_EQ (meter.holdSeconds, 0.0f);

    // From full scale, the level passes the lowest lamp's -54 dB after 0.06 + 54/48 s.
    LevelLampMeter falling;
    falling.update (1.0f, tickSeconds);
    auto elapsed = 0.0f;

    // The time limit ends the loop if the level never falls, so the test fails instead of hanging.
    while (falling.levelDb >= -54.0f && elapsed < 3.0f)
    {
        falling.update (0.0f, 0.001f);
        elapsed += 0.001f;
    }

    EXPECT_NEAR (elapsed, 0.06f + 54.0f / 48.0f, 0.003f);
    EXPECT_NEAR (0.06f + 54.0f / 48.0f, 1.185f, 0.001f);
}

TEST (LevelLamps, FadeWithA50msTimeConstantToExactlyZero)
{
    LevelLampMeter meter;
    meter.update (1.0f, tickSeconds);
    // The state is set by hand to part fade from fall: the long hold keeps the level still while
    // lamp 7 alone goes out.
    meter.levelDb = -1.5f; // lamp 7 (-1 dB) is now above the level
    meter.holdSeconds = 1.0f;

    meter.update (0.0f, 0.05f);
    EXPECT_NEAR (meter.lampBrightness[7], std::exp (-1.0f), 1.0e-6f);
    EXPECT_EQ (meter.lampBrightness[6], 1.0f);

    // 20 ticks are about 13 time constants, which leaves a tiny but non-zero rest by decay alone;
    // exact zero needs a cut-off. The 1 s hold outlasts them.
    for (int tick = 0; tick < 20 && meter.lampBrightness[7] > 0.0f; ++tick)
        meter.update (0.0f, tickSeconds);

    EXPECT_EQ (meter.lampBrightness[7], 0.0f);
}

TEST (LevelLamps, ClampTheTickLength)
{
    LevelLampMeter longStall;
    longStall.update (1.0f, tickSeconds);
    longStall.update (0.0f, 10.0f); // treated as 2 s: 1.94 s of fall
    // The result is -93.12 dB, still above the -100 dB of silence, so that floor does not mask the
    // tick limit.
    EXPECT_NEAR (longStall.levelDb, -(2.0f - 0.06f) * 48.0f, 1.0e-3f);

    LevelLampMeter backwards;
    backwards.update (1.0f, tickSeconds);
    backwards.update (0.0f, -5.0f);
    EXPECT_EQ (backwards.levelDb, 0.0f);
    EXPECT_EQ (litLamps (backwards), 8);
}

TEST (MonoReadout, ClassifiesTheCorrelation)
{
    struct Case
    {
        float correlation;
        const char* word;
        juce::uint32 colour;
    };

    // Each band includes its lower bound: 0.25 is still SAFE and 0 still CHECK. NaN must land in
    // the most cautious band.
    const Case cases[] = {
        { 1.0f, "SAFE", 0xFF43A15B },           { 0.25f, "SAFE", 0xFF43A15B },
        { 0.2499f, "CHECK", 0xFFDEAA36 },       { 0.0f, "CHECK", 0xFFDEAA36 },
        { -0.01f, "PHASE RISK", 0xFFC33D33 },   { -1.0f, "PHASE RISK", 0xFFC33D33 },
        { nanValue, "PHASE RISK", 0xFFC33D33 },
    };

    for (const auto& c : cases)
    {
        const auto status = CorvalenAudioProcessorEditor::monoStatusFor (c.correlation);
        EXPECT_STREQ (status.word, c.word) << c.correlation;
        EXPECT_EQ (status.colour, c.colour) << c.correlation;
    }
}
