#include "engine/AllpassPairNetwork.h"
#include "engine/DcBlocker.h"
#include "engine/EnvelopeFollower.h"
#include "engine/MicroDelayLine.h"
#include "engine/OnePoleLowpass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

float uniformNoise (std::minstd_rand& random)
{
    return static_cast<float> (random() - random.min()) / static_cast<float> (random.max() - random.min()) * 2.0f -
           1.0f;
}

//==============================================================================
struct LowpassCase
{
    float cornerHz;
    float sampleRateHz;
};

constexpr LowpassCase lowpassCases[] = {
    { 120.0f, 44100.0f }, { 2000.0f, 48000.0f }, { 9000.0f, 96000.0f }, { 20.0f, 192000.0f }, { 3200.0f, 8000.0f },
};

// The step response of y = (1 - c) x + c y is 1 - c^(n + 1), with c = exp (-2 pi fc / fs).
TEST (OnePoleLowpass, StepResponseFollowsItsCornerFrequency)
{
    for (const auto& row : lowpassCases)
    {
        SCOPED_TRACE (testing::Message() << row.cornerHz << " Hz at " << row.sampleRateHz << " Hz");

        const double coefficient = std::exp (-2.0 * pi * row.cornerHz / row.sampleRateHz);
        EXPECT_NEAR (OnePoleLowpass::coefficientFor (row.cornerHz, row.sampleRateHz), coefficient,
                     3.0e-7 * coefficient);

        OnePoleLowpass lowpass;
        lowpass.prepare (row.cornerHz, row.sampleRateHz);
        EXPECT_EQ (lowpass.state, 0.0f);

        for (int n = 0; n < 2000; ++n)
            ASSERT_NEAR (lowpass.process (1.0f), 1.0 - std::pow (coefficient, n + 1), 2.0e-5) << "sample " << n;
    }
}

//==============================================================================
struct FollowerCase
{
    float sampleRate;
    float attackMs;
    float releaseMs;
    float expectedSampleRate;
    double attackSamples; // time constants in samples, at least one
    double releaseSamples;
};

const FollowerCase followerCases[] = {
    { 48000.0f, 45.0f, 420.0f, 48000.0f, 2160.0, 20160.0 },
    { 44100.0f, 1.5f, 65.0f, 44100.0f, 66.15, 2866.5 },
    { 192000.0f, 18.0f, 420.0f, 192000.0f, 3456.0, 80640.0 },
    { 8000.0f, 0.1f, 2.0f, 8000.0f, 1.0, 16.0 }, // 0.8 samples: treated as one
    { 0.0f, 70.0f, 850.0f, 1.0f, 1.0, 1.0 },     // rates below 1 Hz count as 1 Hz
    { -500.0f, 32.0f, 310.0f, 1.0f, 1.0, 1.0 },
};

TEST (EnvelopeFollower, CoefficientsComeFromTheTimeConstantsInSamples)
{
    for (const auto& row : followerCases)
    {
        SCOPED_TRACE (testing::Message() << row.attackMs << "/" << row.releaseMs << " ms at " << row.sampleRate);

        EnvelopeFollower follower;
        follower.envelope = 0.7f;
        follower.prepare (row.sampleRate, row.attackMs, row.releaseMs);

        EXPECT_EQ (follower.sampleRate, row.expectedSampleRate);
        EXPECT_NEAR (follower.attackCoefficient, std::exp (-1.0 / row.attackSamples), 2.0e-7);
        EXPECT_NEAR (follower.releaseCoefficient, std::exp (-1.0 / row.releaseSamples), 2.0e-7);
        EXPECT_EQ (follower.envelope, 0.0f);
    }
}

// Rises with the attack coefficient while the input is above the envelope, falls with the
// release coefficient below it. (The coefficients' values are checked above; over thousands
// of samples their float rounding alone would exceed the tolerance here.)
TEST (EnvelopeFollower, AttacksAndReleasesExponentially)
{
    EnvelopeFollower follower;
    follower.prepare (48000.0f, 10.0f, 100.0f);
    const double attack = follower.attackCoefficient;
    const double release = follower.releaseCoefficient;

    constexpr int riseSamples = 1200;
    for (int n = 1; n <= riseSamples; ++n)
        ASSERT_NEAR (follower.process (0.5f), 0.5 * (1.0 - std::pow (attack, n)), 2.0e-6) << "rise " << n;

    const double peak = 0.5 * (1.0 - std::pow (attack, riseSamples));
    for (int n = 1; n <= 10000; ++n)
        ASSERT_NEAR (follower.process (0.0f), peak * std::pow (release, n), 2.0e-6) << "fall " << n;
}

//==============================================================================
struct DelayCase
{
    float delaySamples;
    std::vector<float> impulseResponse;
};

const DelayCase delayCases[] = {
    { 1.5f, { 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f } },
    { 0.0f, { 1.0f, 0.0f, 0.0f, 0.0f } },
    { 1.0f, { 0.0f, 1.0f, 0.0f, 0.0f } },
    { 2.25f, { 0.0f, 0.0f, 0.75f, 0.25f, 0.0f, 0.0f } },
    { 0.96f, { 0.04f, 0.96f, 0.0f, 0.0f } },
};

TEST (MicroDelayLine, ReadsBetweenTheTwoNearestSamples)
{
    for (const auto& row : delayCases)
    {
        SCOPED_TRACE (testing::Message() << "delay " << row.delaySamples);

        MicroDelayLine line;
        line.reset();

        for (std::size_t n = 0; n < row.impulseResponse.size(); ++n)
            EXPECT_NEAR (line.process (n == 0 ? 1.0f : 0.0f, row.delaySamples), row.impulseResponse[n], 1.0e-6f)
                << "sample " << n;
    }
}

// A ramp makes linear interpolation exact, so every read is x[n - d] wherever the ring
// happens to wrap; 200 samples go round the 32-sample ring several times.
TEST (MicroDelayLine, DelaysARampExactlyAcrossTheWrap)
{
    for (const float delaySamples : { 0.0f, 1.0f, 2.5f, 10.75f, 31.0f })
    {
        SCOPED_TRACE (testing::Message() << "delay " << delaySamples);

        MicroDelayLine line;
        line.reset();

        for (int n = 0; n < 200; ++n)
        {
            const float output = line.process (static_cast<float> (n), delaySamples);

            if (static_cast<float> (n) >= delaySamples + 1.0f)
            {
                ASSERT_EQ (output, static_cast<float> (n) - delaySamples) << "sample " << n;
            }
        }
    }
}

TEST (MicroDelayLine, ResetForgetsEverything)
{
    MicroDelayLine line;

    for (int n = 0; n < 45; ++n)
        line.process (1.0f, 2.0f);

    line.reset();
    EXPECT_EQ (line.writeIndex, 0u);

    for (int n = 0; n < 3; ++n)
        EXPECT_EQ (line.process (0.0f, 2.0f), 0.0f);
}

// The engine keeps a chunk's input after the line's history, reads its taps from there and
// hands the chunk back to the line: every read and the line's state after it must be those
// of writing, reading and advancing frame by frame. Chunk lengths cross the ring's size.
TEST (MicroDelayLine, ReadsFromACopiedHistoryMatchTheLinesOwn)
{
    std::minstd_rand random (5);
    MicroDelayLine frameByFrame, chunked;
    frameByFrame.reset();
    chunked.reset();

    for (const int chunk : { 1, 7, 31, 32, 33, 100, 3 })
    {
        std::vector<float> history (MicroDelayLine::bufferSize + static_cast<std::size_t> (chunk) + 1);
        std::vector<float> delays, reads;
        chunked.copyHistory (history.data());

        for (int n = 0; n < chunk; ++n)
        {
            const float input = uniformNoise (random);
            const float delaySamples = 31.5f * 0.5f * (uniformNoise (random) + 1.0f);
            frameByFrame.write (input);
            const float expected = frameByFrame.read (delaySamples);
            frameByFrame.advance();

            const std::size_t newest = MicroDelayLine::bufferSize + static_cast<std::size_t> (n);
            history[newest] = input;
            const auto writeIndex = (chunked.writeIndex + static_cast<std::uint64_t> (n)) % MicroDelayLine::bufferSize;
            ASSERT_EQ (MicroDelayLine::readHistory (&history[newest], writeIndex, delaySamples), expected)
                << "chunk " << chunk << ", frame " << n << ", delay " << delaySamples;
            delays.push_back (delaySamples);
            reads.push_back (expected);
        }

        // Four frames at a time, once the whole chunk is in the history.
        for (int n = 0; n + 4 <= chunk; n += 4)
        {
            const auto k = static_cast<std::size_t> (n);
            float fourReads[4];
            _mm_storeu_ps (fourReads,
                           MicroDelayLine::readHistoryOfFourFrames (&history[MicroDelayLine::bufferSize + k],
                                                                    chunked.writeIndex + k, _mm_loadu_ps (&delays[k]))
                               .v);

            for (std::size_t lane = 0; lane < 4; ++lane)
                ASSERT_EQ (fourReads[lane], reads[k + lane]) << "chunk " << chunk << ", frame " << k + lane;
        }

        chunked.writeAll (&history[MicroDelayLine::bufferSize], chunk);
        ASSERT_EQ (chunked.writeIndex, frameByFrame.writeIndex);
        ASSERT_EQ (chunked.buffer, frameByFrame.buffer) << "after chunk " << chunk;
    }
}

//==============================================================================
TEST (AllpassPairNetwork, IdenticalChainsCancelExactly)
{
    std::minstd_rand random (11);
    AllpassPairNetwork network;
    network.reset();

    // The coefficients move on every call, as the engine's modulation does.
    for (int n = 0; n < 20000; ++n)
    {
        const float c1 = 0.7f * uniformNoise (random);
        const float c2 = 0.5f * uniformNoise (random);
        const float c3 = 0.3f * uniformNoise (random);
        ASSERT_EQ (network.process (uniformNoise (random), c1, c2, c3, c1, c2, c3), 0.0f) << "sample " << n;
    }
}

struct SingleSectionCase
{
    float a1, a2, a3, b1, b2, b3;
    float coefficient; // the one non-zero coefficient
    float sign;        // +1 when it sits in chain A
};

// A section with coefficient 0 is a one-sample delay, so the network is
// +-0.5 (z^-2 (z^-1 - c) / (1 - c z^-1) - z^-3), whose impulse response is
// 0, 0, -c / 2, -c^2 / 2, then (1 - c^2) c^(n - 3) / 2.
const SingleSectionCase singleSectionCases[] = {
    { 0.6f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 1.0f },    { 0.0f, -0.45f, 0.0f, 0.0f, 0.0f, 0.0f, -0.45f, 1.0f },
    { 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, 0.0f, 0.3f, 1.0f },    { 0.0f, 0.0f, 0.0f, 0.72f, 0.0f, 0.0f, 0.72f, -1.0f },
    { 0.0f, 0.0f, 0.0f, 0.0f, -0.2f, 0.0f, -0.2f, -1.0f }, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, -1.0f },
};

TEST (AllpassPairNetwork, SectionImpulseResponseMatchesItsTransferFunction)
{
    for (const auto& row : singleSectionCases)
    {
        SCOPED_TRACE (testing::Message() << "coefficient " << row.coefficient << ", sign " << row.sign);

        AllpassPairNetwork network;
        network.reset();
        const double c = row.coefficient;

        for (int n = 0; n < 40; ++n)
        {
            const double expected = n < 2    ? 0.0
                                    : n == 2 ? -0.5 * c
                                    : n == 3 ? -0.5 * c * c
                                             : 0.5 * (1.0 - c * c) * std::pow (c, n - 3);
            const float output = network.process (n == 0 ? 1.0f : 0.0f, row.a1, row.a2, row.a3, row.b1, row.b2, row.b3);
            ASSERT_NEAR (output, row.sign * expected, 1.0e-6) << "sample " << n;
        }
    }
}

struct NetworkToneCase
{
    float a1, a2, a3, b1, b2, b3;
    double frequencyHz;
};

// The bloom networks' resting coefficients, at frequencies with a whole number of samples
// per period at 48 kHz.
const NetworkToneCase networkToneCases[] = {
    { 0.72f, 0.55f, 0.31f, -0.62f, -0.28f, 0.18f, 500.0 },
    { 0.68f, 0.42f, 0.15f, -0.7f, -0.36f, 0.24f, 1500.0 },
    { 0.52f, 0.28f, -0.12f, -0.58f, -0.22f, 0.34f, 6000.0 },
    { 0.52f, 0.28f, -0.12f, -0.58f, -0.22f, 0.34f, 100.0 },
};

std::complex<double> chainResponse (double c1, double c2, double c3, double omega)
{
    const auto zInverse = std::polar (1.0, -omega);
    std::complex<double> response { 1.0, 0.0 };

    for (const double c : { c1, c2, c3 })
        response *= (zInverse - c) / (1.0 - c * zInverse);

    return response;
}

TEST (AllpassPairNetwork, ToneGainIsHalfTheDifferenceOfTheChains)
{
    constexpr double sampleRate = 48000.0;

    for (const auto& row : networkToneCases)
    {
        SCOPED_TRACE (testing::Message() << row.frequencyHz << " Hz");

        const double omega = 2.0 * pi * row.frequencyHz / sampleRate;
        const double expectedGain = 0.5 * std::abs (chainResponse (row.a1, row.a2, row.a3, omega) -
                                                    chainResponse (row.b1, row.b2, row.b3, omega));

        AllpassPairNetwork network;
        network.reset();
        constexpr int settleSamples = 4800;
        constexpr int measureSamples = 48000; // a whole number of periods for every row
        double inPhase = 0.0;
        double quadrature = 0.0;

        for (int n = 0; n < settleSamples + measureSamples; ++n)
        {
            const double phase = omega * n;
            const float output =
                network.process (static_cast<float> (std::sin (phase)), row.a1, row.a2, row.a3, row.b1, row.b2, row.b3);

            if (n >= settleSamples)
            {
                inPhase += output * std::sin (phase);
                quadrature += output * std::cos (phase);
            }
        }

        const double measuredGain = 2.0 / measureSamples * std::hypot (inPhase, quadrature);
        EXPECT_NEAR (measuredGain, expectedGain, 1.0e-4);
    }
}

//==============================================================================
TEST (DcBlocker, StepDecaysWithTheCornerCoefficient)
{
    for (const float sampleRate : { 44100.0f, 48000.0f, 192000.0f })
    {
        SCOPED_TRACE (sampleRate);

        DcBlocker blocker;
        blocker.previousInput = 0.3f;
        blocker.state = -0.2f;
        blocker.prepare (8.0f, sampleRate);
        EXPECT_EQ (blocker.previousInput, 0.0f);
        EXPECT_EQ (blocker.state, 0.0f);

        const double coefficient = std::exp (-2.0 * pi * 8.0 / sampleRate);
        EXPECT_NEAR (blocker.coefficient, coefficient, 2.0e-7);

        // The step response of (1 - z^-1) / (1 - c z^-1) is c^n: DC is gone after a while.
        for (int n = 0; n < static_cast<int> (sampleRate); ++n)
            ASSERT_NEAR (blocker.process (1.0f), std::pow (coefficient, n), 1.0e-4) << "sample " << n;
    }
}

TEST (DcBlocker, StartsWithItsUnpreparedCoefficient)
{
    DcBlocker blocker;
    EXPECT_EQ (blocker.coefficient, 0.999f);
    EXPECT_EQ (blocker.process (1.0f), 1.0f);
    EXPECT_EQ (blocker.process (1.0f), 0.999f);
}
} // namespace
