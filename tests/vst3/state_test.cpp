// SPDX-License-Identifier: GPL-3.0-or-later
// The component state through the loaded bundle: layout, round trips, the
// two loading paths, and streams that are empty, short or hostile.
#include "support/hostedplugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The host-side bypass parameter. It is not one of the kernel ids in kStateOrder; its value is the
// int16 stored after the doubles.
constexpr ParamID kBypassId = 0x20000;
constexpr size_t kKernelParameterCount = 18;
// That is 8 bytes of version, 18 doubles of 8 bytes (144), and a 2-byte bypass: 8 + 144 + 2 = 154.
constexpr size_t kStateSize = 154;

// Kernel ids in registry order, which is the order of the stored values.
constexpr ParamID kStateOrder[kKernelParameterCount] = {0, 1,  2,  3,  4,  8,  39, 5,  29,
                                                        7, 10, 11, 12, 13, 14, 17, 49, 131077};

std::vector<double> defaultValues()
{
    // The rate is widened from its float rounding, so the byte-exact comparison against a saved
    // state holds.
    const double rate = static_cast<float>(0.18);
    return {1.0, rate, 50, 0, 0, 0, 0, 0, 0, 50, 1.0, rate, 50, 0, 0, 50, 0, 3};
}

// Values away from every default, inside every range.
std::vector<double> editedValues()
{
    // Volume and rate are float-rounded like the default rate, so exact comparisons of kernel
    // values and bytes hold after a round trip.
    const double rate = static_cast<float>(0.5);
    const double volume = static_cast<float>(0.25);
    return {volume, rate, 10, -20, 12.5, 3, 1, 1, 2, 70, volume, rate, 90, 40, 30, 25, 1, 5};
}

// Each test gets a newly loaded plug-in. SetUp stops the test early if loading failed or the saved
// state is not 154 bytes.
class State : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plugin.ready()) << plugin.error();
        ASSERT_EQ(plugin.saveState().size(), 154u);
    }

    std::vector<double> kernelValues()
    {
        // The 18 kernel doubles of the current state, or empty when saving failed.
        return stateValues(plugin.saveState(), kKernelParameterCount);
    }

    HostedPlugin plugin;
};

// A stream that fails every call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class BrokenStream : public IBStream
{
public:
    // Reports zero bytes read and fails, so any reader that checks either the result or the count
    // stops at once.
    tresult PLUGIN_API read(void*, int32, int32* numBytesRead) override
    {
        if (numBytesRead)
            *numBytesRead = 0;
        return kResultFalse;
    }
    tresult PLUGIN_API write(void*, int32, int32* numBytesWritten) override
    {
        if (numBytesWritten)
            *numBytesWritten = 0;
        return kResultFalse;
    }
    tresult PLUGIN_API seek(int64, int32, int64*) override { return kResultFalse; }
    tresult PLUGIN_API tell(int64*) override { return kResultFalse; }
    // Writes through obj without a check, so callers must pass a valid pointer.
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // The count is constant because instances live on the stack and are never freed through
    // release.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};
#pragma GCC diagnostic pop

} // namespace

TEST_F(State, FreshInstanceSavesVersionDefaultsAndBypassOff)
{
    const std::vector<char> bytes = plugin.saveState();
    ASSERT_EQ(bytes.size(), kStateSize);
    // Every byte must match: the version word, the float-rounded defaults and a bypass of 0.
    EXPECT_EQ(bytes, makeState(defaultValues(), 0));
}

TEST_F(State, RoundTripThroughAFreshInstanceKeepsEveryByte)
{
    // Both loading paths are needed because each one loads only its own side, as
    // SetStateLoadsTheKernelAndSetComponentStateTheHostParameters shows.
    ASSERT_EQ(plugin.loadState(makeState(editedValues(), 1)), kResultOk);
    ASSERT_EQ(plugin.loadComponentState(makeState(editedValues(), 1)), kResultOk);
    const std::vector<char> saved = plugin.saveState();
    ASSERT_EQ(saved, makeState(editedValues(), 1));

    HostedPlugin fresh;
    ASSERT_TRUE(fresh.ready()) << fresh.error();
    vst3host::MemoryStream stream(saved);
    // The fresh instance must end up with the same bytes and the same controller values as the
    // instance that was edited through the two separate calls.
    ASSERT_TRUE(fresh.instance().setState(stream)); // setState, then setComponentState
    EXPECT_EQ(fresh.saveState(), saved);
    for (size_t i = 0; i < kKernelParameterCount; ++i) {
        EXPECT_NEAR(fresh.controller()->getParamNormalized(kStateOrder[i]),
                    plugin.controller()->getParamNormalized(kStateOrder[i]), 1e-6)
            << kStateOrder[i];
    }
    // Bypass was stored as 1, so its normalized value reads fully on.
    EXPECT_EQ(fresh.controller()->getParamNormalized(kBypassId), 1.0);
}

TEST_F(State, ProgramChangeStateRoundTripsWithItsNegativeZeros)
{
    plugin.controller()->setParamNormalized(0x70727374, 0.0);
    // The vectors of char are compared byte for byte, so -0.0 and +0.0 count as different values
    // here.
    const std::vector<char> saved = plugin.saveState();
    HostedPlugin fresh;
    ASSERT_TRUE(fresh.ready()) << fresh.error();
    ASSERT_EQ(fresh.loadState(saved), kResultOk);
    EXPECT_EQ(fresh.saveState(), saved);
}

TEST_F(State, SetStateLoadsTheKernelAndSetComponentStateTheHostParameters)
{
    IEditController* controller = plugin.controller();
    const std::vector<char> edited = makeState(editedValues(), 1);

    // Component side: the kernel and the host "Bypass" follow; the other
    // host parameters are the controller's business.
    ASSERT_EQ(plugin.loadState(edited), kResultOk);
    EXPECT_EQ(plugin.saveState(), edited);
    EXPECT_EQ(controller->getParamNormalized(kBypassId), 1.0);
    // Depth is still at its default of 50 (normalized 0.5), because setState moves only the kernel
    // and bypass, not this host parameter.
    EXPECT_EQ(controller->getParamNormalized(2), 0.5);

    // Controller side: host parameters follow, the kernel keeps its values.
    const std::vector<char> defaults = makeState(defaultValues(), 0);
    ASSERT_EQ(plugin.loadComponentState(defaults), kResultOk);
    // The defaults also hold Depth at 50, so 0.5 here shows no change. The kernel check below
    // shows that setComponentState left the component alone.
    EXPECT_EQ(controller->getParamNormalized(2), 0.5);
    EXPECT_EQ(controller->getParamNormalized(kBypassId), 0.0);
    EXPECT_EQ(kernelValues(), editedValues());
    ASSERT_EQ(plugin.loadComponentState(edited), kResultOk);
    // Depth 10 maps to 0.1, since the range is 0 to 100. InputChannel 3 and OutputChannel 1 are
    // their range tops, so both read 1.0.
    EXPECT_EQ(controller->getParamNormalized(2), 0.1);
    EXPECT_EQ(controller->getParamNormalized(8), 1.0);
    EXPECT_EQ(controller->getParamNormalized(131077), 1.0);
    // The rate comes back as the float rounding of 0.5, hence the tolerance.
    EXPECT_NEAR(controller->normalizedParamToPlain(1, controller->getParamNormalized(1)), 0.5,
                1e-6);
}

TEST_F(State, ListIndexComesBackAsItsEntry)
{
    std::vector<double> values = defaultValues();
    // Index 5 in registry order is parameter id 8.
    values[5] = 2.0; // "InputChannel" = "Right"
    ASSERT_EQ(plugin.loadState(makeState(values, 0)), kResultOk);
    ASSERT_EQ(plugin.loadComponentState(makeState(values, 0)), kResultOk);
    EXPECT_EQ(kernelValues()[5], 2.0);
    // List index 2 in the range 0 to 3 gives 2/3, just as 3 gives 1.0.
    EXPECT_DOUBLE_EQ(plugin.controller()->getParamNormalized(8), 2.0 / 3);
    EXPECT_EQ(plugin.text(8, plugin.controller()->getParamNormalized(8)), u"Right");
}

TEST_F(State, AnyNonZeroBypassReadsAsOn)
{
    // Bypass is stored as 5 on load.
    ASSERT_EQ(plugin.loadState(makeState(defaultValues(), 5)), kResultOk);
    const std::vector<char> saved = plugin.saveState();
    // It saves back as the int16 value 1: the low byte at offset 152 is 1 and the high byte at 153
    // is 0.
    EXPECT_EQ(saved[152], 1);
    EXPECT_EQ(saved[153], 0);
    EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 1.0);
}

TEST_F(State, StoredValuesAreKeptInsideEachRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> hostile = {
        nan,   // Volume -> default 1.0
        -inf,  // Rate -> 0.02
        1e9,   // Depth -> 100
        -1e9,  // Feedback -> -50
        4000,  // WetDelay -> 30 (the delay buffer holds no more)
        7,     // InputChannel -> 3
        -2,    // OffOn -> 0
        nan,   // LFO Type -> default 0
        2.9,   // VIEW -> 2: a list index is whole
        0,     // WetMix -> 25
        0.01,  // VolumeR -> 0.1
        99,    // RateR -> 1.25
        nan,   // DepthR -> default 50
        -51,   // FeedbackR -> -50
        -1,    // WetDelayR -> 0
        inf,   // WetMixR -> 75
        1e300, // OutputChannel -> 1
        -0.5,  // Scale GUI -> 0
    };
    // Rate and VolumeR are expected as their float roundings, matching how the kernel stores the
    // clamped values.
    const std::vector<double> expected = {
        1.0, static_cast<float>(0.02), 100,  -50, 30,  3, 0,  0, 2,
        25,  static_cast<float>(0.1),  1.25, 50,  -50, 0, 75, 1, 0};

    ASSERT_EQ(plugin.loadState(makeState(hostile, 0)), kResultOk);
    EXPECT_EQ(kernelValues(), expected);

    // The controller must also clamp. For example, Depth at 1e9 becomes 100, normalized 1.0, and
    // converts back to plain 100.
    ASSERT_EQ(plugin.loadComponentState(makeState(hostile, 0)), kResultOk);
    for (size_t i = 0; i < kKernelParameterCount; ++i) {
        const ParamValue normalized = plugin.controller()->getParamNormalized(kStateOrder[i]);
        EXPECT_GE(normalized, 0.0) << kStateOrder[i];
        EXPECT_LE(normalized, 1.0) << kStateOrder[i];
        EXPECT_NEAR(plugin.controller()->normalizedParamToPlain(kStateOrder[i], normalized),
                    expected[i], 1e-6)
            << kStateOrder[i];
    }
}

TEST_F(State, ShortOrMissingStreamsFailAndChangeNothing)
{
    IEditController* controller = plugin.controller();
    const std::vector<char> edited = makeState(editedValues(), 1);
    const std::vector<char> before = plugin.saveState();
    const ParamValue depthBefore = controller->getParamNormalized(2);

    // Every cut from 0 to 153 bytes, one short of a full state, must be refused by both paths.
    for (size_t length = 0; length < kStateSize; ++length) {
        const std::vector<char> cut(edited.begin(), edited.begin() + length);
        EXPECT_EQ(plugin.loadState(cut), kResultFalse) << length;
        EXPECT_EQ(plugin.loadComponentState(cut), kResultFalse) << length;
    }
    // Both the kernel and the controller are left exactly as before, even though each cut was a
    // prefix of a state with different values.
    EXPECT_EQ(plugin.saveState(), before);
    EXPECT_EQ(controller->getParamNormalized(2), depthBefore);
    // Bypass stays at 0 although the cut state carried 1, so no partial read was applied.
    EXPECT_EQ(controller->getParamNormalized(kBypassId), 0.0);

    BrokenStream broken;
    // Null and always-failing streams are refused for loading and for saving.
    EXPECT_EQ(plugin.component()->setState(nullptr), kResultFalse);
    EXPECT_EQ(plugin.component()->setState(&broken), kResultFalse);
    EXPECT_EQ(controller->setComponentState(nullptr), kResultFalse);
    EXPECT_EQ(controller->setComponentState(&broken), kResultFalse);
    EXPECT_EQ(plugin.component()->getState(nullptr), kResultFalse);
    EXPECT_EQ(plugin.component()->getState(&broken), kResultFalse);
    // A refused getState does not disturb the saved state either.
    EXPECT_EQ(plugin.saveState(), before);
}

TEST_F(State, TrailingBytesAreIgnored)
{
    std::vector<char> longer = makeState(editedValues(), 0);
    // This appends 64 bytes past the 154-byte state.
    longer.insert(longer.end(), 64, '\x7f');
    EXPECT_EQ(plugin.loadState(longer), kResultOk);
    EXPECT_EQ(kernelValues(), editedValues());
}

TEST_F(State, StateCallsBeforeInitializeAreRefused)
{
    IComponent* bare = nullptr;
    // The instance is created straight from the factory and never initialized.
    ASSERT_EQ(plugin.factory()->createInstance(plugin.classId(), IComponent::iid,
                                               reinterpret_cast<void**>(&bare)),
              kResultOk);
    vst3host::MemoryStream stream(makeState(defaultValues(), 0));
    EXPECT_EQ(bare->setState(&stream), kResultFalse);
    vst3host::MemoryStream out;
    EXPECT_EQ(bare->getState(&out), kResultFalse);
    // A refused getState writes nothing into the stream.
    EXPECT_TRUE(out.bytes().empty());
    // This drops the one reference that createInstance returned.
    bare->release();
}

TEST_F(State, RestoredInstanceSoundsTheSame)
{
    std::vector<double> values = editedValues();
    // Index 6 is OffOn (id 39). Turning it on makes the restored output differ from an untouched
    // default instance.
    values[6] = 1; // "OffOn": the chorus runs
    ASSERT_EQ(plugin.loadState(makeState(values, 0)), kResultOk);
    const std::vector<char> saved = plugin.saveState();

    HostedPlugin restored;
    ASSERT_TRUE(restored.ready()) << restored.error();
    vst3host::MemoryStream stream(saved);
    ASSERT_TRUE(restored.instance().setState(stream));

    HostedPlugin untouched;
    ASSERT_TRUE(untouched.ready()) << untouched.error();

    const std::vector<float> original = plugin.render(64);
    ASSERT_FALSE(original.empty());
    // Both render 64 blocks of the same input from the same start, so their outputs must match
    // sample for sample.
    EXPECT_EQ(restored.render(64), original);
    EXPECT_NE(untouched.render(64), original);
}
