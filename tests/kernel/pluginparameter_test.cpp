// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "casename.h"
#include "pluginkernel/pluginparameter.h"

namespace {

struct ListCase {
    const char* what;
    const char* text;
    const char* defaultString;
    std::vector<std::string> strings;
    double defaultIndex;
};

class ParameterListText : public ::testing::TestWithParam<ListCase> {};

// Builds each list parameter from the comma text and default string, then checks every field the
// list constructor fills in.
TEST_P(ParameterListText, SplitsAtEveryComma) {
    const ListCase c = GetParam();
    PluginParameter p(8, "List", c.text, c.defaultString);
    EXPECT_EQ(p.stringList, c.strings);
    EXPECT_EQ(p.kind, static_cast<uint32_t>(kUnsignedListParameter));
    EXPECT_EQ(p.minValue, 0.0);
    // The range is 0 to the number of entries minus one; four entries give a maximum of 3, and
    // empty text still yields one empty entry, so its maximum is 0.
    EXPECT_EQ(p.maxValue, static_cast<double>(c.strings.size()) - 1.0);
    EXPECT_EQ(p.defaultValue, c.defaultIndex);
    EXPECT_EQ(p.getValue(), static_cast<float>(c.defaultIndex));
    // The smoothing target stays at 0 even in the default-second case, where the value starts at
    // index 1, so the list constructor moves the value but not the target.
    EXPECT_EQ(p.getSmoothingTarget(), 0.0f);
    EXPECT_EQ(p.units, "Units");
    EXPECT_EQ(p.stringListText, c.text);
}

// Empty entries are kept rather than dropped, a trailing comma adds an empty last entry that an
// empty default then matches at index 2, and a default not in the list falls back to index 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterListText,
    ::testing::Values(
        ListCase{"four entries", "Stereo,Left,Right,Swap", "Stereo", {"Stereo", "Left", "Right", "Swap"}, 0},
        ListCase{"default second", "Sin,Tri", "Tri", {"Sin", "Tri"}, 1},
        ListCase{"empty middle entry", "a,,b", "b", {"a", "", "b"}, 2},
        ListCase{"trailing comma", "a,b,", "", {"a", "b", ""}, 2},
        ListCase{"empty text", "", "", {""}, 0},
        ListCase{"unknown default", "Sin,Tri", "Square", {"Sin", "Tri"}, 0}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return caseName(param.param.what); });

// One row of a formatting check: kind, decimal places, units, the value set and the exact text
// expected back.
struct DisplayCase {
    uint32_t kind;
    int32_t precision;
    const char* units;
    float value;
    const char* expected;
};

class ParameterDisplayText : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ParameterDisplayText, FormatsTheValue) {
    const DisplayCase c = GetParam();
    // The range of plus or minus one billion keeps every test value from being clamped, so only
    // the formatting is checked.
    PluginParameter p(1, "P", c.units, c.kind, -1e9, 1e9, 0.0, kLinearTaper, c.precision);
    p.setValue(c.value);
    EXPECT_EQ(p.displayText(), c.expected);
}

// The rows show digits are cut off, not rounded (0.176 shows as 0.17). An int kind drops the
// fraction (7.9 shows as 7) and ignores the precision. Precision 0 still keeps the point ("3.").
// Infinity shows as "inf" with no units, and NaN shows as 0.00.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterDisplayText,
    ::testing::Values(DisplayCase{kDoubleParameter, 2, "%", 0.004f, "0.00 %"},
                      DisplayCase{kDoubleParameter, 2, "Hz", 0.176f, "0.17 Hz"},
                      DisplayCase{kDoubleParameter, 2, "Hz", 0.18f, "0.18 Hz"},
                      DisplayCase{kDoubleParameter, 2, "", 1.0f, "1.00 "},
                      DisplayCase{kDoubleParameter, 2, "mSec", 30.0f, "30.00 mSec"},
                      DisplayCase{kDoubleParameter, 2, "%", -12.5f, "-12.50 %"},
                      DisplayCase{kIntParameter, 2, "st", 7.9f, "7 st"},
                      DisplayCase{kDoubleParameter, 0, "dB", 3.0f, "3. dB"},
                      DisplayCase{kDoubleParameter, 2, "dB", std::numeric_limits<float>::infinity(), "inf"},
                      DisplayCase{kDoubleParameter, 2, "dB", std::numeric_limits<float>::quiet_NaN(), "0.00 dB"}),
    [](const ::testing::TestParamInfo<DisplayCase>& param) {
        // The case name joins the value and the expected text, so a failing row can be found from
        // its name alone.
        const DisplayCase& c = param.param;
        return caseName(c.value) + "_shows_" + caseName(c.expected);
    });

// A list parameter shows the entry at its index and never its units.
TEST(ParameterDisplayText, ListShowsTheStringWithoutUnits) {
    PluginParameter p(8, "InputChannel", "Stereo,Left,Right,Swap", "Stereo");
    EXPECT_EQ(p.displayText(), "Stereo");
    p.setValue(3.0f);
    EXPECT_EQ(p.displayText(), "Swap");
    // setValue does not clamp to the list range, so displayText itself must give an empty string
    // for an index past either end.
    p.setValue(9.0f);
    EXPECT_EQ(p.displayText(), "");
    p.setValue(-1.0f);
    EXPECT_EQ(p.displayText(), "");
    EXPECT_EQ(p.stringAt(4), "");
    EXPECT_EQ(p.indexOfString("Right"), 2);
    EXPECT_EQ(p.indexOfString("Centre"), -1);
}

// Only kBoundInt and kBoundDouble are valid kinds; binding with any other kind leaves the variable
// untouched.
TEST(ParameterBinding, KindsAndWrites) {
    PluginParameter p(1, "P", "", kDoubleParameter, -10.0, 10.0, -2.7);
    int32_t asInt = 99;
    p.setBoundVariable(&asInt, 3);  // no such kind: binds and writes nothing
    EXPECT_EQ(asInt, 99);
    // With no valid binding, writeBoundVariable reports false.
    EXPECT_FALSE(p.writeBoundVariable());

    // Binding an int writes the current value straight away, so -2.7 lands as -2.
    p.setBoundVariable(&asInt, kBoundInt);
    EXPECT_EQ(asInt, -2);  // truncated toward zero, written at once
    double asDouble = 0.0;
    p.setBoundVariable(&asDouble, kBoundDouble);
    p.setValue(4.5f);
    EXPECT_TRUE(p.writeBoundVariable());
    EXPECT_EQ(asInt, 4);  // int wins when several are bound
    EXPECT_EQ(asDouble, 0.0);
}

// Binds a variable, sets an aux attribute, turns smoothing on and moves the value, then checks
// which of these a copy keeps.
TEST(ParameterCopy, CopiesDescriptionButNotBindingOrAttributes) {
    PluginParameter p(12, "DepthR", "%", kDoubleParameter, 0.0, 100.0, 50.0);
    double variable = 0.0;
    p.setBoundVariable(&variable, kBoundDouble);
    p.setAuxAttribute(6, 0x80000000u);
    p.smoothingEnabled = true;
    p.setValue(70.0f);
    // The copy keeps the id, the name, the value and the smoothing flag, but the bound pointer and
    // the aux attributes stay with the source.
    const PluginParameter copy(p);
    EXPECT_EQ(copy.controlId, 12u);
    EXPECT_EQ(copy.controlName, "DepthR");
    EXPECT_EQ(copy.getValue(), 70.0f);
    EXPECT_TRUE(copy.smoothingEnabled);
    EXPECT_FALSE(copy.hasBoundVariable());
    EXPECT_TRUE(copy.auxAttributes().empty());
    // A non-const copy is needed to call writeBoundVariable, which returns false because the copy
    // has no binding.
    PluginParameter mutableCopy(p);
    EXPECT_FALSE(mutableCopy.writeBoundVariable());
}

// A lookup of an absent key returns false, and a second set of a key already present is ignored,
// so the first value stays.
TEST(ParameterAuxAttributes, FirstValueOfAKeyStays) {
    PluginParameter p;
    uint64_t value = 0;
    EXPECT_FALSE(p.auxAttribute(6, value));
    p.setAuxAttribute(6, 0x30000000u);
    p.setAuxAttribute(6, 0x40000001u);
    ASSERT_TRUE(p.auxAttribute(6, value));
    EXPECT_EQ(value, 0x30000000u);
}

TEST(ParameterConstructors, MeterAndBareDefaults) {
    // The meter constructor sets the meter kind, the GUI flag and a 300 ms release, and it leaves
    // the units at their default text.
    PluginParameter meter(40, "Meter", 5.0, 300.0, kMeterPeak, true);
    EXPECT_EQ(meter.kind, static_cast<uint32_t>(kMeterParameter));
    EXPECT_TRUE(meter.guiFollows);
    EXPECT_EQ(meter.meterReleaseMs, 300.0);
    EXPECT_EQ(meter.units, "Units");
    // A bare parameter given only a kind gets a maximum of 1 and a value of 0.
    PluginParameter bare(41, "Bare", kFloatParameter);
    EXPECT_EQ(bare.maxValue, 1.0);
    EXPECT_EQ(bare.getValue(), 0.0f);
    // The default constructor sets an all-ones id and a placeholder name.
    PluginParameter none;
    EXPECT_EQ(none.controlId, 0xFFFFFFFFu);
    EXPECT_EQ(none.controlName, "ControlName");
}

// Values from outside (a host, a corrupt state, the editor) stay inside the
// range; NaN falls back to the default.
struct SanitizeCase {
    // The input may lie outside 0 to 1, or be NaN or infinite.
    double normalized;
    float expected;
};

class ParameterFromOutside : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(ParameterFromOutside, NormalizedValuesAreKeptInRange) {
    const SanitizeCase c = GetParam();
    // Uses a volt/octave taper over 0.02 to 1.25 with a default of 0.18; the stored value returned
    // must match getValue.
    PluginParameter rate(1, "Rate", "Hz", kDoubleParameter, 0.02, 1.25, 0.18, kVoltOctaveTaper);
    const double stored = rate.storeFromNormalized(c.normalized, true);
    EXPECT_FLOAT_EQ(rate.getValue(), c.expected);
    EXPECT_FLOAT_EQ(static_cast<float>(stored), c.expected);
}

// -3 clamps to the minimum, while 40 and +infinity clamp to the maximum. NaN gives the default of
// 0.18, not the minimum.
INSTANTIATE_TEST_SUITE_P(
    Values, ParameterFromOutside,
    ::testing::Values(SanitizeCase{0.0, 0.02f}, SanitizeCase{1.0, 1.25f}, SanitizeCase{-3.0, 0.02f},
                      SanitizeCase{40.0, 1.25f}, SanitizeCase{std::numeric_limits<double>::quiet_NaN(), 0.18f},
                      SanitizeCase{std::numeric_limits<double>::infinity(), 1.25f}),
    [](const ::testing::TestParamInfo<SanitizeCase>& param) { return "normalized_" + caseName(param.param.normalized); });

// storeActual clamps into 0 to 30.
TEST(ParameterFromOutside, ActualValuesAreKeptInRange) {
    PluginParameter wetDelay(4, "WetDelay", "mSec", kDoubleParameter, 0.0, 30.0, 0.0);
    wetDelay.storeActual(1e9);
    EXPECT_EQ(wetDelay.getValue(), 30.0f);
    wetDelay.storeActual(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(wetDelay.getValue(), 0.0f);
    // NaN ends at 0, which here is both the minimum and the default.
    wetDelay.storeActual(std::nan(""));
    EXPECT_EQ(wetDelay.getValue(), 0.0f);
    wetDelay.storeActual(12.5);
    EXPECT_EQ(wetDelay.getValue(), 12.5f);

    PluginParameter list(8, "InputChannel", "Stereo,Left,Right,Swap", "Stereo");
    // For a list, 17 clamps to the last index, 3.
    list.storeActual(17.0);
    EXPECT_EQ(list.getValue(), 3.0f);
}

// With smoothing on, storeActual leaves the value at 50 and only moves the target to 80.
TEST(ParameterFromOutside, SmoothedParametersMoveOnlyTheTarget) {
    PluginParameter p(2, "Depth", "%", kDoubleParameter, 0.0, 100.0, 50.0);
    p.smoothingEnabled = true;
    p.storeActual(80.0);
    EXPECT_EQ(p.getValue(), 50.0f);
    EXPECT_EQ(p.getSmoothingTarget(), 80.0f);
}

}  // namespace
