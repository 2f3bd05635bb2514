// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "dsp/doublepair.h"

// Tiny, NaN and infinite input samples count as silence: a non-finite
// sample would otherwise poison a feedback delay line for good, and a tiny
// one only costs time. The processing path and the bypass both use this
// rule, so that switching between them never lets such a sample through.
//
// Decided on the float's bits: a float at or above kSmallestAudibleBits is
// the first whose value reaches 1e-12; NaN and infinity lie above FLT_MAX.
constexpr uint32_t kSmallestAudibleBits = 0x2b8cbccd;  // 1.0000001044244144e-12f
constexpr uint32_t kLargestAudibleBits = 0x7f7fffff;   // FLT_MAX

inline bool isAudibleSample(float sample) {
    uint32_t bits;
    std::memcpy(&bits, &sample, sizeof bits);
    const uint32_t magnitude = bits & 0x7fffffffu;
    return magnitude - kSmallestAudibleBits <= kLargestAudibleBits - kSmallestAudibleBits;
}

// The sample as the effect takes it in.
inline double cleanSample(float sample) {
    return isAudibleSample(sample) ? static_cast<double>(sample) : 0.0;
}

// cleanSample of two samples at once. A float's bits order like its
// magnitude, so the bit range above is the magnitude range
// [smallest audible float, FLT_MAX], which the doubles keep exactly.
inline DoublePair cleanSamplePair(float first, float second) {
    float smallest;
    std::memcpy(&smallest, &kSmallestAudibleBits, sizeof smallest);
    return DoublePair(first, second).keptWhereMagnitudeWithin(DoublePair::both(smallest), DoublePair::both(FLT_MAX));
}

// cleanSample for n samples.
inline void cleanSamples(const float* in, double* out, uint32_t n) {
    uint32_t i = 0;
    for (; i + 2 <= n; i += 2)
        cleanSamplePair(in[i], in[i + 1]).store(out + i);
    if (i < n)
        out[i] = cleanSample(in[i]);
}
