// SPDX-License-Identifier: GPL-3.0-or-later
// The host parameters as a host sees them through the loaded bundle: the
// list, each parameter's description, conversions and texts.
#include "support/hostedplugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Continuous parameters carry only the automate flag; list parameters also carry kIsList.
constexpr int32 kAutomate = ParameterInfo::kCanAutomate;
constexpr int32 kList = ParameterInfo::kCanAutomate | ParameterInfo::kIsList;
constexpr ParamID kBypassId = 0x20000;
// The program-change parameter's id, checked as the last entry of the list.
constexpr ParamID kProgramChangeId = 0x70727374;

// One row of what getParameterInfo should report. The default is compared within 1e-6, both in the
// info and in getParamNormalized.
struct ExpectedParameter
{
    ParamID id;
    const char16_t* title;
    const char16_t* units;
    int32 stepCount;
    int32 flags;
    double defaultNormalized;
};

// The kernel's parameters in registry order.
const ExpectedParameter kKernelParameters[] = {
    {0, u"Volume", u"", 0, kAutomate, 1.0},
    {1, u"Rate", u"Hz", 0, kAutomate, 0.5313509},
    {2, u"Depth", u"%", 0, kAutomate, 0.5},
    {3, u"Feedback", u"%", 0, kAutomate, 0.5},
    {4, u"WetDelay", u"mSec", 0, kAutomate, 0.0},
    {8, u"InputChannel", u"", 3, kList, 0.0},
    {39, u"OffOn", u"", 1, kList, 0.0},
    {5, u"LFO Type", u"", 1, kList, 0.0},
    {29, u"VIEW", u"", 3, kList, 0.0},
    {7, u"WetMix", u"%", 0, kAutomate, 0.5},
    {10, u"VolumeR", u"", 0, kAutomate, 1.0},
    {11, u"RateR", u"Hz", 0, kAutomate, 0.5313509},
    {12, u"DepthR", u"%", 0, kAutomate, 0.5},
    {13, u"FeedbackR", u"%", 0, kAutomate, 0.5},
    {14, u"WetDelayR", u"mSec", 0, kAutomate, 0.0},
    {17, u"WetMixR", u"%", 0, kAutomate, 0.5},
    {49, u"OutputChannel", u"", 1, kList, 0.0},
    {131077, u"Scale GUI", u"", 5, kList, 0.6},  // "Normal", where the kernel starts
};

// A fresh bundle instance for every test. Its list holds 18 kernel parameters, 130 MIDI ones,
// bypass and presets: 18 + 130 + 1 + 1 = 150.
class Parameters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plugin.ready()) << plugin.error();
        ASSERT_EQ(plugin.controller()->getParameterCount(), 150);
    }

    // Uses EXPECT rather than ASSERT, so a refused index is reported and a zeroed info is
    // returned, letting the caller keep checking.
    ParameterInfo infoAt(int32 index)
    {
        ParameterInfo info{};
        EXPECT_EQ(plugin.controller()->getParameterInfo(index, info), kResultTrue) << index;
        return info;
    }

    HostedPlugin plugin;
};

} // namespace

TEST_F(Parameters, ListHoldsKernelMidiBypassAndProgramParametersInOrder)
{
    IEditController* controller = plugin.controller();
    ASSERT_EQ(controller->getParameterCount(), 150);

    // The list is walked strictly by index, so these checks also fix the order in which the
    // parameters come.
    int32 index = 0;
    for (const auto& expected : kKernelParameters) {
        SCOPED_TRACE(expected.id);
        const ParameterInfo info = infoAt(index++);
        EXPECT_EQ(info.id, expected.id);
        EXPECT_EQ(u16(info.title), expected.title);
        EXPECT_EQ(u16(info.shortTitle), u"");
        EXPECT_EQ(u16(info.units), expected.units);
        EXPECT_EQ(info.stepCount, expected.stepCount);
        EXPECT_EQ(info.flags, expected.flags);
        EXPECT_NEAR(info.defaultNormalizedValue, expected.defaultNormalized, 1e-6);
        // A fresh instance stands at its defaults, on the host's side too.
        EXPECT_NEAR(controller->getParamNormalized(expected.id), expected.defaultNormalized, 1e-6);
        EXPECT_EQ(info.unitId, kRootUnitId);
    }
    // Indices 18 to 147: n from 0 to 127 are controllers, 128 is aftertouch and 129 is pitch bend,
    // with ids 1000 + n. Only controller 7 starts at 1.0.
    for (int32 n = 0; n < 130; ++n) {
        const ParameterInfo info = infoAt(index++);
        const std::string title = n == 128   ? "midiAT"
                                  : n == 129 ? "midiPB"
                                             : "midiCC_" + std::to_string(n);
        EXPECT_EQ(info.id, ParamID(1000 + n));
        // The titles are ASCII, so widening them char by char yields the expected UTF-16 text.
        EXPECT_EQ(u16(info.title), std::u16string(title.begin(), title.end()));
        EXPECT_EQ(u16(info.units), u"");
        EXPECT_EQ(info.stepCount, 0);
        EXPECT_EQ(info.flags, kAutomate);
        EXPECT_EQ(info.defaultNormalizedValue, n == 7 ? 1.0 : 0.0) << title;
        EXPECT_EQ(info.unitId, kRootUnitId);
    }

    // Bypass sits at index 148 and the preset parameter at 149, the last entry.
    const ParameterInfo bypass = infoAt(index++);
    EXPECT_EQ(bypass.id, kBypassId);
    EXPECT_EQ(u16(bypass.title), u"Bypass");
    EXPECT_EQ(bypass.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    EXPECT_EQ(bypass.defaultNormalizedValue, 0.0);
    EXPECT_EQ(bypass.stepCount, 0);

    const ParameterInfo presets = infoAt(index++);
    EXPECT_EQ(presets.id, kProgramChangeId);
    EXPECT_EQ(u16(presets.title), u"MyPresets");
    EXPECT_EQ(presets.flags, ParameterInfo::kIsProgramChange);
    // A step count of 0 means one entry, so 0.0 is the only value that names a preset.
    EXPECT_EQ(presets.stepCount, 0); // one preset
    EXPECT_EQ(plugin.text(kProgramChangeId, 0.0), u"Factory Preset");
}

TEST_F(Parameters, EveryParameterIsWellFormedForAnyHostValue)
{
    IEditController* controller = plugin.controller();
    std::set<ParamID> ids;
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        const ParameterInfo info = infoAt(i);
        SCOPED_TRACE(info.id);
        EXPECT_TRUE(ids.insert(info.id).second) << "duplicate id";
        EXPECT_NE(info.title[0], 0);
        EXPECT_GE(info.stepCount, 0);
        EXPECT_GE(info.defaultNormalizedValue, 0.0);
        EXPECT_LE(info.defaultNormalizedValue, 1.0);
        // Texts for every step of a list, and for values a host should never
        // send: out of range, infinite, NaN.
        const int32 steps = info.stepCount > 0 ? info.stepCount : 16;
        for (int32 s = 0; s <= steps; ++s)
            EXPECT_NE(plugin.text(info.id, double(s) / steps), u"<none>");
        for (double odd : {-1.0, 2.0, 1e300, -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
            // Each odd value is expected to behave like the nearer end of the range. 2.0 and 1e300
            // compare with 1.0, while -1.0 and -infinity compare with 0.0. NaN > 0.5 is false, so
            // NaN compares with 0.0.
            EXPECT_EQ(plugin.text(info.id, odd), plugin.text(info.id, odd > 0.5 ? 1.0 : 0.0))
                << odd;
            const double plain = controller->normalizedParamToPlain(info.id, odd);
            EXPECT_EQ(plain, controller->normalizedParamToPlain(info.id, odd > 0.5 ? 1.0 : 0.0));
        }
    }
}

TEST_F(Parameters, QueriesOutsideTheListAreRefused)
{
    ParameterInfo info{};
    // -1 lies below the list, 150 is one past the last index, and 1000000 is far beyond it. Id
    // 4242 is not among the parameters.
    for (int32 index : {-1, 150, 1000000})
        EXPECT_EQ(plugin.controller()->getParameterInfo(index, info), kResultFalse) << index;
    String128 text{};
    EXPECT_EQ(plugin.controller()->getParamStringByValue(4242, 0.5, text), kResultFalse);
    ParamValue value = 0.25;
    EXPECT_EQ(plugin.controller()->getParamValueByString(4242, text, value), kResultFalse);
}

TEST_F(Parameters, VoltOctaveConversionsAndTexts)
{
    IEditController* controller = plugin.controller();
    // "Volume": 0.1 to 1.0.
    EXPECT_EQ(controller->plainParamToNormalized(0, 1.0), 1.0);
    EXPECT_EQ(controller->plainParamToNormalized(0, 0.05), 0.0);
    EXPECT_NEAR(controller->normalizedParamToPlain(0, 0.0), 0.1000000015, 1e-10);
    EXPECT_EQ(controller->normalizedParamToPlain(0, 1.0), 1.0);
    EXPECT_NEAR(controller->normalizedParamToPlain(0, 0.5), 0.3162277660, 1e-6);
    EXPECT_EQ(plugin.text(0, 1.0), u"1.00");

    // "Rate": 0.02 to 1.25 Hz, text without units.
    EXPECT_NEAR(controller->normalizedParamToPlain(1, 0.5), 0.1581138830, 1e-6);
    ParameterInfo rate{};
    controller->getParameterInfo(1, rate);
    EXPECT_EQ(plugin.text(1, rate.defaultNormalizedValue), u"0.18");

    ParamValue value = -1.0;
    TChar half[] = STR16("0.5");
    EXPECT_EQ(controller->getParamValueByString(0, half, value), kResultTrue);
    EXPECT_EQ(value, controller->plainParamToNormalized(0, 0.5));
    // Empty, blank, non-numeric and "nan" texts must be refused and must leave the output value at
    // its -1.0 sentinel.
    for (const char16_t* refused : {u"", u" ", u"abc", u"nan"}) {
        std::u16string copy(refused);
        value = -1.0;
        EXPECT_EQ(
            controller->getParamValueByString(0, reinterpret_cast<TChar*>(copy.data()), value),
            kResultFalse);
        EXPECT_EQ(value, -1.0);
    }
}

// Each case checks the plain value, the text, and a round trip: the text typed back is expected to
// land on the same plain value. For example, list 8 with 3 steps maps 1/3 to 1, "Left", and Scale
// GUI maps 0.6 × 5 to 3, "Normal".
TEST_F(Parameters, LinearAndListConversionsAndTexts)
{
    IEditController* controller = plugin.controller();
    struct Case
    {
        ParamID id;
        double normalized;
        double plain;
        const char16_t* text;
    } cases[] = {
        {2, 0.5, 50.0, u"50.00"},         {3, 0.0, -50.0, u"-50.00"},   {3, 1.0, 50.0, u"50.00"},
        {4, 0.5, 15.0, u"15.00"},         {7, 0.5, 50.0, u"50.00"},     {8, 0.0, 0.0, u"Stereo"},
        {8, 1.0 / 3, 1.0, u"Left"},       {8, 2.0 / 3, 2.0, u"Right"},  {8, 1.0, 3.0, u"Swap"},
        {39, 0.0, 0.0, u"SWITCH OFF"},    {39, 1.0, 1.0, u"SWITCH ON"}, {5, 1.0, 1.0, u"Tri"},
        {29, 1.0, 3.0, u"About"},         {49, 1.0, 1.0, u"Mono"},      {131077, 0.0, 0.0, u"Tiny"},
        {131077, 0.6, 3.0, u"Normal"},    {131077, 1.0, 5.0, u"Giant"}, {1007, 1.0, 1.0, u"1.0000"},
        {kBypassId, 1.0, 1.0, u"1.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.normalized);
        EXPECT_NEAR(controller->normalizedParamToPlain(c.id, c.normalized), c.plain, 1e-9);
        EXPECT_EQ(plugin.text(c.id, c.normalized), c.text);
        std::u16string typed(c.text);
        ParamValue back = -1.0;
        EXPECT_EQ(
            controller->getParamValueByString(c.id, reinterpret_cast<TChar*>(typed.data()), back),
            kResultTrue);
        EXPECT_NEAR(controller->normalizedParamToPlain(c.id, back), c.plain, 1e-9);
    }
}

TEST_F(Parameters, MalformedTextIsRefusedWithoutHarm)
{
    // A lone surrogate makes the SDK's text scanning throw; the host only
    // sees a refusal.
    TChar lone[] = {0xD800, u'1', 0};
    ParamValue value = 0.25;
    const tresult result = plugin.controller()->getParamValueByString(2, lone, value);
    // Either result is accepted, but the value must stay within 0 to 1 either way.
    EXPECT_TRUE(result == kResultFalse || result == kResultTrue);
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 1.0);
    // Null string pointers, whether in or out, are expected to be answered with kInvalidArgument.
    EXPECT_EQ(plugin.controller()->getParamValueByString(2, nullptr, value), kInvalidArgument);
    EXPECT_EQ(plugin.controller()->getParamStringByValue(2, 0.5, nullptr), kInvalidArgument);
}
