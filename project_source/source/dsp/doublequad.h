// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Four doubles in one AVX2 register. Only the translation unit built for
// AVX2 includes this header, and nothing here has external linkage, so no
// AVX2 code can stand in for a baseline function at link time.
//
// Like DoublePair, every operation is the IEEE double operation of scalar
// code, lane by lane (no fused multiply-add), so each lane's result is bit
// for bit the scalar one. The lanes hold two frames of two voices: first
// voice, second voice, first voice, second voice, which is the memory
// layout of consecutive DoublePairs.

#include <immintrin.h>

#include <cstdint>

#include "dsp/forceinline.h"

namespace {

class DoubleQuad {
public:
    static constexpr unsigned kFrames = 2;  // frames per register

    // The four lanes truncated to int32, as static_cast<int32_t> does.
    struct Ints {
        __m128i lanes;
        BRISVAN_FORCE_INLINE void store(int32_t* four) const {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(four), lanes);
        }
    };

    DoubleQuad() = default;
    // Voice values repeated for both frames: {first, second, first, second}.
    BRISVAN_FORCE_INLINE static DoubleQuad voices(const double two[2]) {
        return DoubleQuad(_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(two)));
    }
    BRISVAN_FORCE_INLINE static DoubleQuad both(double value) { return DoubleQuad(_mm256_set1_pd(value)); }
    BRISVAN_FORCE_INLINE static DoubleQuad load(const double* four) { return DoubleQuad(_mm256_loadu_pd(four)); }
    BRISVAN_FORCE_INLINE void store(double* four) const { _mm256_storeu_pd(four, lanes); }

    BRISVAN_FORCE_INLINE friend DoubleQuad operator+(DoubleQuad a, DoubleQuad b) { return DoubleQuad(_mm256_add_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE friend DoubleQuad operator-(DoubleQuad a, DoubleQuad b) { return DoubleQuad(_mm256_sub_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE friend DoubleQuad operator*(DoubleQuad a, DoubleQuad b) { return DoubleQuad(_mm256_mul_pd(a.lanes, b.lanes)); }
    // a > b ? a : b and a < b ? a : b, lane by lane: a NaN in a gives b.
    BRISVAN_FORCE_INLINE static DoubleQuad greaterOr(DoubleQuad a, DoubleQuad b) { return DoubleQuad(_mm256_max_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE static DoubleQuad lessOr(DoubleQuad a, DoubleQuad b) { return DoubleQuad(_mm256_min_pd(a.lanes, b.lanes)); }
    // a >= b ? a - b : a, lane by lane: the same doubles as subtracting b
    // or +0.0 (which changes no double), with the subtraction beside the
    // comparison rather than after it, which shortens an oscillator's step.
    BRISVAN_FORCE_INLINE static DoubleQuad subtractWhereAtLeast(DoubleQuad a, DoubleQuad b) {
        const __m256d atLeast = _mm256_cmp_pd(a.lanes, b.lanes, _CMP_GE_OQ);
        return DoubleQuad(_mm256_blendv_pd(a.lanes, _mm256_sub_pd(a.lanes, b.lanes), atLeast));
    }

    // Each lane truncated towards zero (the lanes must lie within int32),
    // as integers and back as doubles.
    BRISVAN_FORCE_INLINE DoubleQuad truncated(Ints& whole) const {
        whole.lanes = _mm256_cvttpd_epi32(lanes);
        return DoubleQuad(_mm256_cvtepi32_pd(whole.lanes));
    }
    // {first[i0], second[i1], first[i2], second[i3]} for the voices' tables
    // and the lanes' indices, shifted by `ahead` entries. Four plain loads:
    // a gather instruction is slower on many processors.
    BRISVAN_FORCE_INLINE static DoubleQuad gather(const double* const tables[2], Ints at, int ahead) {
        alignas(16) int32_t index[4];
        at.store(index);
        const double* first = tables[0] + ahead;
        const double* second = tables[1] + ahead;
        const __m128d earlier = _mm_loadh_pd(_mm_load_sd(first + index[0]), second + index[1]);
        const __m128d later = _mm_loadh_pd(_mm_load_sd(first + index[2]), second + index[3]);
        return DoubleQuad(_mm256_insertf128_pd(_mm256_castpd128_pd256(earlier), later, 1));
    }

    // Two frames of two float channels, {left[0], right[0], left[1], right[1]}.
    BRISVAN_FORCE_INLINE static DoubleQuad fromFloats(const float* left, const float* right) {
        const __m128 l = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)));
        const __m128 r = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(right)));
        return DoubleQuad(_mm256_cvtps_pd(_mm_unpacklo_ps(l, r)));
    }
    // Four frames of two float channels, as two registers of two frames.
    BRISVAN_FORCE_INLINE static void fromFourFrames(const float* left, const float* right, DoubleQuad& earlier,
                                                    DoubleQuad& later) {
        const __m128 l = _mm_loadu_ps(left);
        const __m128 r = _mm_loadu_ps(right);
        earlier = DoubleQuad(_mm256_cvtps_pd(_mm_unpacklo_ps(l, r)));
        later = DoubleQuad(_mm256_cvtps_pd(_mm_unpackhi_ps(l, r)));
    }
    // Two registers of two frames rounded to floats, as static_cast<float>
    // does, back into four frames of two channels.
    BRISVAN_FORCE_INLINE static void storeFourFrames(DoubleQuad earlier, DoubleQuad later, float* left,
                                                     float* right) {
        const __m128 a = _mm256_cvtpd_ps(earlier.lanes);  // left, right, left, right
        const __m128 b = _mm256_cvtpd_ps(later.lanes);
        _mm_storeu_ps(left, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(right, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    // Rounded to floats, as static_cast<float> does, back into two channels.
    BRISVAN_FORCE_INLINE void storeFloats(float* left, float* right) const {
        const __m128 frames = _mm256_cvtpd_ps(lanes);
        const __m128 channels = _mm_shuffle_ps(frames, frames, _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storel_pi(reinterpret_cast<__m64*>(left), channels);
        _mm_storeh_pi(reinterpret_cast<__m64*>(right), channels);
    }
    // The lanes whose magnitude lies in [lowest, highest] (positive
    // bounds); +0.0 in the others, NaN included.
    BRISVAN_FORCE_INLINE DoubleQuad keptWhereMagnitudeWithin(DoubleQuad lowest, DoubleQuad highest) const {
        const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), lanes);
        const __m256d within = _mm256_and_pd(_mm256_cmp_pd(lowest.lanes, magnitude, _CMP_LE_OQ),
                                             _mm256_cmp_pd(magnitude, highest.lanes, _CMP_LE_OQ));
        return DoubleQuad(_mm256_and_pd(within, lanes));
    }

    // The lower two lanes (the first frame), and two frames joined.
    BRISVAN_FORCE_INLINE void storeFirstFrame(double two[2]) const { _mm_storeu_pd(two, _mm256_castpd256_pd128(lanes)); }
    BRISVAN_FORCE_INLINE static DoubleQuad frames(DoubleQuad earlier, DoubleQuad later) {
        return DoubleQuad(_mm256_permute2f128_pd(earlier.lanes, later.lanes, 0x20));
    }
    // {a0, a1, b0, b1} from two two-lane halves in memory.
    BRISVAN_FORCE_INLINE static DoubleQuad halves(const double a[2], const double b[2]) {
        return DoubleQuad(_mm256_loadu2_m128d(b, a));
    }
    BRISVAN_FORCE_INLINE void storeHalves(double a[2], double b[2]) const { _mm256_storeu2_m128d(b, a, lanes); }

private:
    BRISVAN_FORCE_INLINE explicit DoubleQuad(__m256d value) : lanes(value) {}
    __m256d lanes;
};

}  // namespace
