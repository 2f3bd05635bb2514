// SPDX-License-Identifier: GPL-3.0-or-later
#include "floorchorus.h"

#include <cmath>

namespace {
// The sine table's length: one period over 1024 entries, and each side's phase counts in entries,
// so it runs from 0 up to but not including 1024.
constexpr int32_t kTable = 1024;
}

// The phase advances by kTable * rateHz / sampleRate entries per frame; at 0.18 Hz and 48 kHz that
// is 1024 * 0.18 / 48000 ≈ 0.00384, and samplesPerMs is 48.
FloorChorus::FloorChorus(const Settings& chosen)
    : settings(chosen), sine(kTable + 1), increment(kTable * chosen.rateHz / chosen.sampleRate),
      samplesPerMs(chosen.sampleRate * 0.001) {
    for (int32_t i = 0; i < kTable; ++i)
        sine[i] = std::sin(6.283185307179586 * i / kTable);
    // The guard entry repeats sine[0], so interpolating from base 1023 reads table[1024] without
    // wrapping the index.
    sine[kTable] = sine[0];
    // Two seconds per side, far more than the longest delay of 30 ms (1440 samples at 48 kHz).
    const size_t length = static_cast<size_t>(2 * chosen.sampleRate);
    left.buffer.assign(length, 0.0);
    right.buffer.assign(length, 0.0);
}

namespace {

inline double chorusStep(FloorChorus::Side& side, const double* table, double increment,
                         double samplesPerMs, double depth, double feedback, double mix,
                         double x) {
    const int32_t base = static_cast<int32_t>(side.phase);
    const double weight = side.phase - base;
    // Linear interpolation between two table entries, then the sine's -1..1 is mapped to 0..1.
    const double lfo = ((1.0 - weight) * table[base] + weight * table[base + 1] + 1.0) * 0.5;
    side.phase += increment;
    if (side.phase >= kTable)
        side.phase -= kTable;

    // Delay in samples. For example, depth 0.5 at the sweep's peak (lfo 1) gives 0.5 * 25 + 5 =
    // 17.5 ms, which is 840 samples at 48 kHz.
    const double delay = samplesPerMs * (depth * lfo * 25.0 + 5.0);
    const int32_t whole = static_cast<int32_t>(delay);
    const double frac = delay - whole;
    double* buffer = side.buffer.data();
    const int32_t length = static_cast<int32_t>(side.buffer.size());
    const int32_t write = side.writeIndex;
    int32_t read = write - whole;
    if (read < 0)
        read += length;
    // frac weights the sample one step further back, so the result is read `whole + frac` samples
    // behind the write position.
    const int32_t older = read > 0 ? read - 1 : length - 1;
    const double delayed = frac * buffer[older] + (1.0 - frac) * buffer[read];
    buffer[write] = x + feedback * delayed;
    side.writeIndex = write + 1 < length ? write + 1 : 0;
    return (1.0 - mix) * x + mix * delayed;
}

}  // namespace

void FloorChorus::render(const float* inLeft, const float* inRight, float* outLeft,
                         float* outRight, uint32_t frames) {
    // Settings are read once per block; the left and right sides keep separate phases and buffers
    // but share the increment.
    const Settings s = settings;
    const double* table = sine.data();
    for (uint32_t i = 0; i < frames; ++i) {
        const double l = chorusStep(left, table, increment, samplesPerMs, s.depth, s.feedback,
                                    s.mix, inLeft[i]);
        const double r = chorusStep(right, table, increment, samplesPerMs, s.depth, s.feedback,
                                    s.mix, inRight[i]);
        outLeft[i] = static_cast<float>(l * s.volume);
        outRight[i] = static_cast<float>(r * s.volume);
    }
}
