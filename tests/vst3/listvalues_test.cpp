// SPDX-License-Identifier: GPL-3.0-or-later
// List parameters: whichever way a normalized value arrives (automation in
// process, the controller), the kernel plays the entry the host shows.
#include "support/hostedplugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32 kBlock = 256;
constexpr ParamID kOffOn = 39;

struct ListParameter
{
    ParamID id;
    size_t stateIndex;  // position of its value in the component state
};

// Every list parameter of the kernel, with its place in the state.
const ListParameter kLists[] = {{8, 5}, {39, 6}, {5, 7}, {29, 8}, {49, 16}, {131077, 17}};

// Values on, beside and between the host's entry boundaries.
const double kNormalizedValues[] = {0.0,  0.1, 0.2,  0.25, 0.3,  0.33, 0.34, 0.49, 0.5,
                                    0.51, 0.6, 0.66, 0.67, 0.75, 0.8, 0.83, 0.99, 1.0};

class ListValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        plugin().activateMainBuses();
        ASSERT_TRUE(plugin().startProcessing(kSampleRate, kBlock));
    }

    vst3host::PluginInstance& plugin() { return loaded.instance(); }

    // One block of a steady input with one automation point.
    void automate(ParamID id, double normalized)
    {
        ASSERT_TRUE(io.beginBlock(kBlock));
        for (int32 c = 0; c < 2; ++c)
            for (int32 i = 0; i < kBlock; ++i)
                io.input(0, c)[i] = c == 0 ? 0.5f : -0.25f;
        io.inputChanges().addPoint(id, 0, normalized);
        ASSERT_EQ(plugin().process(io.data()), kResultOk);
    }

    // The entry the host shows for a normalized value.
    std::string shown(ParamID id, double normalized)
    {
        return plugin().valueText(id, normalized);
    }

    HostedPlugin loaded;
    vst3host::HostProcessData io {{2, 2}, {2}, kBlock, kSampleRate};
};

} // namespace

TEST_F(ListValues, AutomationPlaysTheEntryTheHostShows)
{
    for (const ListParameter& list : kLists)
    {
        for (double normalized : kNormalizedValues)
        {
            SCOPED_TRACE(testing::Message() << "parameter " << list.id << " at " << normalized);
            automate(list.id, normalized);
            const double hostEntry = plugin().normalizedToPlain(list.id, normalized);
            const std::vector<double> values = vst3test::stateValues(plugin());
            ASSERT_GT(values.size(), list.stateIndex);
            EXPECT_EQ(values[list.stateIndex], hostEntry) << "shown: " << shown(list.id, normalized);
        }
    }
}

TEST_F(ListValues, ControllerAndAutomationAgree)
{
    for (const ListParameter& list : kLists)
    {
        for (double normalized : kNormalizedValues)
        {
            SCOPED_TRACE(testing::Message() << "parameter " << list.id << " at " << normalized);
            automate(list.id, normalized);
            const double fromAutomation = vst3test::stateValues(plugin())[list.stateIndex];
            plugin().setNormalized(list.id, 1.0 - normalized);  // somewhere else first
            plugin().setNormalized(list.id, normalized);
            EXPECT_EQ(vst3test::stateValues(plugin())[list.stateIndex], fromAutomation);
        }
    }
}

// What a user hears: "OffOn" automated to 0.75 shows "SWITCH ON", so the
// chorus plays.
TEST_F(ListValues, OffOnAutomatedAboveHalfPlaysTheChorus)
{
    ASSERT_EQ(shown(kOffOn, 0.75), "SWITCH ON");
    bool wet = false;
    for (int block = 0; block < 8; ++block)
    {
        automate(kOffOn, 0.75);
        for (int32 i = 0; i < kBlock; ++i)
            wet = wet || io.output(0, 0)[i] != 0.5f;
    }
    EXPECT_TRUE(wet);
}
