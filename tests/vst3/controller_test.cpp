// SPDX-License-Identifier: GPL-3.0-or-later
// Controller services through the loaded bundle: setParamNormalized into
// the kernel, program change and names, units and MIDI mapping.
#include "support/hostedplugin.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypassId = 0x20000;
constexpr ParamID kProgramChangeId = 0x70727374;
constexpr ProgramListID kFactoryPresetsId = 131075;
// Number of doubles in the component state; with the 8-byte lead and two bypass bytes it gives 8 +
// 18 * 8 + 2 = 154, the size SetUp expects.
constexpr size_t kKernelParameterCount = 18;

// Registry positions of some kernel parameters in the state.
constexpr size_t kRateSlot = 1;
constexpr size_t kDepthSlot = 2;
constexpr size_t kInputChannelSlot = 5;

class Controller : public ::testing::Test
{
protected:
    // Each test starts from a freshly loaded plugin whose saved state has the full layout; a
    // failure here stops the test before any controller call.
    void SetUp() override
    {
        ASSERT_TRUE(plugin.ready()) << plugin.error();
        ASSERT_EQ(plugin.saveState().size(), 154u);
    }

    // What the kernel holds, read back through the component state.
    std::vector<double> kernelValues()
    {
        return stateValues(plugin.saveState(), kKernelParameterCount);
    }
    // Either bypass byte non-zero counts as on; a state of any other size reads as off rather than
    // being indexed past its end.
    bool kernelBypassed()
    {
        const auto bytes = plugin.saveState();
        return bytes.size() == 154 && (bytes[152] != 0 || bytes[153] != 0);
    }

    HostedPlugin plugin;
};

} // namespace

TEST_F(Controller, SetParamNormalizedReachesHostParameterAndKernel)
{
    IEditController* controller = plugin.controller();
    // 0.25 normalized arrives in the depth slot as 25.0; the next test shows 1.0 arriving as
    // 100.0.
    EXPECT_EQ(controller->setParamNormalized(2, 0.25), kResultTrue);
    EXPECT_EQ(controller->getParamNormalized(2), 0.25);
    EXPECT_EQ(kernelValues()[kDepthSlot], 25.0);

    // Parameter 8 reaches the kernel as a whole number: 2/3 normalized arrives as 2.0, and -3.0
    // further down arrives as 0.0.
    EXPECT_EQ(controller->setParamNormalized(8, 2.0 / 3), kResultTrue);
    EXPECT_EQ(kernelValues()[kInputChannelSlot], 2.0);

    EXPECT_EQ(controller->setParamNormalized(1, 0.5), kResultTrue);
    // Mid-travel gives the geometric mean of a 0.02..1.25 range: sqrt(0.02 * 1.25) = 0.1581.
    EXPECT_NEAR(kernelValues()[kRateSlot], 0.1581138830, 1e-6);

    // An id the controller does not know is refused with kResultFalse.
    EXPECT_EQ(controller->setParamNormalized(4242, 0.5), kResultFalse);
}

TEST_F(Controller, StrayNormalizedValuesAreClampedAndNaNRefused)
{
    IEditController* controller = plugin.controller();
    // Values outside 0..1 are clamped, not refused: 7.5 is kept as 1.0 on the host parameter and
    // as 100.0 in the kernel.
    EXPECT_EQ(controller->setParamNormalized(2, 7.5), kResultTrue);
    EXPECT_EQ(controller->getParamNormalized(2), 1.0);
    EXPECT_EQ(kernelValues()[kDepthSlot], 100.0);

    EXPECT_EQ(controller->setParamNormalized(8, -3.0), kResultTrue);
    EXPECT_EQ(kernelValues()[kInputChannelSlot], 0.0);

    // NaN is refused outright and neither side changes, so the earlier 1.0 and 100.0 remain.
    EXPECT_EQ(controller->setParamNormalized(2, std::numeric_limits<double>::quiet_NaN()),
              kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(2), 1.0);
    EXPECT_EQ(kernelValues()[kDepthSlot], 100.0);
}

TEST_F(Controller, BypassParameterAloneDoesNotBypass)
{
    // The host-side bypass parameter takes the value, yet the saved state's bypass bytes stay
    // zero.
    EXPECT_EQ(plugin.controller()->setParamNormalized(kBypassId, 1.0), kResultTrue);
    EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 1.0);
    EXPECT_FALSE(kernelBypassed());
}

TEST_F(Controller, ProgramChangeLoadsTheFactoryPresetIntoKernelAndHostParameters)
{
    IEditController* controller = plugin.controller();
    const std::vector<char> defaults = plugin.saveState();
    ASSERT_EQ(defaults.size(), 154u);
    const double programBefore = controller->getParamNormalized(kProgramChangeId);

    controller->setParamNormalized(2, 0.9);
    controller->setParamNormalized(8, 1.0);
    controller->setParamNormalized(0, 0.2);
    // Guards the premise: without a real change the restore below would prove nothing.
    ASSERT_NE(plugin.saveState(), defaults);

    EXPECT_EQ(controller->setParamNormalized(kProgramChangeId, 0.0), kResultTrue);
    // The preset equals the defaults; its list zeros are stored as -0.0,
    // which select the first entry like 0 does.
    const auto restored = kernelValues();
    const auto expected = stateValues(defaults, kKernelParameterCount);
    // Compared with ==, so the preset's -0.0 equals the defaults' 0.0; a bitwise comparison would
    // differ there.
    for (size_t i = 0; i < kKernelParameterCount; ++i)
        EXPECT_EQ(restored[i], expected[i]) << i;
    // The host parameters follow the preset too: depth back to 0.5, parameter 8 to 0.0 and
    // parameter 0 to 1.0.
    EXPECT_EQ(controller->getParamNormalized(2), 0.5);
    EXPECT_EQ(controller->getParamNormalized(8), 0.0);
    EXPECT_EQ(controller->getParamNormalized(0), 1.0);
    EXPECT_EQ(controller->getParamNormalized(kProgramChangeId), programBefore);
    // Any value selects the one preset.
    EXPECT_EQ(controller->setParamNormalized(kProgramChangeId, 1.0), kResultTrue);
}

TEST_F(Controller, UnitAndProgramList)
{
    auto units = plugin.query<IUnitInfo>();
    ASSERT_TRUE(units);
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultTrue);
    EXPECT_EQ(unit.id, kRootUnitId);
    EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
    EXPECT_EQ(u16(unit.name), u"Root");
    EXPECT_EQ(unit.programListId, kFactoryPresetsId);
    // Only index 0 exists; a negative index and indexes past the end are refused alike.
    for (int32 index : {-1, 1, 99})
        EXPECT_EQ(units->getUnitInfo(index, unit), kResultFalse) << index;

    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultTrue);
    EXPECT_EQ(list.id, kFactoryPresetsId);
    EXPECT_EQ(u16(list.name), u"Factory Presets");
    EXPECT_EQ(list.programCount, 1);
    EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);

    String128 name{};
    EXPECT_EQ(units->getProgramName(kFactoryPresetsId, 0, name), kResultOk);
    EXPECT_EQ(u16(name), u"Factory Preset");
    // The program-change parameter id is not a program list id, so a name asked for through it is
    // refused.
    EXPECT_EQ(units->getProgramName(kProgramChangeId, 0, name), kResultFalse);
    // An index that names no program is refused rather than answered with
    // the nearest one.
    EXPECT_EQ(units->getProgramName(kFactoryPresetsId, 1, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(kFactoryPresetsId, -1, name), kResultFalse);

    EXPECT_EQ(units->selectUnit(kRootUnitId), kResultTrue);
    EXPECT_EQ(units->getSelectedUnit(), kRootUnitId);
    UnitID owner = 42;
    // No unit is tied to a bus: asking which unit owns audio input bus 0 is refused.
    EXPECT_EQ(units->getUnitByBus(kAudio, kInput, 0, 0, owner), kResultFalse);
    // With a null stream setUnitProgramData is refused.
    EXPECT_EQ(units->setUnitProgramData(kFactoryPresetsId, 0, nullptr), kResultFalse);
}

TEST_F(Controller, MidiControllersMapOntoTheirParametersOnEveryChannel)
{
    auto mapping = plugin.query<IMidiMapping>();
    ASSERT_TRUE(mapping);
    // Each row is a request with its expected result and the value the out-parameter must hold
    // afterwards.
    struct Case
    {
        int32 bus;
        int16 channel;
        CtrlNumber controller;
        tresult result;
        ParamID id;
    } cases[] = {
        {0, 5, 7, kResultOk, 1007},
        {0, 0, 0, kResultOk, 1000},
        {0, 15, 127, kResultOk, 1127},
        {0, 3, kAfterTouch, kResultOk, 1128},
        {0, 9, kPitchBend, kResultOk, 1129},
        {0, 0, 130, kResultFalse, 0},
        {0, 0, kCountCtrlNumber, kResultFalse, 0},
        {0, 0, -1, kResultFalse, 0},
        {1, 0, 7, kResultFalse, kNoParamId},
    };
    // The channel never changes the answer: on bus 0 controller c maps to 1000 + c, e.g. 7 to 1007
    // and 127 to 1127, aftertouch (128) to 1128 and pitch bend (129) to 1129.
    for (const auto& c : cases) {
        // 12345 is a marker showing that each call writes the out-parameter: 0 for refused
        // controllers on bus 0, kNoParamId for bus 1.
        ParamID id = 12345;
        EXPECT_EQ(mapping->getMidiControllerAssignment(c.bus, c.channel, c.controller, id),
                  c.result)
            << c.controller;
        EXPECT_EQ(id, c.id) << c.controller;
    }
}

TEST_F(Controller, RemainingControllerAnswers)
{
    auto controller2 = plugin.query<IEditController2>();
    ASSERT_TRUE(controller2);
    // The knob mode is accepted, but neither help nor an about box is offered.
    EXPECT_EQ(controller2->setKnobMode(kLinearMode), kResultOk);
    EXPECT_EQ(controller2->openHelp(true), kResultFalse);
    EXPECT_EQ(controller2->openAboutBox(false), kResultFalse);
}
