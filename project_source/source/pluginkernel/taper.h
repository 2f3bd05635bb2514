// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Taper codes of a parameter: how its normalized position maps to its
// actual value. Any other code maps everything to 0.
enum TaperCode : int32_t {
    kLinearTaper = 0,
    kLogTaper = 1,
    kAntiLogTaper = 2,
    kVoltOctaveTaper = 3,
};

// The constants behind the log and anti-log curves; one set shared by the
// kernel, the host parameter classes and the editor.
struct TaperConstants {
    static constexpr double eps = 0.003981071705534973;  // 10^-2.4
    static constexpr double k = 0.4166666666666667;      // 5 / 12
    static constexpr double N = 1.0039969839853866;      // 1 / (1 - eps)
    static const double A0;  // k * log10(1 + eps)
    static const double L;   // 1 / (1 + k * log10(1 + eps))
    static const double A1;  // 1 / (A0 - k * log10(eps)), equal to L
};

// Curves on [0, 1]; each gives 0 for x <= 0 and 1 for x >= 1.
double logCurve(double x);
double logCurveInverse(double x);
double antiLogCurve(double x);
double antiLogCurveInverse(double x);

// Normalized position -> actual value through the taper (linear when
// applyTaper is false). Linear and volt/octave extrapolate outside [0, 1].
double taperNormalizedToActual(int32_t taper, double minValue, double maxValue, double normalized,
                               bool applyTaper);
// Actual value -> normalized position through the taper (linear when
// applyTaper is false).
double taperActualToNormalized(int32_t taper, double minValue, double maxValue, double actual,
                               bool applyTaper);
