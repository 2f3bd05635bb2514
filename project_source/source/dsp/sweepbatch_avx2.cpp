// SPDX-License-Identifier: GPL-3.0-or-later
// The sweeps, and the audio's way in and out, with AVX2: two frames of both
// voices per register. Built with
// -mavx2 (and no FMA) on x86-64 only; sweepbatch.cpp calls it only on
// processors that have AVX2.
#include "dsp/doublequad.h"
#include "dsp/sweepbatch.h"

namespace {

// Both oscillators' main and quadrature positions in one register,
// {main first, main second, quadrature first, quadrature second}.
class QuadPhases {
public:
    explicit QuadPhases(const SweepBatch::Voices& in)
        : positions(DoubleQuad::halves(in.phase, in.quadPhase)), step(DoubleQuad::voices(in.step)),
          length(DoubleQuad::voices(in.tableLength)) {}

    BRISVAN_FORCE_INLINE DoubleQuad next() {
        const DoubleQuad earlier = positions;
        advance();
        const DoubleQuad later = positions;
        advance();
        return DoubleQuad::frames(earlier, later);
    }
    BRISVAN_FORCE_INLINE DoubleQuad nextOne() {
        const DoubleQuad now = positions;
        advance();
        return DoubleQuad::frames(now, now);
    }
    void store(double phase[2], double quadPhase[2]) const { positions.storeHalves(phase, quadPhase); }

private:
    BRISVAN_FORCE_INLINE void advance() {
        positions = DoubleQuad::subtractWhereAtLeast(positions + step, length);
    }

    DoubleQuad positions;
    DoubleQuad step;
    DoubleQuad length;
};

}  // namespace

void computeSweepsAvx2(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out);
void computeSweepsAvx2(const SweepBatch::Voices& in, uint32_t n, SweepBatch& out) {
    computeSweeps<DoubleQuad, QuadPhases>(in, n, out);
}

void takeInputsAvx2(const float* left, const float* right, uint32_t n, double lowest, double highest,
                    double* pairs);
void takeInputsAvx2(const float* left, const float* right, uint32_t n, double lowest, double highest,
                    double* pairs) {
    // Four frames at a time (one load per channel), the rest two or one.
    const DoubleQuad low = DoubleQuad::both(lowest);
    const DoubleQuad high = DoubleQuad::both(highest);
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        DoubleQuad earlier, later;
        DoubleQuad::fromFourFrames(left + i, right + i, earlier, later);
        earlier.keptWhereMagnitudeWithin(low, high).store(pairs + 2 * i);
        later.keptWhereMagnitudeWithin(low, high).store(pairs + 2 * i + 4);
    }
    takeInputsWith<DoubleQuad>(left + i, right + i, n - i, lowest, highest, pairs + 2 * i);
}

void giveOutputsAvx2(const double* pairs, const double gains[2], uint32_t n, float* left, float* right);
void giveOutputsAvx2(const double* pairs, const double gains[2], uint32_t n, float* left, float* right) {
    const DoubleQuad g = DoubleQuad::voices(gains);
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4)
        DoubleQuad::storeFourFrames(DoubleQuad::load(pairs + 2 * i) * g, DoubleQuad::load(pairs + 2 * i + 4) * g,
                                    left + i, right + i);
    giveOutputsWith<DoubleQuad>(pairs + 2 * i, gains, n - i, left + i, right + i);
}
