// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "casename.h"
#include "pluginkernel/pluginparameter.h"
#include "pluginkernel/taper.h"

namespace {

// Pins the derived constants; A1 and L are expected to be equal.
TEST(TaperConstants, DerivedValues) {
    EXPECT_DOUBLE_EQ(TaperConstants::A0, 0.0007189687619970018);
    EXPECT_DOUBLE_EQ(TaperConstants::L, 0.9992815477827042);
    EXPECT_DOUBLE_EQ(TaperConstants::A1, 0.9992815477827042);
}

TEST(TaperCurves, ValuesAndLimits) {
    EXPECT_DOUBLE_EQ(logCurve(0.5), 0.875376558980341);
    EXPECT_DOUBLE_EQ(antiLogCurve(0.5), 0.12462395756436019);
    // The inverses do not round-trip exactly: 0.5 comes back as about 0.50024 or 0.49976.
    EXPECT_NEAR(logCurveInverse(logCurve(0.5)), 0.50024, 1e-5);
    EXPECT_NEAR(antiLogCurveInverse(antiLogCurve(0.5)), 0.49976, 1e-5);
    EXPECT_DOUBLE_EQ(antiLogCurve(1.0 - 1e-12), 1.0);  // limited to 1 just below the end
    // All four curves clamp: 0 or below gives 0, and 1 or above gives 1.
    for (auto curve : {logCurve, logCurveInverse, antiLogCurve, antiLogCurveInverse}) {
        EXPECT_EQ(curve(-0.5), 0.0);
        EXPECT_EQ(curve(0.0), 0.0);
        EXPECT_EQ(curve(1.0), 1.0);
        EXPECT_EQ(curve(7.0), 1.0);
    }
}

struct MappingCase {
    const char* what;
    int32_t taper;
    double minValue, maxValue, normalized, actual;
};

class TaperMapping : public ::testing::TestWithParam<MappingCase> {};

// Passing true applies the taper.
TEST_P(TaperMapping, NormalizedToActual) {
    const MappingCase c = GetParam();
    EXPECT_NEAR(taperNormalizedToActual(c.taper, c.minValue, c.maxValue, c.normalized, true),
                c.actual, 1e-9)
        << c.what;
}

// Volt/octave at 0.5 gives the geometric mean: sqrt(0.02 × 1.25) = 0.1581, and sqrt(0.1 × 1) =
// 0.3162. Linear does not clamp: -50 + 1.5 × 100 = 100. An unknown taper gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, TaperMapping,
    ::testing::Values(MappingCase{"rate at 0.5", kVoltOctaveTaper, 0.02, 1.25, 0.5, 0.1581138830},
                      MappingCase{"volume at 0.5", kVoltOctaveTaper, 0.1, 1.0, 0.5, 0.3162277660},
                      MappingCase{"volume at 0", kVoltOctaveTaper, 0.1, 1.0, 0.0, 0.1},
                      MappingCase{"linear extrapolates", kLinearTaper, -50.0, 50.0, 1.5, 100.0},
                      MappingCase{"log", kLogTaper, 0.0, 10.0, 0.5, 8.75376558980341},
                      MappingCase{"anti-log limits", kAntiLogTaper, 0.0, 10.0, 2.0, 10.0},
                      MappingCase{"unknown taper", 9, 0.0, 10.0, 0.5, 0.0}),
    [](const ::testing::TestParamInfo<MappingCase>& param) { return caseName(param.param.what); });

TEST(TaperMapping, ActualToNormalized) {
    // ln(0.18 / 0.02) / ln(1.25 / 0.02) = ln 9 / ln 62.5 ≈ 0.53135. With a minimum of 0,
    // volt/octave gives the linear answer.
    EXPECT_NEAR(taperActualToNormalized(kVoltOctaveTaper, 0.02, 1.25, 0.18, true), 0.5313509, 1e-6);
    EXPECT_DOUBLE_EQ(taperActualToNormalized(kVoltOctaveTaper, 0.0, 1.0, 0.7, true), 0.7);
    EXPECT_DOUBLE_EQ(taperActualToNormalized(kLinearTaper, 25.0, 75.0, 50.0, true), 0.5);
    // Without the taper both directions are linear.
    EXPECT_DOUBLE_EQ(taperActualToNormalized(kVoltOctaveTaper, 0.02, 1.25, 0.635, false), 0.5);
    EXPECT_DOUBLE_EQ(taperNormalizedToActual(kLogTaper, 0.0, 10.0, 0.5, false), 5.0);
}


TEST(Smoother, Coefficients) {
    PluginParameter p(1, "P", "", kDoubleParameter, 0.0, 1.0, 0.0);
    // At 44100 Hz the ramp step is 1/4410, a tenth of a second. Retuning at 88200 Hz doubles the
    // step count, so the time stays the same.
    p.initSmoother(44100.0);
    EXPECT_DOUBLE_EQ(p.coefficientA, 0.9985762559135825);
    EXPECT_DOUBLE_EQ(p.smootherStep, 1.0 / 4410.0);
    p.retuneSmoother(88200.0);
    EXPECT_DOUBLE_EQ(p.smootherStep, 1.0 / 8820.0);
}

TEST(Smoother, OnePoleFirstStep) {
    PluginParameter p(1, "P", "", kDoubleParameter, 0.0, 1.0, 0.0);
    p.smoothingEnabled = true;
    p.smoothingType = kOnePoleSmoothing;
    p.initSmoother(44100.0);
    p.setSmoothingTarget(1.0f);
    double value = 0.0;
    ASSERT_TRUE(p.smoothStep(value));
    // The first one-pole step from 0 toward 1 is 1 - coefficientA.
    EXPECT_DOUBLE_EQ(value, 0.0014237440864175444);
}

TEST(Smoother, LinearRampLandsOnTargetAndStops) {
    PluginParameter p(1, "P", "", kDoubleParameter, 0.0, 1.0, 0.0);
    p.smoothingEnabled = true;
    p.smoothingType = kLinearRampSmoothing;
    p.initSmoother(44100.0);
    p.setSmoothingTarget(1.0f);
    double value = 0.0;
    ASSERT_TRUE(p.smoothStep(value));
    EXPECT_DOUBLE_EQ(value, 1.0 / 4410.0);
    // The tick count starts at 1 to include the first step. The ramp takes about 4410 steps, ends
    // exactly on the target, and then reports false.
    int ticks = 1;
    while (p.smoothStep(value))
        ++ticks;
    EXPECT_NEAR(ticks, 4410, 1);
    EXPECT_EQ(p.smootherState, 1.0);
    EXPECT_FALSE(p.smoothStep(value));
}

}  // namespace
