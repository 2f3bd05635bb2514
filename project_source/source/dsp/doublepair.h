// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BRISVAN_DOUBLE_PAIR_SSE2 1
#endif

#include "dsp/forceinline.h"

// Two doubles worked on side by side, in one SSE2 register where there is
// one. Every operation is the IEEE double operation of scalar code, done in
// each lane on its own, so a lane's result is bit for bit what the scalar
// expression gives: this lets two independent voices share one instruction
// stream without changing a single output sample. (Scalar fallback for
// processors without SSE2.)
class DoublePair {
public:
    // As a vector of frames (SweepBatch): one frame of two voices.
    static constexpr unsigned kFrames = 1;

    struct Int32s {
        int32_t first;
        int32_t second;
        void store(int32_t* two) const {
            two[0] = first;
            two[1] = second;
        }
    };
    using Ints = Int32s;

    DoublePair() = default;  // lanes left unset
    // The two voices' values, [first, second].
    static DoublePair voices(const double two[2]) { return load(two); }
    // One frame of two float channels.
    static DoublePair fromFloats(const float* left, const float* right) { return DoublePair(*left, *right); }
    // {first[at.first + ahead], second[at.second + ahead]}.
    static DoublePair gather(const double* const tables[2], Int32s at, int ahead) {
        return DoublePair(tables[0][at.first + ahead], tables[1][at.second + ahead]);
    }
#if BRISVAN_DOUBLE_PAIR_SSE2
    BRISVAN_FORCE_INLINE DoublePair(double first, double second) : lanes(_mm_set_pd(second, first)) {}
    BRISVAN_FORCE_INLINE static DoublePair both(double value) { return DoublePair(_mm_set1_pd(value)); }
    BRISVAN_FORCE_INLINE double first() const { return _mm_cvtsd_f64(lanes); }
    BRISVAN_FORCE_INLINE double second() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(lanes, lanes)); }
    BRISVAN_FORCE_INLINE void store(double* first, double* second) const {
        _mm_storel_pd(first, lanes);
        _mm_storeh_pd(second, lanes);
    }
    // Two neighbouring values, from and to any address.
    BRISVAN_FORCE_INLINE static DoublePair load(const double* two) { return DoublePair(_mm_loadu_pd(two)); }
    BRISVAN_FORCE_INLINE void store(double* two) const { _mm_storeu_pd(two, lanes); }
    // Rounded to floats, as static_cast<float> does.
    BRISVAN_FORCE_INLINE void storeFloats(float* first, float* second) const {
        const __m128 rounded = _mm_cvtpd_ps(lanes);
        _mm_store_ss(first, rounded);
        _mm_store_ss(second, _mm_shuffle_ps(rounded, rounded, 1));
    }
    // Rounded to two neighbouring floats, as static_cast<float> does.
    BRISVAN_FORCE_INLINE void storeFloats(float* two) const {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(two), _mm_castps_si128(_mm_cvtpd_ps(lanes)));
    }

    BRISVAN_FORCE_INLINE friend DoublePair operator+(DoublePair a, DoublePair b) { return DoublePair(_mm_add_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE friend DoublePair operator-(DoublePair a, DoublePair b) { return DoublePair(_mm_sub_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE friend DoublePair operator*(DoublePair a, DoublePair b) { return DoublePair(_mm_mul_pd(a.lanes, b.lanes)); }
    // The sign flipped, as unary minus does.
    BRISVAN_FORCE_INLINE DoublePair negated() const { return DoublePair(_mm_xor_pd(lanes, _mm_set1_pd(-0.0))); }

    // a > b ? a : b and a < b ? a : b, lane by lane: a NaN in a gives b.
    BRISVAN_FORCE_INLINE static DoublePair greaterOr(DoublePair a, DoublePair b) { return DoublePair(_mm_max_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE static DoublePair lessOr(DoublePair a, DoublePair b) { return DoublePair(_mm_min_pd(a.lanes, b.lanes)); }

    // Comparisons give a mask per lane, for select(), subtractWhere() and any().
    BRISVAN_FORCE_INLINE friend DoublePair operator<(DoublePair a, DoublePair b) { return DoublePair(_mm_cmplt_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE friend DoublePair operator>=(DoublePair a, DoublePair b) { return DoublePair(_mm_cmpge_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE friend DoublePair operator==(DoublePair a, DoublePair b) { return DoublePair(_mm_cmpeq_pd(a.lanes, b.lanes)); }
    BRISVAN_FORCE_INLINE bool any() const { return _mm_movemask_pd(lanes) != 0; }
    // mask ? ifSet : ifClear, lane by lane.
    BRISVAN_FORCE_INLINE static DoublePair select(DoublePair mask, DoublePair ifSet, DoublePair ifClear) {
        return DoublePair(_mm_or_pd(_mm_and_pd(mask.lanes, ifSet.lanes), _mm_andnot_pd(mask.lanes, ifClear.lanes)));
    }
    // mask ? a - b : a. Subtracting +0.0 changes no double, so the lanes
    // outside the mask keep their exact value.
    BRISVAN_FORCE_INLINE static DoublePair subtractWhere(DoublePair mask, DoublePair a, DoublePair b) {
        return DoublePair(_mm_sub_pd(a.lanes, _mm_and_pd(mask.lanes, b.lanes)));
    }
    // The lanes whose magnitude lies in [lowest, highest] (positive
    // bounds); +0.0 in the others, NaN included.
    BRISVAN_FORCE_INLINE DoublePair keptWhereMagnitudeWithin(DoublePair lowest, DoublePair highest) const {
        const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), lanes);
        const __m128d within = _mm_and_pd(_mm_cmple_pd(lowest.lanes, magnitude), _mm_cmple_pd(magnitude, highest.lanes));
        return DoublePair(_mm_and_pd(within, lanes));
    }

    // Each lane truncated towards zero as static_cast<int32_t> does (the
    // lanes must lie within int32), as integers and back as doubles.
    BRISVAN_FORCE_INLINE DoublePair truncated(Int32s& whole) const {
        const __m128i ints = _mm_cvttpd_epi32(lanes);
#if defined(__x86_64__) || defined(_M_X64)
        // Both integers in one move to a 64-bit register.
        const int64_t both = _mm_cvtsi128_si64(ints);
        whole.first = static_cast<int32_t>(both);
        whole.second = static_cast<int32_t>(both >> 32);
#else
        whole.first = _mm_cvtsi128_si32(ints);
        whole.second = _mm_cvtsi128_si32(_mm_srli_si128(ints, 4));
#endif
        return DoublePair(_mm_cvtepi32_pd(ints));
    }

private:
    BRISVAN_FORCE_INLINE explicit DoublePair(__m128d value) : lanes(value) {}
    __m128d lanes;
#else
    DoublePair(double a, double b) : lane0(a), lane1(b) {}
    static DoublePair both(double value) { return DoublePair(value, value); }
    double first() const { return lane0; }
    double second() const { return lane1; }
    void store(double* a, double* b) const {
        *a = lane0;
        *b = lane1;
    }
    static DoublePair load(const double* two) { return {two[0], two[1]}; }
    void store(double* two) const { store(&two[0], &two[1]); }
    void storeFloats(float* a, float* b) const {
        *a = static_cast<float>(lane0);
        *b = static_cast<float>(lane1);
    }
    void storeFloats(float* two) const {
        two[0] = static_cast<float>(lane0);
        two[1] = static_cast<float>(lane1);
    }

    friend DoublePair operator+(DoublePair a, DoublePair b) { return {a.lane0 + b.lane0, a.lane1 + b.lane1}; }
    friend DoublePair operator-(DoublePair a, DoublePair b) { return {a.lane0 - b.lane0, a.lane1 - b.lane1}; }
    friend DoublePair operator*(DoublePair a, DoublePair b) { return {a.lane0 * b.lane0, a.lane1 * b.lane1}; }
    DoublePair negated() const { return {-lane0, -lane1}; }

    static DoublePair greaterOr(DoublePair a, DoublePair b) {
        return {a.lane0 > b.lane0 ? a.lane0 : b.lane0, a.lane1 > b.lane1 ? a.lane1 : b.lane1};
    }
    static DoublePair lessOr(DoublePair a, DoublePair b) {
        return {a.lane0 < b.lane0 ? a.lane0 : b.lane0, a.lane1 < b.lane1 ? a.lane1 : b.lane1};
    }

    // Masks hold 1.0 for a set lane and 0.0 for a clear one.
    friend DoublePair operator<(DoublePair a, DoublePair b) { return mask(a.lane0 < b.lane0, a.lane1 < b.lane1); }
    friend DoublePair operator>=(DoublePair a, DoublePair b) { return mask(a.lane0 >= b.lane0, a.lane1 >= b.lane1); }
    friend DoublePair operator==(DoublePair a, DoublePair b) { return mask(a.lane0 == b.lane0, a.lane1 == b.lane1); }
    bool any() const { return lane0 != 0.0 || lane1 != 0.0; }
    static DoublePair select(DoublePair m, DoublePair ifSet, DoublePair ifClear) {
        return {m.lane0 != 0.0 ? ifSet.lane0 : ifClear.lane0, m.lane1 != 0.0 ? ifSet.lane1 : ifClear.lane1};
    }
    static DoublePair subtractWhere(DoublePair m, DoublePair a, DoublePair b) {
        return {m.lane0 != 0.0 ? a.lane0 - b.lane0 : a.lane0, m.lane1 != 0.0 ? a.lane1 - b.lane1 : a.lane1};
    }
    DoublePair keptWhereMagnitudeWithin(DoublePair lowest, DoublePair highest) const {
        auto keep = [](double v, double low, double high) {
            const double magnitude = v < 0.0 ? -v : v;
            return low <= magnitude && magnitude <= high ? v : 0.0;
        };
        return {keep(lane0, lowest.lane0, highest.lane0), keep(lane1, lowest.lane1, highest.lane1)};
    }

    DoublePair truncated(Int32s& whole) const {
        whole.first = static_cast<int32_t>(lane0);
        whole.second = static_cast<int32_t>(lane1);
        return {static_cast<double>(whole.first), static_cast<double>(whole.second)};
    }

private:
    static DoublePair mask(bool a, bool b) { return {a ? 1.0 : 0.0, b ? 1.0 : 0.0}; }
    double lane0;
    double lane1;
#endif
};
