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
    takeInputsWith<DoubleQuad>(left, right, n, lowest, highest, pairs);
}

void giveOutputsAvx2(const double* pairs, const double gains[2], uint32_t n, float* left, float* right);
void giveOutputsAvx2(const double* pairs, const double gains[2], uint32_t n, float* left, float* right) {
    giveOutputsWith<DoubleQuad>(pairs, gains, n, left, right);
}
