// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>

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
