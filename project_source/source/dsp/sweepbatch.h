// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/forceinline.h"

// What a run of frames of two modulated delays needs before any audio is
// touched: both oscillators' steps, the swept delays, their clamps, whole
// samples and interpolation weights, computed for the whole run in vector
// registers. What is left for the frame-by-frame loop is the part that
// depends on the audio: the interpolated read, the feedback store and the
// mix (ModulatedDelayPair).
//
// The arithmetic is WavetableLfo::Cursor::next() (unipolar, not inverted),
// the unit's delay in milliseconds and DelayLine::updateDelaySamples(), in
// their order, lane by lane, so every value is bit for bit the one the
// frame-by-frame units compute.
struct SweepBatch {
    static constexpr uint32_t kMaxFrames = 64;

    // Both voices' settings and oscillator positions, [first, second].
    struct Voices {
        const double* table[2];
        double tableLength[2];
        double step[2];
        double phase[2];
        double quadPhase[2];
        double depth[2];
        double range[2];  // longest minus shortest sweep, in ms
        double lowest[2];
        double offset[2];
        double perMs[2];    // samples per millisecond
        double longest[2];  // longest delay the line holds, in samples
    };

    // Computes frames 0 to n - 1 (n at most kMaxFrames) with the widest
    // vectors this processor has.
    static void compute(const Voices& voices, uint32_t n, SweepBatch& out);
    // False: the baseline vectors from now on, whatever the processor has
    // (tests hold both paths to the same results). True: the widest again.
    static void useWidestVectors(bool widest);
    // Whether the widest vectors are wider than the baseline here.
    static bool widerVectorsAvailable();
    // Whether vectors wider than the baseline are in use. Only they make
    // computing ahead pay: with two lanes the frame loop that computes the
    // sweeps as it goes takes fewer instructions.
    static bool widerVectorsInUse() { return chosen.load(std::memory_order_relaxed) != baseline; }

    // The audio's way in and out of such a run, in the same vectors.
    // pairs[2i], pairs[2i + 1] = left[i], right[i] as doubles where their
    // magnitude lies in [lowest, highest], else +0.0 (NaN included).
    static void takeInputs(const float* left, const float* right, uint32_t n, double lowest,
                           double highest, double* pairs);
    // left[i], right[i] = the floats of pairs[2i] * gains[0] and
    // pairs[2i + 1] * gains[1].
    static void giveOutputs(const double* pairs, const double gains[2], uint32_t n, float* left,
                            float* right);

    // Per frame i and voice v at index 2 * i + v.
    alignas(32) double ms[2 * kMaxFrames];     // the delay asked for
    alignas(32) double frac[2 * kMaxFrames];   // fraction of the clamped delay
    alignas(32) double rest[2 * kMaxFrames];   // 1 - frac
    alignas(32) int32_t whole[2 * kMaxFrames]; // whole samples of it
    // After the run: oscillator positions, and the shortest and longest
    // clamped delay of the run, in samples.
    alignas(16) double phase[2];
    alignas(16) double quadPhase[2];
    double shortest[2];
    double longest[2];

    // One vector width's functions (sweepbatch.cpp).
    struct Path;

private:
    // The path in use: the widest here, unless the tests forced the baseline.
    static std::atomic<const Path*> chosen;
    static const Path* const baseline;
};

// The computation, once for every vector width. V holds V::kFrames frames
// of both voices; Phases steps both oscillators frame by frame (their sum
// rounds at every step, so it cannot be done for many frames at once) and
// hands out their main positions V::kFrames frames at a time.
template <typename V, typename Phases>
BRISVAN_FORCE_INLINE void computeSweeps(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out) {
    constexpr uint32_t kFrames = V::kFrames;
    const V zero = V::both(0.0);
    const V one = V::both(1.0);
    const V half = V::both(0.5);
    const V depth = V::voices(in.depth);
    const V range = V::voices(in.range);
    const V lowest = V::voices(in.lowest);
    const V offset = V::voices(in.offset);
    const V perMs = V::voices(in.perMs);
    const V longest = V::voices(in.longest);
    V shortestSeen = longest;  // no clamped delay is longer
    V longestSeen = zero;
    // In registers: the stores below could otherwise alias them.
    const double* const table[2] = {in.table[0], in.table[1]};
    Phases phases(in);
    for (uint32_t i = 0; i < n; i += kFrames) {
        // The last group of a run of odd length repeats its one frame.
        const V phase = i + kFrames <= n ? phases.next() : phases.nextOne();
        typename V::Ints base;
        const V weight = phase - phase.truncated(base);
        const V below = V::gather(table, base, 0);
        const V above = V::gather(table, base, 1);
        const V sweep = ((one - weight) * below + weight * above + one) * half;
        const V ms = depth * sweep * range + lowest + offset;
        const V delay = V::lessOr(V::greaterOr(perMs * ms, zero), longest);
        typename V::Ints whole;
        const V frac = delay - delay.truncated(whole);
        ms.store(out.ms + 2 * i);
        frac.store(out.frac + 2 * i);
        (one - frac).store(out.rest + 2 * i);
        whole.store(out.whole + 2 * i);
        shortestSeen = V::lessOr(delay, shortestSeen);
        longestSeen = V::greaterOr(delay, longestSeen);
    }
    phases.store(out.phase, out.quadPhase);

    alignas(32) double shortestLanes[2 * kFrames];
    alignas(32) double longestLanes[2 * kFrames];
    shortestSeen.store(shortestLanes);
    longestSeen.store(longestLanes);
    for (int voice = 0; voice < 2; ++voice) {
        out.shortest[voice] = shortestLanes[voice];
        out.longest[voice] = longestLanes[voice];
        for (uint32_t k = 1; k < kFrames; ++k) {
            const double s = shortestLanes[2 * k + voice];
            const double l = longestLanes[2 * k + voice];
            out.shortest[voice] = s < out.shortest[voice] ? s : out.shortest[voice];
            out.longest[voice] = l > out.longest[voice] ? l : out.longest[voice];
        }
    }
}

template <typename V>
BRISVAN_FORCE_INLINE void takeInputsWith(const float* left, const float* right, uint32_t n,
                                         double lowest, double highest, double* pairs) {
    const V low = V::both(lowest);
    const V high = V::both(highest);
    uint32_t i = 0;
    for (; i + V::kFrames <= n; i += V::kFrames)
        V::fromFloats(left + i, right + i).keptWhereMagnitudeWithin(low, high).store(pairs + 2 * i);
    for (; i < n; ++i) {
        const double l = left[i];
        const double r = right[i];
        const double lm = l < 0.0 ? -l : l;
        const double rm = r < 0.0 ? -r : r;
        pairs[2 * i] = lowest <= lm && lm <= highest ? l : 0.0;
        pairs[2 * i + 1] = lowest <= rm && rm <= highest ? r : 0.0;
    }
}

template <typename V>
BRISVAN_FORCE_INLINE void giveOutputsWith(const double* pairs, const double gains[2], uint32_t n,
                                          float* left, float* right) {
    const V g = V::voices(gains);
    uint32_t i = 0;
    for (; i + V::kFrames <= n; i += V::kFrames)
        (V::load(pairs + 2 * i) * g).storeFloats(left + i, right + i);
    for (; i < n; ++i) {
        left[i] = static_cast<float>(pairs[2 * i] * gains[0]);
        right[i] = static_cast<float>(pairs[2 * i + 1] * gains[1]);
    }
}
