// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "casename.h"
#include "dsp/wavetablelfo.h"

namespace {

// Table length every test here uses. The expected values below assume 1024 entries: a quarter
// cycle at 256, half a cycle at 512, and an increment of 1024/44100 at 1 Hz.
constexpr int32_t kTable = 1024;

// At phase 0 the sine reads 0, and the quadrature output, a quarter cycle ahead, reads 1. The last
// constructor argument is the polarity. With polarity 1 the main value 0 comes out as 0.5 and the
// quadrature 1 stays 1. This agrees with a mapping of v to (v + 1) / 2.
TEST(WavetableLfo, FirstSineStepGivesZeroAndQuarterCycleAhead) {
    WavetableLfo bipolar(kTable, 44100, 1.0, 0);
    const auto first = bipolar.readAndAdvance();
    EXPECT_DOUBLE_EQ(first.main, 0.0);
    EXPECT_DOUBLE_EQ(first.quadrature, 1.0);

    WavetableLfo unipolar(kTable, 44100, 1.0, 1);
    const auto step = unipolar.readAndAdvance();
    EXPECT_DOUBLE_EQ(step.main, 0.5);
    EXPECT_DOUBLE_EQ(step.quadrature, 1.0);
}

// At 1 Hz and 44100 Hz the phase moves 1024/44100 ≈ 0.0232 table entries per step. So 44100 steps
// sweep the table exactly once, and the phase should land back at 0.
TEST(WavetableLfo, OneHertzCompletesOneCycleIn44100Steps) {
    WavetableLfo lfo(kTable, 44100, 1.0, 0);
    EXPECT_DOUBLE_EQ(lfo.getIncrement(), 1024.0 / 44100.0);
    double previous = 0.0;
    int upwardZeroCrossings = 0;
    for (int n = 0; n < 44100; ++n) {
        const double main = lfo.readAndAdvance().main;
        // Counts only rises from negative to non-negative. Step 0 is skipped because previous is
        // not yet a read value. Within one cycle the sine rises through zero only at step 0 and
        // step 44100, and neither is counted, so the count must stay 0.
        if (n > 0 && previous < 0.0 && main >= 0.0)
            ++upwardZeroCrossings;
        // Linear interpolation of a 1024-point sine stays close to the true curve.
        EXPECT_NEAR(main, std::sin(2.0 * M_PI * n / 44100.0), 1e-4);
        previous = main;
    }
    EXPECT_EQ(upwardZeroCrossings, 0);  // the cycle ends exactly at step 44100
    // After 44100 additions of the increment, the phase must wrap to within 1e-6 of the table
    // start.
    EXPECT_NEAR(lfo.getPhase(), 0.0, 1e-6);
}

// One single read: the waveform number, the polarity (1 is unipolar, any other value bipolar), the
// phase in table entries given to both outputs, and the expected main value.
struct ShapeCase {
    int32_t waveform;
    int32_t polarity;
    double phase;
    double expected;
};

class WavetableLfoShapes : public ::testing::TestWithParam<ShapeCase> {};

// readAndAdvance returns the value at the phase it was set to, before advancing. The first test
// shows this: phase 0 reads 0.
TEST_P(WavetableLfoShapes, ReadsTheTableAtThePhase) {
    const ShapeCase c = GetParam();
    WavetableLfo lfo(kTable, 44100, 1.0, c.polarity);
    lfo.setWaveform(c.waveform);
    lfo.setPhases(c.phase, c.phase);
    EXPECT_NEAR(lfo.readAndAdvance().main, c.expected, 1e-12);
}

// Builds the instance name from shape, polarity and phase, with shape names indexed by the
// waveform number. A number outside 0 to 3, such as 7, becomes "Shape7", so the name starts
// "Shape7BipolarAt".
std::string shapeCaseName(const ::testing::TestParamInfo<ShapeCase>& param) {
    const ShapeCase& c = param.param;
    static const char* const shapes[] = {"Sine", "Sawtooth", "Triangle", "Square"};
    const std::string shape =
        c.waveform >= 0 && c.waveform < 4 ? shapes[c.waveform] : "Shape" + std::to_string(c.waveform);
    return shape + (c.polarity == 1 ? "Unipolar" : "Bipolar") + "At" + caseName(c.phase);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WavetableLfoShapes,
    ::testing::Values(
        // Unipolar triangle covers 0 to 1.
        ShapeCase{WavetableLfo::Triangle, 1, 0.0, 0.5}, ShapeCase{WavetableLfo::Triangle, 1, 256.0, 1.0},
        ShapeCase{WavetableLfo::Triangle, 1, 768.0, 0.0},
        // Saw extremes are +-511/512.
        ShapeCase{WavetableLfo::Sawtooth, 0, 511.0, 511.0 / 512.0},
        ShapeCase{WavetableLfo::Sawtooth, 0, 512.0, -511.0 / 512.0},
        ShapeCase{WavetableLfo::Square, 0, 100.0, 1.0}, ShapeCase{WavetableLfo::Square, 0, 600.0, -1.0},
        // Unknown shapes read the sine table.
        ShapeCase{7, 0, 256.0, 1.0},
        // Half a sample before the end interpolates between the last entry and the first.
        ShapeCase{WavetableLfo::Sine, 0, 1023.5, 0.5 * std::sin(2.0 * M_PI * 1023.0 / 1024.0)}),
    shapeCaseName);

// With polarity 1 and invert set, the sine 0 is negated and maps to 0.5. The quadrature 1 is
// negated to -1 and maps to 0. If the mapping ran before the inversion, the quadrature would read
// -1 instead.
TEST(WavetableLfo, InvertAndUnipolarApplyInThatOrder) {
    WavetableLfo lfo(kTable, 44100, 1.0, 1);
    lfo.invert = true;
    const auto step = lfo.readAndAdvance();
    EXPECT_DOUBLE_EQ(step.main, 0.5);        // -0 mapped
    EXPECT_DOUBLE_EQ(step.quadrature, 0.0);  // -1 mapped
}

// Each band-limited table is scaled so that its largest entry is exactly 1.
TEST(WavetableLfo, BandLimitedTablesPeakAtOne) {
    WavetableLfo lfo(kTable, 44100, 1.0, 0);
    for (const double* table :
         {lfo.bandLimitedSawTable(), lfo.bandLimitedTriangleTable(), lfo.bandLimitedSquareTable()}) {
        double peak = table[0];
        for (int i = 1; i < kTable; ++i)
            peak = std::max(peak, table[i]);
        EXPECT_DOUBLE_EQ(peak, 1.0);
    }
    // Once band limiting is on, the square shape reads the band-limited table. At the whole-number
    // phase 100 it gives that table's entry 100 exactly, with no interpolation.
    lfo.setBandLimited(1);
    lfo.setWaveform(WavetableLfo::Square);
    lfo.setPhases(100.0, 100.0);
    EXPECT_DOUBLE_EQ(lfo.readAndAdvance().main, lfo.bandLimitedSquareTable()[100]);
}

// A frequency at or above the sample rate, negative or NaN must not move the
// read positions out of the tables.
TEST(WavetableLfo, WildFrequenciesKeepPhasesInsideTheTable) {
    // The frequencies include the sample rate itself (an increment of a full table per step), a
    // huge value, a negative value, NaN and infinity.
    WavetableLfo lfo(kTable, 44100, 1.0, 0);
    for (double hertz : {44100.0, 1e12, -3.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        // The test sets the frequency field and then calls recomputeIncrement to derive the
        // increment from it. The phase checks after each read must hold for every one of 100
        // steps.
        lfo.frequency = hertz;
        lfo.recomputeIncrement();
        for (int n = 0; n < 100; ++n) {
            const auto step = lfo.readAndAdvance();
            // ASSERT stops at the first bad step, and the streamed hertz value names the frequency
            // that failed.
            ASSERT_TRUE(std::isfinite(step.main)) << hertz;
            ASSERT_GE(lfo.getPhase(), 0.0);
            ASSERT_LT(lfo.getPhase(), 1024.0);
        }
    }
}

}  // namespace
