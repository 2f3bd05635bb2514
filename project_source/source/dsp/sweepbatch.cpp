// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that picks the vector width: the baseline (SSE2 on x86-64,
// plain doubles elsewhere) always, AVX2 where the processor has it, found
// out once when the module loads.
#include "dsp/sweepbatch.h"

#include <atomic>

#include "dsp/doublepair.h"

#if defined(BRISVAN_SWEEP_AVX2)
void computeSweepsAvx2(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out);
#endif

namespace {

// Both oscillators' main positions in one pair, their quadrature positions
// in another; one frame at a time.
class PairPhases {
public:
    explicit PairPhases(const SweepBatch::Voices& in)
        : phase(DoublePair::voices(in.phase)), quadPhase(DoublePair::voices(in.quadPhase)),
          step(DoublePair::voices(in.step)), length(DoublePair::voices(in.tableLength)) {}

    BRISVAN_FORCE_INLINE DoublePair next() {
        const DoublePair now = phase;
        phase = phase + step;
        phase = DoublePair::subtractWhere(phase >= length, phase, length);
        quadPhase = quadPhase + step;
        quadPhase = DoublePair::subtractWhere(quadPhase >= length, quadPhase, length);
        return now;
    }
    BRISVAN_FORCE_INLINE DoublePair nextOne() { return next(); }
    void store(double mainPositions[2], double quadraturePositions[2]) const {
        phase.store(mainPositions);
        quadPhase.store(quadraturePositions);
    }

private:
    DoublePair phase;
    DoublePair quadPhase;
    DoublePair step;
    DoublePair length;
};

using SweepFunction = void (*)(const SweepBatch::Voices&, uint32_t, SweepBatch&);

void computeSweepsBaseline(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out) {
    computeSweeps<DoublePair, PairPhases>(in, n, out);
}

SweepFunction widest() {
#if defined(BRISVAN_SWEEP_AVX2)
    // Also true only when the system saves the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return computeSweepsAvx2;
#endif
    return computeSweepsBaseline;
}

const SweepFunction widestHere = widest();
std::atomic<SweepFunction> chosen{widestHere};

}  // namespace

void SweepBatch::compute(const Voices& voices, uint32_t n, SweepBatch& out) {
    chosen.load(std::memory_order_relaxed)(voices, n, out);
}

void SweepBatch::useWidestVectors(bool widestVectors) {
    chosen.store(widestVectors ? widestHere : computeSweepsBaseline, std::memory_order_relaxed);
}

bool SweepBatch::widerVectorsAvailable() { return widestHere != computeSweepsBaseline; }
