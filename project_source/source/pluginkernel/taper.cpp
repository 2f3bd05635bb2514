// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/taper.h"

#include <algorithm>
#include <cmath>

const double TaperConstants::A0 = TaperConstants::k * std::log10(1.0 + TaperConstants::eps);
const double TaperConstants::L =
    1.0 / (1.0 + TaperConstants::k * std::log10(1.0 + TaperConstants::eps));
// As k * log10(eps) = (5/12)(-2.4) = -1, A1 works out to 1/(A0 + 1), the same number as L.
const double TaperConstants::A1 =
    1.0 / (TaperConstants::A0 - TaperConstants::k * std::log10(TaperConstants::eps));

double logCurve(double x) {
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    // With k * 2.4 = 1, x near 0 gives 0 and L scales x = 1 to 1; in between the curve rises fast,
    // 0.5 giving about 0.875.
    return (1.0 + TaperConstants::k * std::log10(x + TaperConstants::eps)) * TaperConstants::L;
}

double logCurveInverse(double x) {
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    // N = 1/(1 - eps) makes x = 1 give 1, and x near 0 gives 10^-2.4 - eps = 0.
    return (std::pow(10.0, (x - 1.0) * 2.4) - TaperConstants::eps) * TaperConstants::N;
}

double antiLogCurve(double x) {
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return std::min(1.0, TaperConstants::A0 - TaperConstants::k * TaperConstants::A1 *
                                                  std::log10(1.0 - x + TaperConstants::eps));
}

double antiLogCurveInverse(double x) {
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    return (1.0 - std::pow(10.0, -2.4 * x)) * TaperConstants::N;
}

double taperNormalizedToActual(int32_t taper, double minValue, double maxValue, double normalized,
                               bool applyTaper) {
    const double range = maxValue - minValue;
    // Without the taper every code is linear: 0.25 in 0..100 gives 25.
    if (!applyTaper)
        return minValue + normalized * range;
    switch (taper) {
    case kLinearTaper: return minValue + normalized * range;
    case kLogTaper: return minValue + logCurve(normalized) * range;
    case kAntiLogTaper: return minValue + antiLogCurve(normalized) * range;
    case kVoltOctaveTaper:
        // At normalized 0 this answers minValue outright, where a zero minimum would otherwise
        // give 0 * log2(inf), which is NaN.
        if (normalized == 0.0)
            return minValue;
        // Geometric: 20..20480 spans ten octaves, so 0.5 gives 20 * 2^5 = 640.
        return minValue * std::pow(2.0, normalized * std::log2(maxValue / minValue));
    default: return 0.0;
    }
}

double taperActualToNormalized(int32_t taper, double minValue, double maxValue, double actual,
                               bool applyTaper) {
    const double range = maxValue - minValue;
    if (!applyTaper)
        return (actual - minValue) / range;
    switch (taper) {
    case kLinearTaper: return (actual - minValue) / range;
    case kLogTaper: return logCurveInverse((actual - minValue) / range);
    case kAntiLogTaper: return antiLogCurveInverse((actual - minValue) / range);
    case kVoltOctaveTaper:
        // A zero minimum has no ratio to take, so the actual value comes back as it is.
        if (minValue == 0.0)
            return actual;
        // 640 in 20..20480 gives log2(32) / log2(1024) = 0.5.
        return std::log2(actual / minValue) / std::log2(maxValue / minValue);
    default: return 0.0;
    }
}
