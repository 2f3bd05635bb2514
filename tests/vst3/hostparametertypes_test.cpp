// SPDX-License-Identifier: GPL-3.0-or-later
// The host parameter classes on their own: curves, limits and texts.
#include "antilogparameter.h"
#include "logparameter.h"
#include "peakparameter.h"
#include "voltoctaveparameter.h"

#include "pluginterfaces/base/ustring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Oriel;

namespace {

// FObjects are reference counted: release instead of delete.
template <class T> struct Released
{
    // release() drops one reference and the object deletes itself at zero, so the unique_ptr must
    // not call delete.
    void operator()(T* p) const { p->release(); }
};
template <class T> using Owned = std::unique_ptr<T, Released<T>>;

// The buffer starts zeroed, so it is terminated even if toString writes nothing; it is then read
// as char16_t up to that terminator.
std::u16string textOf(const Parameter& p, ParamValue normalized)
{
    String128 text{};
    p.toString(normalized, text);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

Owned<VoltOctaveParameter> makeVolume()
{
    auto* p = new VoltOctaveParameter(STR16("Volume"), 0, STR16(""), 0.1, 1.0, 1.0, 0,
                                      ParameterInfo::kCanAutomate, kRootUnitId);
    p->setPrecision(2);
    return Owned<VoltOctaveParameter>(p);
}

Owned<VoltOctaveParameter> makeRate()
{
    auto* p = new VoltOctaveParameter(STR16("Rate"), 1, STR16("Hz"), 0.02, 1.25, 0.18, 0,
                                      ParameterInfo::kCanAutomate, kRootUnitId);
    p->setPrecision(2);
    return Owned<VoltOctaveParameter>(p);
}

Owned<TaperedParameter> makeTapered(int which)
{
    const int32 flags = ParameterInfo::kCanAutomate;
    // 0 picks the log curve, 1 the anti-log curve and any other value volt/octave, all over 2..12
    // ms with default 4, so the same checks apply to each.
    switch (which) {
    case 0:
        return Owned<TaperedParameter>(
            new LogParameter(STR16("Log"), 7, STR16("ms"), 2.0, 12.0, 4.0, 0, flags, 0));
    case 1:
        return Owned<TaperedParameter>(
            new AntiLogParameter(STR16("AntiLog"), 7, STR16("ms"), 2.0, 12.0, 4.0, 0, flags, 0));
    default:
        return Owned<TaperedParameter>(new VoltOctaveParameter(STR16("VoltOctave"), 7, STR16("ms"),
                                                               2.0, 12.0, 4.0, 0, flags, 0));
    }
}

} // namespace

TEST(VoltOctaveParameter, VolumeCurveMatchesKernelRounding)
{
    auto volume = makeVolume();
    EXPECT_EQ(volume->toNormalized(1.0), 1.0);
    EXPECT_EQ(volume->toNormalized(0.05), 0.0); // below the range: limited
    // 0.1000000015 is 0.1 rounded to single precision, so the lower end comes back in that
    // rounding while getMin still reports 0.1.
    EXPECT_NEAR(volume->toPlain(0.0), 0.1000000015, 1e-10);
    EXPECT_EQ(volume->toPlain(1.0), 1.0);
    // Mid-travel is the geometric mean: sqrt(0.1 * 1.0) = 0.31623.
    EXPECT_NEAR(volume->toPlain(0.5), 0.3162277660, 1e-6);
    EXPECT_EQ(volume->getInfo().defaultNormalizedValue, 1.0);
    EXPECT_EQ(volume->getNormalized(), 1.0);
    EXPECT_EQ(volume->getMin(), 0.1);
    EXPECT_EQ(volume->getMax(), 1.0);
}

TEST(VoltOctaveParameter, RateDefaultAndText)
{
    auto rate = makeRate();
    const ParamValue defaultNormalized = rate->getInfo().defaultNormalizedValue;
    // The default lies on the log scale: ln(0.18 / 0.02) / ln(1.25 / 0.02) = ln 9 / ln 62.5 =
    // 0.53135.
    EXPECT_NEAR(defaultNormalized, 0.5313509, 1e-6);
    EXPECT_NEAR(rate->toPlain(0.5), 0.1581138830, 1e-6);
    // Precision 2 prints 0.18, and the unit is kept out of the value text.
    EXPECT_EQ(textOf(*rate, defaultNormalized), u"0.18"); // no units appended
    EXPECT_EQ(textOf(*rate, 1.0), u"1.25");
}

TEST(TaperedParameter, FromStringReadsPlainNumbersOnly)
{
    auto volume = makeVolume();
    ParamValue normalized = -7.0;
    EXPECT_TRUE(volume->fromString(STR16("0.5"), normalized));
    EXPECT_EQ(normalized, volume->toNormalized(0.5));
    // Leading spaces and exponent notation are accepted; 1e9 lies far above 1.0 and maps to
    // normalized 1.0.
    EXPECT_TRUE(volume->fromString(STR16("  1e9"), normalized));
    EXPECT_EQ(normalized, 1.0); // beyond the range: limited

    // None of these names a value: refused, and the value is left alone.
    for (const char16_t* text : {u"", u"   ", u"abc", u"nan", u"-nan"}) {
        // Reset before each text so that a write by a refused call would show.
        normalized = -7.0;
        EXPECT_FALSE(volume->fromString(reinterpret_cast<const TChar*>(text), normalized))
            << std::string(text, text + std::char_traits<char16_t>::length(text));
        EXPECT_EQ(normalized, -7.0);
    }
}

TEST(TaperedParameter, EndsMapExactlyAndStrayValuesAreLimited)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        auto p = makeTapered(which);
        // Zero, anything below it, NaN and minus infinity all give exactly the minimum; the top
        // end is checked only within 1e-12.
        EXPECT_EQ(p->toPlain(0.0), 2.0);
        EXPECT_EQ(p->toPlain(-0.5), 2.0);
        EXPECT_EQ(p->toPlain(nan), 2.0);
        EXPECT_EQ(p->toPlain(-inf), 2.0);
        EXPECT_NEAR(p->toPlain(1.0), 12.0, 1e-12);
        EXPECT_NEAR(p->toPlain(1.5), 12.0, 1e-12);
        EXPECT_NEAR(p->toPlain(inf), 12.0, 1e-12);
        // Plain values outside 2..12 go to the nearest end, and NaN goes to 0.
        EXPECT_EQ(p->toNormalized(1.0), 0.0);
        EXPECT_EQ(p->toNormalized(100.0), 1.0);
        EXPECT_EQ(p->toNormalized(nan), 0.0);
        // 0.125 is exact in binary, so the loop visits nine points including 1.0, and each round
        // trip must come back within 1e-3.
        for (double n = 0.0; n <= 1.0; n += 0.125) {
            const double plain = p->toPlain(n);
            EXPECT_GE(plain, 2.0);
            EXPECT_LE(plain, 12.0 + 1e-12);
            EXPECT_NEAR(p->toNormalized(plain), n, 1e-3);
        }
        // A subclass of Parameter that declares no class name of its own.
        EXPECT_STREQ(p->isA(), "Parameter");
    }
}

TEST(LogParameter, CurvesFollowTheKernelShapes)
{
    auto log = makeTapered(0);
    auto antiLog = makeTapered(1);
    // Log and anti-log put mid-travel near 87.5% and 12.5% of the span: 2 + 10 * 0.8754 = 10.754
    // ms and 2 + 10 * 0.1246 = 3.246 ms.
    EXPECT_NEAR(log->toPlain(0.5), 2.0 + 10.0 * 0.875376558980341, 1e-5);
    EXPECT_NEAR(antiLog->toPlain(0.5), 2.0 + 10.0 * 0.12462395756436019, 1e-5);
    // The inverse is not exact: the round trip returns 0.50024 for log and 0.49976 for anti-log.
    EXPECT_NEAR(log->toNormalized(log->toPlain(0.5)), 0.50024, 1e-4);
    EXPECT_NEAR(antiLog->toNormalized(antiLog->toPlain(0.5)), 0.49976, 1e-4);
    // The default is derived from the plain 4.0 through the same curve.
    EXPECT_EQ(log->getInfo().defaultNormalizedValue, log->toNormalized(4.0));
}

TEST(PeakParameter, ShowsTheNormalizedLevel)
{
    Owned<PeakParameter> peak(new PeakParameter(ParameterInfo::kIsReadOnly, 42, STR16("Peak")));
    EXPECT_EQ(peak->getInfo().flags, ParameterInfo::kIsReadOnly);
    EXPECT_EQ(peak->getInfo().id, 42u);
    EXPECT_EQ(peak->getInfo().stepCount, 0);
    // The default is 0.5 while the current value starts at 1.0.
    EXPECT_EQ(peak->getInfo().defaultNormalizedValue, 0.5);
    EXPECT_EQ(peak->getNormalized(), 1.0);
    // Levels print with three decimals; very small levels, zero and NaN show minus infinity.
    EXPECT_EQ(textOf(*peak, 0.5), u"0.500");
    EXPECT_EQ(textOf(*peak, 0.0001), u"-\u221E");
    EXPECT_EQ(textOf(*peak, 0.0), u"-\u221E");
    EXPECT_EQ(textOf(*peak, std::numeric_limits<double>::quiet_NaN()), u"-\u221E");
    ParamValue normalized = 0.25;
    // Text is not parsed back: "0.5" is refused and the value stays at 0.25.
    EXPECT_FALSE(peak->fromString(STR16("0.5"), normalized));
    EXPECT_EQ(normalized, 0.25);
    // toPlain passes the normalized value through unchanged.
    EXPECT_EQ(peak->toPlain(0.3), 0.3);
}
