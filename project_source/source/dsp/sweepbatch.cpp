// SPDX-License-Identifier: GPL-3.0-or-later
// The one place that picks the vector width: the baseline (SSE2 on x86-64,
// plain doubles elsewhere) always, AVX2 where the processor has it, found
// out once when the module loads.
#include "dsp/sweepbatch.h"

#include <atomic>

#include "dsp/doublepair.h"

#if defined(BRISVAN_SWEEP_AVX2)
// These are defined in the AVX2-compiled file and referenced only when it is built in.
void computeSweepsAvx2(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out);
void takeInputsAvx2(const float* left, const float* right, uint32_t n, double lowest, double highest,
                    double* pairs);
void giveOutputsAvx2(const double* pairs, const double gains[2], uint32_t n, float* left, float* right);
#endif

namespace {

// Both oscillators' main positions in one pair, their quadrature positions
// in another; one frame at a time.
class PairPhases {
public:
    // Each pair holds the two voices' values for one frame.
    explicit PairPhases(const SweepBatch::Voices& in)
        : phase(DoublePair::voices(in.phase)), quadPhase(DoublePair::voices(in.quadPhase)),
          step(DoublePair::voices(in.step)), length(DoublePair::voices(in.tableLength)) {}

    // Returns the positions before the step. A single subtraction wraps each lane: with length
    // 512, position 510 and step 3, the sum 513 becomes 1, which needs a step below one length.
    BRISVAN_FORCE_INLINE DoublePair next() {
        const DoublePair now = phase;
        phase = phase + step;
        phase = DoublePair::subtractWhere(phase >= length, phase, length);
        quadPhase = quadPhase + step;
        quadPhase = DoublePair::subtractWhere(quadPhase >= length, quadPhase, length);
        return now;
    }
    // With two lanes a group is one frame, so the odd tail needs nothing special.
    BRISVAN_FORCE_INLINE DoublePair nextOne() { return next(); }
    // These are the positions after the run, written back for the oscillators to continue from.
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

// The baseline path instantiates the shared templates with DoublePair.
void computeSweepsBaseline(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out) {
    computeSweeps<DoublePair, PairPhases>(in, n, out);
}
void takeInputsBaseline(const float* left, const float* right, uint32_t n, double lowest,
                        double highest, double* pairs) {
    takeInputsWith<DoublePair>(left, right, n, lowest, highest, pairs);
}
void giveOutputsBaseline(const double* pairs, const double gains[2], uint32_t n, float* left,
                         float* right) {
    giveOutputsWith<DoublePair>(pairs, gains, n, left, right);
}

}  // namespace

struct SweepBatch::Path {
    void (*computeSweeps)(const SweepBatch::Voices&, uint32_t, SweepBatch&);
    void (*takeInputs)(const float*, const float*, uint32_t, double, double, double*);
    void (*giveOutputs)(const double*, const double*, uint32_t, float*, float*);
};

namespace {

constexpr SweepBatch::Path kBaseline{computeSweepsBaseline, takeInputsBaseline, giveOutputsBaseline};

// Runs once at load, through widestHere. __builtin_cpu_init() is called before the feature test
// because this runs during static initialisation.
const SweepBatch::Path* widest() {
#if defined(BRISVAN_SWEEP_AVX2)
    static constexpr SweepBatch::Path kAvx2{computeSweepsAvx2, takeInputsAvx2, giveOutputsAvx2};
    // Also true only when the system saves the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return &kAvx2;
#endif
    return &kBaseline;
}

const SweepBatch::Path* const widestHere = widest();

}  // namespace

const SweepBatch::Path* const SweepBatch::baseline = &kBaseline;
// widestHere is defined earlier in this file, so it is initialised before chosen reads it.
std::atomic<const SweepBatch::Path*> SweepBatch::chosen{widestHere};

// The relaxed load only picks a pointer to a constant table of functions; no other data is ordered
// by it.
void SweepBatch::compute(const Voices& voices, uint32_t n, SweepBatch& out) {
    chosen.load(std::memory_order_relaxed)->computeSweeps(voices, n, out);
}

void SweepBatch::takeInputs(const float* left, const float* right, uint32_t n, double lowest,
                            double highest, double* pairs) {
    chosen.load(std::memory_order_relaxed)->takeInputs(left, right, n, lowest, highest, pairs);
}

void SweepBatch::giveOutputs(const double* pairs, const double gains[2], uint32_t n, float* left,
                             float* right) {
    chosen.load(std::memory_order_relaxed)->giveOutputs(pairs, gains, n, left, right);
}

// True restores widestHere, which is the baseline itself where AVX2 is absent or not built in.
void SweepBatch::useWidestVectors(bool widestVectors) {
    chosen.store(widestVectors ? widestHere : &kBaseline, std::memory_order_relaxed);
}

// widestHere differs from the baseline only when widest() chose AVX2.
bool SweepBatch::widerVectorsAvailable() { return widestHere != &kBaseline; }
