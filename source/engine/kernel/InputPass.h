#pragma once

// Part of the engine's kernel: included only by WideningEngine.cpp, where the kernel is
// compiled for each instruction set.
#include "../MicroDelayLine.h"
#include "../stages/BandSplit.h"
#include "../stages/Bloom.h"
#include "../stages/BloomGuards.h"
#include "../stages/Depth.h"
#include "../stages/Harmonics.h"
#include "../stages/LevelCompensation.h"
#include "../stages/MicroDelay.h"
#include "../stages/Width.h"
#include "KernelBasics.h"

// Pass 2: every stage that depends on the input alone.
struct WideningEngine::InputPass : KernelBasics
{
    // Pass 2: the stages that depend on the input alone. Filters and followers that run
    // side by side share the four lanes of one vector. They round each product on both
    // kernels: the FMA kernel's single rounding moves their slow states by enough for the
    // bloom's level match to drift by up to 4.7e-5 in the output (at 96 kHz), against 1e-6
    // unfused. The allpass networks are fast and take FMA.

    // Four one-pole low-passes, y = (1 - c) x + c y per lane.
    struct LowpassLanes
    {
        Lanes4 coefficient, oneMinus, state;

        SKELLVANE_ALWAYS_INLINE Lanes4 process (Lanes4 x) noexcept
        {
            state = oneMinus * x + coefficient * state;
            return state;
        }
    };

    static LowpassLanes lowpassLanes (const OnePoleLowpass& a, const OnePoleLowpass& b, const OnePoleLowpass& c,
                                      const OnePoleLowpass& d) noexcept
    {
        return { SimdLanes::lanes (a.coefficient, b.coefficient, c.coefficient, d.coefficient),
                 SimdLanes::lanes (1.0f - a.coefficient, 1.0f - b.coefficient, 1.0f - c.coefficient,
                                   1.0f - d.coefficient),
                 SimdLanes::lanes (a.state, b.state, c.state, d.state) };
    }

    // Four envelope followers, each with its own attack and release.
    struct FollowerLanes
    {
        Lanes4 attack, release, envelope;

        SKELLVANE_ALWAYS_INLINE Lanes4 process (Lanes4 x) noexcept
        {
            const Lanes4 coefficient = SimdLanes::selectGreater (x, envelope, attack, release);
            envelope = (SimdLanes::broadcast (1.0f) - coefficient) * x + coefficient * envelope;
            return envelope;
        }
    };

    static FollowerLanes followerLanes (const EnvelopeFollower& a, const EnvelopeFollower& b, const EnvelopeFollower& c,
                                        const EnvelopeFollower& d) noexcept
    {
        return { SimdLanes::lanes (a.attackCoefficient, b.attackCoefficient, c.attackCoefficient, d.attackCoefficient),
                 SimdLanes::lanes (a.releaseCoefficient, b.releaseCoefficient, c.releaseCoefficient,
                                   d.releaseCoefficient),
                 SimdLanes::lanes (a.envelope, b.envelope, c.envelope, d.envelope) };
    }

    struct InputState
    {
        LowpassLanes sideLows;   // 120, 350, 2000, 8000 Hz
        LowpassLanes bloomBands; // 750, 3200, 9000 Hz and an unused lane
        Lowpass midHighPassA, midHighPassB;
        FollowerLanes early; // input level, mid power, side power, transient fast
        FollowerLanes late;  // transient slow, mid-high power, bloom power, unused
        float depthAllpassState;
        Bloom::NetworkLanes networks;
    };

    static InputState loadInputState (const WideningEngine& e) noexcept
    {
        InputState s;
        s.sideLows = lowpassLanes (e.sideLow120, e.sideLow350, e.sideLow2000, e.sideLow8000);
        s.bloomBands = lowpassLanes (e.midLow750, e.midLow3200, e.midLow9000, e.midLow9000);
        s.midHighPassA = lowpassOf (e.midHighPassA);
        s.midHighPassB = lowpassOf (e.midHighPassB);
        s.early =
            followerLanes (e.inputLevelFollower, e.midPowerFollower, e.sidePowerFollower, e.transientFastFollower);
        s.late =
            followerLanes (e.transientSlowFollower, e.midHighPowerFollower, e.bloomPowerFollower, e.bloomPowerFollower);
        s.depthAllpassState = e.depthAllpassState;

        const auto& low = e.bloomNetworkLow.states;
        const auto& mid = e.bloomNetworkMid.states;
        const auto& high = e.bloomNetworkHigh.states;

        for (std::size_t k = 0; k < 3; ++k)
        {
            s.networks.lowMid[k] = SimdLanes::lanes (low[k], low[k + 3], mid[k], mid[k + 3]);
            s.networks.high[k] = SimdLanes::lanes (high[k], high[k + 3], 0.0f, 0.0f);
        }

        return s;
    }

    static void storeInputState (WideningEngine& e, const InputState& s) noexcept
    {
        float lanesOut[4];
        const auto unpack = [&lanesOut] (Lanes4 x) -> const float (&)[4]
        {
            _mm_storeu_ps (lanesOut, x.v);
            return lanesOut;
        };

        const auto& sideLows = unpack (s.sideLows.state);
        e.sideLow120.state = sideLows[0];
        e.sideLow350.state = sideLows[1];
        e.sideLow2000.state = sideLows[2];
        e.sideLow8000.state = sideLows[3];
        const auto& bands = unpack (s.bloomBands.state);
        e.midLow750.state = bands[0];
        e.midLow3200.state = bands[1];
        e.midLow9000.state = bands[2];
        e.midHighPassA.state = s.midHighPassA.state;
        e.midHighPassB.state = s.midHighPassB.state;
        const auto& early = unpack (s.early.envelope);
        e.inputLevelFollower.envelope = early[0];
        e.midPowerFollower.envelope = early[1];
        e.sidePowerFollower.envelope = early[2];
        e.transientFastFollower.envelope = early[3];
        const auto& late = unpack (s.late.envelope);
        e.transientSlowFollower.envelope = late[0];
        e.midHighPowerFollower.envelope = late[1];
        e.bloomPowerFollower.envelope = late[2];
        e.depthAllpassState = s.depthAllpassState;

        for (std::size_t k = 0; k < 3; ++k)
        {
            const auto& lowMid = unpack (s.networks.lowMid[k]);
            e.bloomNetworkLow.states[k] = lowMid[0];
            e.bloomNetworkLow.states[k + 3] = lowMid[1];
            e.bloomNetworkMid.states[k] = lowMid[2];
            e.bloomNetworkMid.states[k + 3] = lowMid[3];
            const auto& high = unpack (s.networks.high[k]);
            e.bloomNetworkHigh.states[k] = high[0];
            e.bloomNetworkHigh.states[k + 3] = high[1];
        }
    }

    // What the recursive part of pass 2 leaves for the element-wise part, per frame.
    struct Envelopes
    {
        // Per frame, the lanes of the two follower vectors: input level, mid power, side
        // power, transient fast; transient slow, mid-high power, bloom power, unused.
        alignas (16) float early[chunkFrames][4];
        alignas (16) float late[chunkFrames][4];
        alignas (16) float bands[chunkFrames][4]; // b1..b4
        float rawBloom[chunkFrames], delayed[chunkFrames], depth[chunkFrames];
    };

    // The input after the garbage test, in mid/side form (the mid goes straight to pass 3's
    // inputs), and per frame the four lanes the early followers take: input level, mid
    // power, side power, mid magnitude.
    struct MidSide
    {
        float side[chunkFrames];
        alignas (16) float earlyInput[chunkFrames][4];
    };

    static SKELLVANE_ALWAYS_INLINE void midSideStage (const float* left, const float* right, float* midOut,
                                                      MidSide& out, int frames) noexcept
    {
        for (int i = 0; i < frames; ++i)
        {
            const float l = EngineMath::saneInputOrZero (left[i]);
            const float r = EngineMath::saneInputOrZero (right[i]);
            const float mid = 0.5f * (l + r);
            const float side = 0.5f * (l - r);
            midOut[i] = mid;
            out.side[i] = side;
            out.earlyInput[i][0] =
                LevelCompensation::sideWeight * magnitude (side) + LevelCompensation::midWeight * magnitude (mid);
            out.earlyInput[i][1] = mid * mid;
            out.earlyInput[i][2] = side * side;
            out.earlyInput[i][3] = magnitude (mid);
        }
    }

    // The oscillators, ahead of everything that reads them: the sines of a chunk in one
    // element-wise loop.
    struct Oscillators
    {
        float microDelayTurns[chunkFrames], bloomTurns[chunkFrames];
        float delayA[chunkFrames], delayB[chunkFrames]; // micro delay taps in samples
        // sn = 0.012 sin and cs = 0.009 cos of the bloom's phase, as (sn, cs, -sn, -cs)
        alignas (16) float modulation[chunkFrames][4];
    };

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void oscillatorStage (WideningEngine& e, Oscillators& o, int frames) noexcept
    {
        // Both phases in the two lanes of one vector, each step Oscillators::advance's addition and
        // wrap: below 1 the wrap subtracts 0, which leaves the phase as it is.
        __m128d phases = _mm_setr_pd (e.microDelayLfoPhase, e.bloomLfoPhase);
        const __m128d increments = _mm_setr_pd (e.microDelayLfoIncrement, e.bloomLfoIncrement);
        const auto nextTurns = [&phases, increments]
        {
            const __m128d one = _mm_set1_pd (1.0);
            phases = _mm_add_pd (phases, increments);
            phases = _mm_sub_pd (phases, _mm_and_pd (_mm_cmpge_pd (phases, one), one));
            return _mm_cvtpd_ps (phases); // micro delay, bloom, 0, 0
        };
        int frame = 0;

        // Two frames at a time, each array taking its two turns in one store.
        for (; frame + 2 <= frames; frame += 2)
        {
            const __m128 first = nextTurns();
            const __m128 pairs = _mm_unpacklo_ps (first, nextTurns()); // delay, delay, bloom, bloom
            _mm_storel_pi (reinterpret_cast<__m64*> (&o.microDelayTurns[frame]), pairs);
            _mm_storeh_pi (reinterpret_cast<__m64*> (&o.bloomTurns[frame]), pairs);
        }

        if (frame < frames)
        {
            const Lanes4 turns { nextTurns() };
            o.microDelayTurns[frame] = SimdLanes::get<0> (turns);
            o.bloomTurns[frame] = SimdLanes::get<1> (turns);
        }

        e.microDelayLfoPhase = _mm_cvtsd_f64 (phases);
        e.bloomLfoPhase = _mm_cvtsd_f64 (_mm_unpackhi_pd (phases, phases));
        int i = 0;

        // The baseline kernel takes four frames at a time in explicit lanes. The FMA kernel
        // leaves the loop below to the compiler, which runs it eight frames at a time.
        if constexpr (! fused)
            for (; i + 4 <= frames; i += 4)
                oscillatorsOfFourFrames (o, i, e.sampleRateHz);

        for (; i < frames; ++i)
        {
            const MicroDelay::Times times = MicroDelay::timesOf (
                MicroDelay::sweepOf<fused> (FastMath::sinTurns (o.microDelayTurns[i])), e.sampleRateHz);
            o.delayA[i] = times.delayA;
            o.delayB[i] = times.delayB;
            const Bloom::ModulationLanes m = Bloom::modulationOf (o.bloomTurns[i]);
            o.modulation[i][Bloom::plusSn] = m.sn;
            o.modulation[i][Bloom::plusCs] = m.cs;
            o.modulation[i][Bloom::minusSn] = -m.sn;
            o.modulation[i][Bloom::minusCs] = -m.cs;
        }
    }

    // (sn, cs, -sn, -cs) from (sn, cs, sn, cs).
    static SKELLVANE_ALWAYS_INLINE void storeModulation (float (&modulation)[4], __m128 snCsSnCs) noexcept
    {
        _mm_store_ps (modulation, _mm_xor_ps (snCsSnCs, _mm_setr_ps (0.0f, 0.0f, -0.0f, -0.0f)));
    }

    // The oscillators of four frames in the lanes of vectors, on the baseline kernel: the
    // lane sine gives the scalar's bits, and the modulation's four lanes per frame come from
    // two interleaves.
    static SKELLVANE_ALWAYS_INLINE void oscillatorsOfFourFrames (Oscillators& o, int i, float sampleRateHz) noexcept
    {
        using SimdLanes::broadcast;
        const Lanes4 sampleRate = broadcast (sampleRateHz);
        const Lanes4 sweepSeconds =
            MicroDelay::sweepOf<false> (FastMath::sinTurns (Lanes4 { _mm_loadu_ps (&o.microDelayTurns[i]) }));
        _mm_storeu_ps (&o.delayA[i], MicroDelay::delayAOf (sweepSeconds, sampleRate).v);
        _mm_storeu_ps (&o.delayB[i], MicroDelay::delayBOf (sweepSeconds, sampleRate).v);

        const Lanes4 bloomTurns { _mm_loadu_ps (&o.bloomTurns[i]) };
        const Lanes4 sn = broadcast (Bloom::sineDepth) * FastMath::sinTurns (bloomTurns);
        const Lanes4 cs = broadcast (Bloom::cosineDepth) * FastMath::sinTurns (bloomTurns + broadcast (0.25f));
        const __m128 firstTwo = _mm_unpacklo_ps (sn.v, cs.v); // sn0 cs0 sn1 cs1
        const __m128 lastTwo = _mm_unpackhi_ps (sn.v, cs.v);  // sn2 cs2 sn3 cs3
        storeModulation (o.modulation[i], _mm_movelh_ps (firstTwo, firstTwo));
        storeModulation (o.modulation[i + 1], _mm_movehl_ps (firstTwo, firstTwo));
        storeModulation (o.modulation[i + 2], _mm_movelh_ps (lastTwo, lastTwo));
        storeModulation (o.modulation[i + 3], _mm_movehl_ps (lastTwo, lastTwo));
    }

    // The micro delay's last 32 inputs, oldest first, followed by the chunk's and one slot
    // that a delay of 0 reads with a weight of 0, as the line's last slot.
    struct MicroDelayHistory
    {
        float samples[MicroDelayLine::bufferSize + chunkFrames + 1];
    };

    // The micro delay (stages/MicroDelay.h) without its drive: two taps of one history sweeping against each other,
    // read as the line would read them frame by frame; then the line takes the chunk's input.
    static SKELLVANE_ALWAYS_INLINE void microDelayStage (MicroDelayLine& line, MicroDelayHistory& history,
                                                         const Oscillators& o, Envelopes& env, int frames) noexcept
    {
        constexpr int ringSize = static_cast<int> (MicroDelayLine::bufferSize);
        const int firstWriteIndex = static_cast<int> (line.writeIndex);
        history.samples[ringSize + frames] = 0.0f;
        int i = 0;

        for (; i + 4 <= frames; i += 4)
        {
            const float* newest = &history.samples[ringSize + i];
            const auto writeIndex = static_cast<std::uint64_t> (firstWriteIndex + i);
            const Lanes4 tapA =
                MicroDelayLine::readHistoryOfFourFrames (newest, writeIndex, _mm_loadu_ps (&o.delayA[i]));
            const Lanes4 tapB =
                MicroDelayLine::readHistoryOfFourFrames (newest, writeIndex, _mm_loadu_ps (&o.delayB[i]));
            _mm_storeu_ps (&env.delayed[i], (tapA - tapB).v);
        }

        for (; i < frames; ++i)
        {
            const float* newest = &history.samples[ringSize + i];
            const auto writeIndex = static_cast<std::uint64_t> ((firstWriteIndex + i) & (ringSize - 1));
            env.delayed[i] = MicroDelayLine::readHistory (newest, writeIndex, o.delayA[i]) -
                             MicroDelayLine::readHistory (newest, writeIndex, o.delayB[i]);
        }

        line.writeAll (&history.samples[ringSize], frames);
    }

    // One frame of the band split (stages/BandSplit.h): the four low-passes side by side, and the
    // bands b1..b4 as each low-pass's upper neighbour minus itself; the followers fed
    // straight from the input (input level, mid and side power, the transient's fast
    // envelope); the micro delay's input and the depth stage.
    static SKELLVANE_ALWAYS_INLINE void sideAnalysisStage (InputState& s, const MidSide& input, InputAnalysis& out,
                                                           Envelopes& env, MicroDelayHistory& delay, int i) noexcept
    {
        const float side = input.side[i];
        const Lanes4 sideLows = s.sideLows.process (SimdLanes::broadcast (side));
        const Lanes4 upperBands = BandSplit::upperBandsOf (sideLows, side);
        const float low120 = SimdLanes::get<0> (sideLows);
        const float band2 = SimdLanes::get<1> (upperBands);
        const float band3 = SimdLanes::get<2> (upperBands);
        out.lowBand[i] = low120;
        out.upperBands[i] = side - low120;
        _mm_store_ps (env.bands[i], upperBands.v);

        const Lanes4 early = s.early.process ({ _mm_load_ps (input.earlyInput[i]) });
        _mm_store_ps (env.early[i], early.v);

        delay.samples[MicroDelayLine::bufferSize + i] = band3 + SimdLanes::get<3> (upperBands);
        env.depth[i] = Depth::process (s.depthAllpassState, Depth::presenceOf (band2, band3));
    }

    // One frame of the bloom's source: the mid above 180 Hz in three bands through the
    // networks, and the followers of the transient's slow envelope, the mid-high and the
    // bloom power.
    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void bloomSourceStage (InputState& s, float mid, float midMagnitude,
                                                          const Oscillators& o, Envelopes& env, int i) noexcept
    {
        const float midHighFirstStage = mid - s.midHighPassA.process (mid);
        const float midHigh = midHighFirstStage - s.midHighPassB.process (midHighFirstStage);
        const Lanes4 bands = s.bloomBands.process (SimdLanes::broadcast (midHigh));
        const float low750 = SimdLanes::get<0> (bands);
        const float low3200 = SimdLanes::get<1> (bands);
        const float low9000 = SimdLanes::get<2> (bands);
        const float rawBloom = Bloom::rawBloomOf<fused> (s.networks, low750, low3200 - low750,
                                                         Bloom::highBandOf<fused> (midHigh, low3200, low9000),
                                                         { _mm_load_ps (o.modulation[i]) });

        // The unused fourth lane follows the bloom power a second time: its input and its
        // coefficients are those of the third.
        const float bloomPower = rawBloom * rawBloom;
        const Lanes4 late = s.late.process (SimdLanes::lanes (midMagnitude, midHigh * midHigh, bloomPower, bloomPower));
        _mm_store_ps (env.late[i], late.v);
        env.rawBloom[i] = rawBloom;
    }

    template <bool fused>
    static SKELLVANE_ALWAYS_INLINE void analyseInput (WideningEngine& e, const float* left, const float* right,
                                                      const Controls& controls, InputAnalysis& out, int frames) noexcept
    {
        Oscillators oscillators;
        oscillatorStage<fused> (e, oscillators, frames);

        // The recursive part: filters, followers and networks, frame by frame. Its two halves
        // share no state and run in one loop, where each hides the other's latency. The
        // micro delay's input is kept after its history, and its taps are read once the loop
        // is done.
        MidSide input;
        midSideStage (left, right, out.mid, input, frames);

        Envelopes env;
        InputState s = loadInputState (e);
        MicroDelayHistory delay;
        e.microDelay.copyHistory (delay.samples);
        for (int i = 0; i < frames; ++i)
        {
            sideAnalysisStage (s, input, out, env, delay, i);
            bloomSourceStage<fused> (s, out.mid[i], input.earlyInput[i][3], oscillators, env, i);
        }

        storeInputState (e, s);
        microDelayStage (e.microDelay, delay, oscillators, env, frames);

        if (controls.frameMask == 0)
            elementwiseStages<true> (env, controls, out, frames);
        else
            elementwiseStages<false> (env, controls, out, frames);

        out.harmonicsTilt[frames] = 0.0f;
        out.harmonicsFixed[frames] = 0.0f;
    }

    // The element-wise part of pass 2, which the compiler runs on several frames at once:
    // the level compensation, the micro delay and depth additions, the width's band tilt and
    // the bloom's guards and level match.
    // While the smoothers rest, every frame takes the controls of row 0.
    template <bool resting>
    static SKELLVANE_ALWAYS_INLINE void elementwiseStages (const Envelopes& env, const Controls& controls,
                                                           InputAnalysis& out, int frames) noexcept
    {
        for (int i = 0; i < frames; ++i)
        {
            const float inputLevel = env.early[i][0], midPower = env.early[i][1], sidePower = env.early[i][2];
            const float transientFast = env.early[i][3], transientSlow = env.late[i][0];
            const float midHighPower = env.late[i][1], bloomPower = env.late[i][2];

            const int c = resting ? 0 : i;
            const float bandTilt = Width::tiltOf (env.bands[i]);
            const float drivePerSafety = LevelCompensation::gainOf (inputLevel) * controls.shape[c];
            out.sideTilt[i] = drivePerSafety * controls.width[c] * bandTilt;
            out.sideFixed[i] = controls.lowBandGain[c] * out.lowBand[i] + out.upperBands[i];
            out.harmonicsTilt[i] = Harmonics::drive * out.sideTilt[i];
            out.harmonicsFixed[i] = Harmonics::drive * out.sideFixed[i] + Harmonics::offset;
            out.harmonicsGain[i] = drivePerSafety * controls.harmonicsScale[c] * controls.trim[c];
            out.delayAndDepth[i] =
                drivePerSafety * (env.delayed[i] * controls.microDelayScale[c] + env.depth[i] * controls.depthScale[c]);

            const float wideMaterialWeight = BloomGuards::ratioGuardOfRoots (
                squareRoot (sidePower + BloomGuards::powerFloor), squareRoot (midPower + BloomGuards::powerFloor));
            const float transientWeight = BloomGuards::transientGuardOf (transientFast, transientSlow);
            const float levelMatchGain = BloomGuards::levelMatchOfRoots (
                squareRoot (midHighPower + BloomGuards::powerFloor), squareRoot (bloomPower + BloomGuards::powerFloor));
            out.bloomSource[i] =
                levelMatchGain * env.rawBloom[i] * wideMaterialWeight * transientWeight * controls.bloomScale[c];
            out.envelopeSum[i] =
                inputLevel + midPower + sidePower + transientFast + transientSlow + midHighPower + bloomPower;
        }
    }
};
