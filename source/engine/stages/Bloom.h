#pragma once

#include "../AllpassPairNetwork.h"
#include "../EngineMath.h"
#include "../FastMath.h"
#include "../SimdLanes.h"

#include <cmath>

// The rainbow bloom: the mid above 180 Hz in three bands, each through a network of two
// allpass chains whose half difference is a decorrelated copy, slowly modulated by an
// oscillator of WideningEngine::bloomLfoHz; the three copies weighted into the raw bloom.
namespace Bloom
{
inline constexpr float sineDepth = 0.012f;   // sn = 0.012 sin (2 pi phase)
inline constexpr float cosineDepth = 0.009f; // cs = 0.009 cos (2 pi phase)

// The mid above 180 Hz (two one-pole high-passes), and its bands from low-passes at 750,
// 3200 and 9000 Hz.
inline constexpr float midHighCornerHz = 180.0f;
inline constexpr float bandCornersHz[3] = { 750.0f, 3200.0f, 9000.0f };

// The followers of the guards and the level match: the mid, side, mid-high and bloom
// powers, and the mid's fast and slow envelopes for the transient guard (attack, release).
inline constexpr float powerAttackMs = 70.0f;
inline constexpr float powerReleaseMs = 850.0f;
inline constexpr float bloomPowerAttackMs = 18.0f;
inline constexpr float bloomPowerReleaseMs = 420.0f;
inline constexpr float transientFastAttackMs = 1.5f;
inline constexpr float transientFastReleaseMs = 65.0f;
inline constexpr float transientSlowAttackMs = 32.0f;
inline constexpr float transientSlowReleaseMs = 310.0f;

// The high network takes the band from 3.2 to 9 kHz and 0.28 of what lies above 9 kHz.
inline constexpr float aboveNineKilohertzWeight = 0.28f;

// The bloom's level before its guards and level match: 0.12 + 0.18 macroShape.
inline constexpr float baseLevel = 0.12f;
inline constexpr float levelPerShape = 0.18f;

// What each allpass section's coefficient adds to its base, frame by frame.
enum class Modulation
{
    none,
    plusSine,
    plusCosine,
    minusSine,
    minusCosine
};

struct Section
{
    float base;
    Modulation modulation;
};

struct Network
{
    Section chainA[3], chainB[3];
    float weight; // of its half difference in the raw bloom
};

enum NetworkIndex
{
    lowNetwork,  // the mid-high band below 750 Hz
    midNetwork,  // 750 Hz to 3.2 kHz
    highNetwork, // above 3.2 kHz
    numNetworks
};

// The one table of the networks, in the order the formula reads them.
inline constexpr Network networks[numNetworks] = {
    { { { 0.72f, Modulation::plusSine }, { 0.55f, Modulation::none }, { 0.31f, Modulation::plusCosine } },
      { { -0.62f, Modulation::minusCosine }, { -0.28f, Modulation::none }, { 0.18f, Modulation::minusSine } },
      0.34f },
    { { { 0.68f, Modulation::minusCosine }, { 0.42f, Modulation::none }, { 0.15f, Modulation::plusSine } },
      { { -0.7f, Modulation::plusSine }, { -0.36f, Modulation::none }, { 0.24f, Modulation::plusCosine } },
      0.78f },
    { { { 0.52f, Modulation::plusCosine }, { 0.28f, Modulation::none }, { -0.12f, Modulation::minusSine } },
      { { -0.58f, Modulation::minusSine }, { -0.22f, Modulation::none }, { 0.34f, Modulation::plusCosine } },
      0.52f },
};

//==============================================================================
// Plain form.
inline float coefficientOf (const Section& section, float sn, float cs) noexcept
{
    switch (section.modulation)
    {
        case Modulation::plusSine:
            return section.base + sn;
        case Modulation::plusCosine:
            return section.base + cs;
        case Modulation::minusSine:
            return section.base - sn;
        case Modulation::minusCosine:
            return section.base - cs;
        case Modulation::none:
            break;
    }
    return section.base;
}

inline float halfDifferenceOf (AllpassPairNetwork& network, const Network& table, float band, float sn,
                               float cs) noexcept
{
    const auto& a = table.chainA;
    const auto& b = table.chainB;
    return network.process (band, coefficientOf (a[0], sn, cs), coefficientOf (a[1], sn, cs),
                            coefficientOf (a[2], sn, cs), coefficientOf (b[0], sn, cs), coefficientOf (b[1], sn, cs),
                            coefficientOf (b[2], sn, cs));
}

// The raw bloom from the mid-high band and its low-passes at 750, 3200 and 9000 Hz, with
// the oscillator at `phase` turns.
inline float rawBloom (AllpassPairNetwork& low, AllpassPairNetwork& mid, AllpassPairNetwork& high, float midHigh,
                       float low750, float low3200, float low9000, float phase) noexcept
{
    const float lfoAngle = EngineMath::twoPi * phase;
    const float sn = sineDepth * std::sin (lfoAngle);
    const float cs = cosineDepth * std::cos (lfoAngle);

    const float p1 = halfDifferenceOf (low, networks[lowNetwork], low750, sn, cs);
    const float p2 = halfDifferenceOf (mid, networks[midNetwork], low3200 - low750, sn, cs);
    const float p3 = halfDifferenceOf (high, networks[highNetwork],
                                       aboveNineKilohertzWeight * (midHigh - low9000) + (low9000 - low3200), sn, cs);
    return networks[highNetwork].weight * p3 + networks[midNetwork].weight * p2 + networks[lowNetwork].weight * p1;
}

//==============================================================================
// Kernel form: the six chains in the lanes of two vectors, lanes A and B of the low and
// middle networks in one, those of the high network in the first two lanes of another
// (its unused lanes have input and state 0 whatever their coefficient). Each section's
// coefficients are a lane table of bases to which a shuffle adds one of the frame's four
// modulation lanes (sn, cs, -sn, -cs). The lanes of a vector sum in another order than the
// plain form, and the FMA kernel fuses the sections: the raw bloom differs from the plain
// form's by a few float spacings of the bands.
enum ModulationLane
{
    plusSn,
    plusCs,
    minusSn,
    minusCs
};

struct LaneTable
{
    float lanes[4];
};

constexpr bool operator== (const LaneTable& a, const LaneTable& b) noexcept
{
    return a.lanes[0] == b.lanes[0] && a.lanes[1] == b.lanes[1] && a.lanes[2] == b.lanes[2] && a.lanes[3] == b.lanes[3];
}

constexpr LaneTable lowMidBasesOf (int section) noexcept
{
    return { { networks[lowNetwork].chainA[section].base, networks[lowNetwork].chainB[section].base,
               networks[midNetwork].chainA[section].base, networks[midNetwork].chainB[section].base } };
}

constexpr LaneTable highBasesOf (int section) noexcept
{
    return { { networks[highNetwork].chainA[section].base, networks[highNetwork].chainB[section].base, 0.0f, 0.0f } };
}

// The modulation lane a section reads; an unmodulated or unused lane reads sn, which its
// caller never adds (the middle sections) or which meets an input of 0 (the unused lanes).
constexpr int laneOf (Modulation modulation) noexcept
{
    switch (modulation)
    {
        case Modulation::plusCosine:
            return plusCs;
        case Modulation::minusSine:
            return minusSn;
        case Modulation::minusCosine:
            return minusCs;
        case Modulation::plusSine:
        case Modulation::none:
            break;
    }
    return plusSn;
}

// _mm_shuffle_ps immediates: two bits per lane, lane 0 lowest.
constexpr int pickOf (int lane0, int lane1, int lane2, int lane3) noexcept
{
    return lane0 | lane1 << 2 | lane2 << 4 | lane3 << 6;
}

constexpr int lowMidPickOf (int section) noexcept
{
    return pickOf (laneOf (networks[lowNetwork].chainA[section].modulation),
                   laneOf (networks[lowNetwork].chainB[section].modulation),
                   laneOf (networks[midNetwork].chainA[section].modulation),
                   laneOf (networks[midNetwork].chainB[section].modulation));
}

constexpr int highPickOf (int section) noexcept
{
    return pickOf (laneOf (networks[highNetwork].chainA[section].modulation),
                   laneOf (networks[highNetwork].chainB[section].modulation), plusSn, plusSn);
}

// The half difference 0.5 (A - B) of each network folded into its weight, per lane.
constexpr LaneTable lowMidWeights() noexcept
{
    const float low = 0.5f * networks[lowNetwork].weight;
    const float middle = 0.5f * networks[midNetwork].weight;
    return { { low, -low, middle, -middle } };
}

constexpr LaneTable highWeights() noexcept
{
    const float high = 0.5f * networks[highNetwork].weight;
    return { { high, -high, 0.0f, 0.0f } };
}

inline constexpr LaneTable lowMidBases[3] = { lowMidBasesOf (0), lowMidBasesOf (1), lowMidBasesOf (2) };
inline constexpr LaneTable highBases[3] = { highBasesOf (0), highBasesOf (1), highBasesOf (2) };
inline constexpr int lowMidFirstPick = lowMidPickOf (0);
inline constexpr int lowMidLastPick = lowMidPickOf (2);
inline constexpr int highFirstPick = highPickOf (0);
inline constexpr int highLastPick = highPickOf (2);
inline constexpr LaneTable lowMidBloomWeights = lowMidWeights();
inline constexpr LaneTable highBloomWeights = highWeights();

// The literals these replace.
static_assert (lowMidBases[0] == LaneTable { { 0.72f, -0.62f, 0.68f, -0.7f } });
static_assert (lowMidBases[1] == LaneTable { { 0.55f, -0.28f, 0.42f, -0.36f } });
static_assert (lowMidBases[2] == LaneTable { { 0.31f, 0.18f, 0.15f, 0.24f } });
static_assert (highBases[0] == LaneTable { { 0.52f, -0.58f, 0.0f, 0.0f } });
static_assert (highBases[1] == LaneTable { { 0.28f, -0.22f, 0.0f, 0.0f } });
static_assert (highBases[2] == LaneTable { { -0.12f, 0.34f, 0.0f, 0.0f } });
static_assert (lowMidFirstPick == _MM_SHUFFLE (plusSn, minusCs, minusCs, plusSn));
static_assert (lowMidLastPick == _MM_SHUFFLE (plusCs, plusSn, minusSn, plusCs));
static_assert (highFirstPick == _MM_SHUFFLE (plusSn, plusSn, minusSn, plusCs));
static_assert (highLastPick == _MM_SHUFFLE (plusSn, plusSn, plusCs, minusSn));
static_assert (lowMidBloomWeights == LaneTable { { 0.17f, -0.17f, 0.39f, -0.39f } });
static_assert (highBloomWeights == LaneTable { { 0.26f, -0.26f, 0.0f, 0.0f } });
// The middle sections are not modulated: the kernel adds nothing to their bases.
static_assert (lowMidPickOf (1) == 0 && highPickOf (1) == 0);

SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 load (const LaneTable& table) noexcept
{
    return { _mm_loadu_ps (table.lanes) };
}

// (sn, cs, -sn, -cs) of the oscillator at `turns`, sn and cs from FastMath's sine (each
// within 7.4e-7 of the library's before its depth).
struct ModulationLanes
{
    float sn, cs;
};

SKELLVANE_ALWAYS_INLINE ModulationLanes modulationOf (float turns) noexcept
{
    return { sineDepth * FastMath::sinTurns (turns), cosineDepth * FastMath::sinTurns (turns + 0.25f) };
}

// One first-order allpass section per lane, (z^-1 - c) / (1 - c z^-1).
template <bool fused>
SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 allpassSection (SimdLanes::Lanes4 input, SimdLanes::Lanes4 coefficient,
                                                          SimdLanes::Lanes4& state) noexcept
{
    const SimdLanes::Lanes4 output = state - coefficient * input;
    state = SimdLanes::mulAdd<fused> (coefficient, output, input);
    return output;
}

template <int pick>
SKELLVANE_ALWAYS_INLINE SimdLanes::Lanes4 modulatedCoefficients (const LaneTable& base,
                                                                 SimdLanes::Lanes4 modulation) noexcept
{
    return load (base) + SimdLanes::Lanes4 { _mm_shuffle_ps (modulation.v, modulation.v, pick) };
}

// Each section's states, per lane.
struct NetworkLanes
{
    SimdLanes::Lanes4 lowMid[3], high[3];
};

// The raw bloom of the three networks; modulation holds (sn, cs, -sn, -cs).
template <bool fused>
SKELLVANE_ALWAYS_INLINE float rawBloomOf (NetworkLanes& n, float lowBand, float midBand, float highBand,
                                          SimdLanes::Lanes4 modulation) noexcept
{
    using SimdLanes::Lanes4;
    Lanes4 lowMid = SimdLanes::lanes (lowBand, lowBand, midBand, midBand);
    Lanes4 high = SimdLanes::lanes (highBand, highBand, 0.0f, 0.0f);

    lowMid = allpassSection<fused> (lowMid, modulatedCoefficients<lowMidFirstPick> (lowMidBases[0], modulation),
                                    n.lowMid[0]);
    high = allpassSection<fused> (high, modulatedCoefficients<highFirstPick> (highBases[0], modulation), n.high[0]);
    lowMid = allpassSection<fused> (lowMid, load (lowMidBases[1]), n.lowMid[1]);
    high = allpassSection<fused> (high, load (highBases[1]), n.high[1]);
    lowMid =
        allpassSection<fused> (lowMid, modulatedCoefficients<lowMidLastPick> (lowMidBases[2], modulation), n.lowMid[2]);
    high = allpassSection<fused> (high, modulatedCoefficients<highLastPick> (highBases[2], modulation), n.high[2]);

    return SimdLanes::sumOfLanes (
        SimdLanes::mulAdd<fused> (high, load (highBloomWeights), lowMid * load (lowMidBloomWeights)));
}

// The high network's band, with the weight of what lies above 9 kHz fused on the FMA kernel.
template <bool fused> SKELLVANE_ALWAYS_INLINE float highBandOf (float midHigh, float low3200, float low9000) noexcept
{
    return SimdLanes::mulAdd<fused> (aboveNineKilohertzWeight, midHigh - low9000, low9000 - low3200);
}
} // namespace Bloom
