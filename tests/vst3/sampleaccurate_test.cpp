// SPDX-License-Identifier: GPL-3.0-or-later
// Sample-accurate automation: the per-parameter ramp queue on its own, and
// through the probe copy of the module whose kernel turns the mode on.
#include "support/hostedplugin.h"
#include "vstparamupdatequeue.h"

#include "hosting/param_value_queue.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Oriel::VSTParamUpdateQueue;

namespace {

using Points = std::vector<std::pair<int32, double>>;

// Runs one block through the queue as the kernel does (nextValue once per
// frame) and returns the values handed out, by frame.
std::map<int32, double> playBlock(VSTParamUpdateQueue& queue, const Points& points, int32 frames)
{
    vst3host::ParamValueQueue host(7);
    for (const auto& point : points)
    {
        int32 index = 0;
        host.addPoint(point.first, point.second, index);
    }
    queue.prepareBlock(&host, frames);
    std::map<int32, double> handedOut;
    for (int32 frame = 0; frame < frames; ++frame)
    {
        double value = 0.0;
        if (queue.nextValue(value))
            handedOut[frame] = value;
    }
    queue.releaseBlock();
    return handedOut;
}

TEST(ParamUpdateQueue, RampWithGranularityOne)
{
    uint32 granularity = 1;
    VSTParamUpdateQueue queue(0.0, 1.0, granularity);
    std::map<int32, double> values = playBlock(queue, {{0, 0.0}, {63, 1.0}}, 64);
    ASSERT_EQ(values.size(), 63u);  // frame 0 repeats the starting value 0
    for (int32 s = 1; s < 64; ++s)
        EXPECT_NEAR(values[s], s / 63.0, 1e-6) << s;
    EXPECT_EQ(values[63], 1.0);
}

TEST(ParamUpdateQueue, GranularityHandsOutEveryNthFrameAndSegmentEnds)
{
    uint32 granularity = 16;
    VSTParamUpdateQueue queue(0.0, 1.0, granularity);
    std::map<int32, double> values = playBlock(queue, {{0, 0.0}, {63, 1.0}}, 64);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[16], 16 / 63.0, 1e-6);
    EXPECT_NEAR(values[32], 32 / 63.0, 1e-6);
    EXPECT_NEAR(values[48], 48 / 63.0, 1e-6);
    EXPECT_EQ(values[63], 1.0);
}

TEST(ParamUpdateQueue, ConstantValuesReachTheParameter)
{
    uint32 granularity = 1;
    VSTParamUpdateQueue queue(0.0, 1.0, granularity);
    // One point at the block start: handed out once, where it starts.
    std::map<int32, double> values = playBlock(queue, {{0, 0.3}}, 64);
    EXPECT_EQ(values, (std::map<int32, double> {{0, 0.3}}));

    // A ramp up, then a flat block at another value: the flat value is
    // handed out at its start instead of the parameter keeping 1.0.
    playBlock(queue, {{0, 0.0}, {63, 1.0}}, 64);
    values = playBlock(queue, {{0, 0.5}, {63, 0.5}}, 64);
    EXPECT_EQ(values, (std::map<int32, double> {{0, 0.5}}));
}

TEST(ParamUpdateQueue, SegmentsCarriedOverStartAtTheBlockStart)
{
    uint32 granularity = 1;
    VSTParamUpdateQueue queue(0.0, 1.0, granularity);
    // The block ends holding 0.2 from frame 40 on.
    std::map<int32, double> first = playBlock(queue, {{0, 0.0}, {40, 0.2}}, 64);
    EXPECT_NEAR(first[40], 0.2, 1e-9);
    for (int32 s = 41; s < 64; ++s)
        EXPECT_EQ(first.count(s), 0u) << "no running on past the last point, frame " << s;

    // Next block: one point at 10. The ramp runs from 0.2 at frame 0 to 0.6
    // at frame 10 and then holds.
    std::map<int32, double> second = playBlock(queue, {{10, 0.6}}, 64);
    for (int32 s = 1; s <= 10; ++s)
        EXPECT_NEAR(second[s], 0.2 + 0.04 * s, 1e-6) << s;
    EXPECT_EQ(second.rbegin()->first, 10);
}

TEST(ParamUpdateQueue, HostileValuesStayInRange)
{
    uint32 granularity = 1;
    VSTParamUpdateQueue queue(0.0, 1.0, granularity);
    std::map<int32, double> values = playBlock(queue, {{0, -4.0}, {8, 9.0}, {8, 0.5}, {20, std::nan("")}}, 32);
    for (const auto& entry : values)
    {
        EXPECT_GE(entry.second, 0.0);
        EXPECT_LE(entry.second, 1.0);
    }
}

TEST(ParamUpdateQueue, AnswersItsHostQueuesId)
{
    uint32 granularity = 1;
    VSTParamUpdateQueue queue(2.0, 5.0, granularity);
    vst3host::ParamValueQueue host(42);
    queue.prepareBlock(&host, 16);
    EXPECT_EQ(queue.queueParameterId(), 42u);
    queue.releaseBlock();
    EXPECT_EQ(queue.getMinimum(), 2.0);
    EXPECT_EQ(queue.getMaximum(), 5.0);
}

constexpr ParamID kProbeList = 2;

// Through the probe module: channel 0 carries "ProbeA", channel 3 "ProbeB".
class SampleAccurateModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        vst3host::PluginInstance& plugin = loaded.instance();
        ASSERT_EQ(plugin.setMainArrangements(SpeakerArr::kStereo, SpeakerArr::k40Music), kResultTrue);
        plugin.activateMainBuses();
        ASSERT_TRUE(plugin.startProcessing(48000.0, 64));
    }

    void process() { ASSERT_EQ(loaded.instance().process(io.data()), kResultOk); }

    HostedPlugin loaded {BRISVAN_VST3_PROBE_BUNDLE};
    vst3host::HostProcessData io {{2}, {4}, 64, 48000.0};
};

TEST_F(SampleAccurateModule, KernelFollowsTheRampFrameByFrame)
{
    ASSERT_TRUE(io.beginBlock(64));
    io.inputChanges().addPoint(0, 0, 0.0);
    io.inputChanges().addPoint(0, 63, 1.0);
    io.inputChanges().addPoint(1, 0, 0.25);  // a constant on the other parameter
    process();
    for (int32 s = 0; s < 64; ++s)
    {
        EXPECT_NEAR(io.output(0, 0)[s], s / 63.0, 1e-6) << s;
        EXPECT_EQ(io.output(0, 3)[s], 0.25f) << s;
    }

    // A block without changes keeps the values; nothing reads the last
    // block's host queues any more.
    ASSERT_TRUE(io.beginBlock(64));
    process();
    for (int32 s = 0; s < 64; ++s)
    {
        EXPECT_EQ(io.output(0, 0)[s], 1.0f);
        EXPECT_EQ(io.output(0, 3)[s], 0.25f);
    }
}

TEST_F(SampleAccurateModule, ChangesInBlocksTheKernelDoesNotRenderAreKept)
{
    // A parameter flush: no frames, no buffers.
    ASSERT_TRUE(io.beginBlock(0));
    io.inputChanges().addPoint(0, 0, 0.7);
    ProcessData flush = io.data();
    flush.numInputs = flush.numOutputs = 0;
    flush.inputs = flush.outputs = nullptr;
    ASSERT_EQ(loaded.instance().process(flush), kResultOk);

    // A bypassed block with a ramp on the other parameter.
    ASSERT_TRUE(io.beginBlock(64));
    io.inputChanges().addPoint(0x20000, 0, 1.0);
    io.inputChanges().addPoint(1, 0, 0.0);
    io.inputChanges().addPoint(1, 40, 0.4);
    process();

    ASSERT_TRUE(io.beginBlock(64));
    io.inputChanges().addPoint(0x20000, 0, 0.0);
    process();
    EXPECT_EQ(io.output(0, 0)[0], 0.7f);
    EXPECT_EQ(io.output(0, 3)[0], 0.4f);
}

// A list parameter takes one value per block even with sample-accurate
// automation on, and lands on the entry the host shows.
TEST_F(SampleAccurateModule, ListParametersTakeTheEntryTheHostShows)
{
    vst3host::PluginInstance& plugin = loaded.instance();
    for (double normalized : {0.5, 0.7, 0.3, 0.34, 1.0, 0.0, 0.66, 0.67})
    {
        SCOPED_TRACE(normalized);
        ASSERT_TRUE(io.beginBlock(64));
        io.inputChanges().addPoint(kProbeList, 0, normalized);
        process();
        const std::vector<double> values = vst3test::stateValues(plugin);
        ASSERT_EQ(values.size(), 3u);
        EXPECT_EQ(values[2], plugin.normalizedToPlain(kProbeList, normalized));
    }
}

} // namespace
