// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/wavetablelfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Scales the table so that its largest value becomes exactly 1.
void normalisePeak(double* table, int32_t length) {
    // The scan starts at table[0], so length must be at least one. A zero peak leaves the table as
    // it is; a peak of 1.25 scales every value by 0.8.
    double peak = table[0];
    for (int32_t i = 1; i < length; ++i)
        peak = std::max(peak, table[i]);
    if (peak == 0.0)
        return;
    const double scale = 1.0 / peak;
    for (int32_t i = 0; i < length; ++i)
        table[i] *= scale;
}

}  // namespace

WavetableLfo::WavetableLfo(int32_t length, int32_t rate, double hertz, int32_t polarityMode)
    : sampleRate(rate), frequency(hertz), polarity(polarityMode),
      // The shapes need a quarter of the table to be at least one sample.
      tableLength(std::max<int32_t>(length, 4)), lengthAsDouble(tableLength) {
    const size_t n = static_cast<size_t>(tableLength) + 1;  // plus the wrap guard
    sine = new double[n];
    saw = new double[n];
    triangle = new double[n];
    square = new double[n];
    bandLimitedSaw = new double[n];
    bandLimitedTriangle = new double[n];
    bandLimitedSquare = new double[n];

    // These are integer divisions: with N = 8, half is 4, quarter is 2 and threeQuarters is 6.
    const int32_t half = tableLength / 2;
    const int32_t quarter = tableLength / 4;
    const int32_t threeQuarters = 3 * tableLength / 4;
    for (int32_t i = 0; i < tableLength; ++i) {
        const double theta = kTwoPi * i / tableLength;
        sine[i] = std::sin(theta);
        // With N = 8 the saw reads 0, 0.25, 0.5, 0.75, then -0.75, -0.5, -0.25, 0: a rise with one
        // jump at half.
        saw[i] = i < half ? static_cast<double>(i) / half
                          : static_cast<double>(i - half + 1) / half - 1.0;
        // With N = 8 the triangle reads 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5, peaking at a quarter
        // and falling to its lowest at three quarters.
        if (i < quarter)
            triangle[i] = static_cast<double>(i) / quarter;
        else if (i < threeQuarters)
            triangle[i] = (i - quarter) * (-2.0 / half) + 1.0;
        else
            triangle[i] = static_cast<double>(i - threeQuarters) / quarter - 1.0;
        square[i] = i < half ? 1.0 : -1.0;

        double sawSum = 0.0;
        // Six harmonics at 1/h, with the even ones negated.
        for (int harmonic = 1; harmonic <= 6; ++harmonic) {
            const double term = std::sin(harmonic * theta) / harmonic;
            sawSum += (harmonic % 2 == 1) ? term : -term;
        }
        bandLimitedSaw[i] = sawSum;

        double triangleSum = 0.0;
        // Harmonics 1, 3, 5 and 7 at 1/odd², with alternating signs.
        for (int k = 0; k <= 3; ++k) {
            const double odd = 2.0 * k + 1.0;
            const double term = std::sin(odd * theta) / (odd * odd);
            triangleSum += (k % 2 == 0) ? term : -term;
        }
        bandLimitedTriangle[i] = triangleSum;

        double squareSum = 0.0;
        // Harmonics 1, 3, 5 and 7 at 1/j, all positive.
        for (int j = 1; j <= 7; j += 2)
            squareSum += std::sin(j * theta) / j;
        bandLimitedSquare[i] = squareSum;
    }
    // Only the three summed tables are scaled, so that their largest value becomes 1 like the
    // plain shapes'.
    normalisePeak(bandLimitedSaw, tableLength);
    normalisePeak(bandLimitedTriangle, tableLength);
    normalisePeak(bandLimitedSquare, tableLength);
    const Tables tables = allTables();
    for (size_t t = 0; t < kTableCount; ++t) {
        double* const table = tables[t];
        // The guard copies the first sample, so interpolation from the last slot reads its true
        // neighbour. The minimum and maximum are taken over the N real samples only.
        table[tableLength] = table[0];
        const auto [lowest, highest] = std::minmax_element(table, table + tableLength);
        lowestValues[t] = *lowest;
        highestValues[t] = *highest;
    }
    selectTable();

    // The quadrature position starts a quarter table ahead, for example 128 of 512 slots.
    phase = 0.0;
    quadPhase = static_cast<double>(tableLength / 4);
    recomputeIncrement();
}

WavetableLfo::~WavetableLfo() {
    delete[] sine;
    delete[] saw;
    delete[] triangle;
    delete[] square;
    delete[] bandLimitedSaw;
    delete[] bandLimitedTriangle;
    delete[] bandLimitedSquare;
}

// The step counts slots per sample: 512 slots at 0.18 Hz and 48000 Hz give 0.00192. A sample rate
// of zero or below stops the oscillator, and a step of 600 with N = 512 wraps to 88.
void WavetableLfo::recomputeIncrement() {
    double step = sampleRate > 0 ? lengthAsDouble * frequency / sampleRate : 0.0;
    // readAndAdvance wraps once per step, so the increment must lie in
    // [0, N); an ordinary rate is far inside and stays unchanged.
    if (!std::isfinite(step))
        step = 0.0;
    else if (step < 0.0 || step >= lengthAsDouble)
        step = wrapPhase(step);
    increment = step;
}

// Non-finite input gives 0; -1 with N = 512 becomes 511.
double WavetableLfo::wrapPhase(double position) const {
    if (!std::isfinite(position))
        return 0.0;
    double wrapped = std::fmod(position, lengthAsDouble);
    if (wrapped < 0.0)
        wrapped += lengthAsDouble;
    if (wrapped >= lengthAsDouble)  // fmod of a tiny negative can round up to N
        wrapped = 0.0;
    return wrapped;
}

namespace {

// One loop per combination of options, so that none is tested per step.
template <bool kQuadrature, bool kNegate, bool kUnipolar>
void readSteps(const double* table, double length, double step, double& phase,
               double& quadPhase, double* out, uint32_t n) {
    // Both positions advance on every step, whichever is read, so they keep their distance. The
    // single subtraction wraps them because positions stay in [0, N) and the step is below N.
    double position = phase;
    double quadPosition = quadPhase;
    for (uint32_t i = 0; i < n; ++i) {
        const double read = kQuadrature ? quadPosition : position;
        // Truncation gives a base in [0, N - 1], so base + 1 reaches at most the guard slot.
        const int32_t base = static_cast<int32_t>(read);
        const double weight = read - base;
        double value = (1.0 - weight) * table[base] + weight * table[base + 1];
        position += step;
        if (position >= length)
            position -= length;
        quadPosition += step;
        if (quadPosition >= length)
            quadPosition -= length;
        if (kNegate)
            value = -value;
        // Applied after negation: -1 becomes 0 and 0.5 becomes 0.75.
        if (kUnipolar)
            value = (value + 1.0) * 0.5;
        out[i] = value;
    }
    phase = position;
    quadPhase = quadPosition;
}

}  // namespace

void WavetableLfo::readBlock(double* out, uint32_t n, bool quadrature) {
    using Steps = void (*)(const double*, double, double, double&, double&, double*, uint32_t);
    static constexpr Steps kSteps[8] = {
        readSteps<false, false, false>, readSteps<false, false, true>,
        readSteps<false, true, false>,  readSteps<false, true, true>,
        readSteps<true, false, false>,  readSteps<true, false, true>,
        readSteps<true, true, false>,   readSteps<true, true, true>,
    };
    // Quadrature adds 4, invert adds 2 and polarity 1 adds 1. A quadrature, non-inverted, unipolar
    // read takes entry 5, readSteps<true, false, true>.
    const int choice = (quadrature ? 4 : 0) + (invert ? 2 : 0) + (polarity == 1 ? 1 : 0);
    kSteps[choice](activeTable, lengthAsDouble, increment, phase, quadPhase, out, n);
}

// Sine has only one table, and any other waveform value falls back to it; bandLimited picks the
// summed variant of the other three shapes.
void WavetableLfo::selectTable() {
    switch (waveform) {
    case Sawtooth: activeIndex = bandLimited ? kBandLimitedSawTable : kSawTable; break;
    case Triangle: activeIndex = bandLimited ? kBandLimitedTriangleTable : kTriangleTable; break;
    case Square: activeIndex = bandLimited ? kBandLimitedSquareTable : kSquareTable; break;
    default: activeIndex = kSineTable; break;
    }
    activeTable = allTables()[activeIndex];
}

// Wrapping keeps both positions in [0, N), which the read loops' single-subtraction wrap relies
// on.
void WavetableLfo::setPhases(double mainPhase, double quadraturePhase) {
    phase = wrapPhase(mainPhase);
    quadPhase = wrapPhase(quadraturePhase);
}
