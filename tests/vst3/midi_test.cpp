// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI reaching the kernel: host note events frame by frame, and the
// MIDI-controller parameters turned into MIDI events. Runs on the probe copy
// of the module, whose kernel writes what it received into its output.
#include "support/hostedplugin.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Sixteen frames per block, fewer than the 64 that processing is set up for, so every frame of a
// block can be checked one by one.
constexpr int32 kFrames = 16;

// Packs a MIDI message the way the probe reports it: status times 65536, plus data 1 times 256,
// plus data 2. For example, encode(0x90, 64, 126) gives 0x900000 + 0x4000 + 0x7E = 0x90407E.
uint32 encode(uint32 status, uint32 data1, uint32 data2)
{
    return status * 65536u + data1 * 256u + data2;
}

// Each test gets its own probe instance, with a stereo input and a four-channel output. Output
// channel 1 holds the number of events seen at each frame, and channel 2 holds the code of the
// last of them.
class Midi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loaded.ready()) << loaded.error();
        // The four-channel output arrangement gives room for the count and last-event channels
        // that eventsAt and lastEventAt read.
        ASSERT_EQ(plugin().setMainArrangements(SpeakerArr::kStereo, SpeakerArr::k40Music), kResultTrue);
        plugin().activateMainBuses();
        ASSERT_TRUE(plugin().startProcessing(48000.0, 64));
        // Opens a 16-frame block, which each test fills with events or parameter points before
        // calling process.
        ASSERT_TRUE(io.beginBlock(kFrames));
    }

    vst3host::PluginInstance& plugin() { return loaded.instance(); }
    // Output samples are floats, so the cast turns a stored count or code back into an integer.
    uint32 eventsAt(int32 frame) { return static_cast<uint32>(io.output(0, 1)[frame]); }
    uint32 lastEventAt(int32 frame) { return static_cast<uint32>(io.output(0, 2)[frame]); }

    void process() { ASSERT_EQ(plugin().process(io.data()), kResultOk); }

    HostedPlugin loaded {BRISVAN_VST3_PROBE_BUNDLE};
    // One stereo input bus and one four-channel output bus, sized for 64 frames at 48 kHz to match
    // startProcessing.
    vst3host::HostProcessData io {{2}, {4}, 64, 48000.0};
};

TEST_F(Midi, NoteEventsArriveAtTheirFrames)
{
    // Two note-ons land on frame 5, so the probe is expected to report a count of 2 there.
    io.inputEvents().addNoteOn(5, 0, 60, 1.0f);
    io.inputEvents().addNoteOn(5, 3, 64, 0.999f);
    // A data event is never delivered but holds up nothing behind it.
    Event data {};
    data.type = Event::kDataEvent;
    data.sampleOffset = 7;
    io.inputEvents().addEvent(data);
    // Pressure 0.5 is expected as 63: 0.5 × 127 = 63.5, truncated like the velocities.
    io.inputEvents().addPolyPressure(9, 1, 62, 0.5f);
    io.inputEvents().addNoteOff(12, 2, 60, 0.0f);
    process();

    for (int32 frame = 0; frame < kFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        switch (frame)
        {
            // The expected status carries no channel bits, even though the second note was sent on
            // channel 3.
            case 5:
                EXPECT_EQ(eventsAt(frame), 2u);
                // Velocity 0.999 truncates to 126; the second event is the last.
                EXPECT_EQ(lastEventAt(frame), encode(0x90, 64, 126));
                break;
            case 9:
                EXPECT_EQ(eventsAt(frame), 1u);
                EXPECT_EQ(lastEventAt(frame), encode(0xA0, 62, 63));
                break;
            case 12:
                EXPECT_EQ(eventsAt(frame), 1u);
                EXPECT_EQ(lastEventAt(frame), encode(0x80, 60, 0));
                break;
            default:
                EXPECT_EQ(eventsAt(frame), 0u);
        }
    }
}

// The second block queues no events of its own, so any count seen there would have come from the
// first block.
TEST_F(Midi, EventsFromABlockDoNotLeakIntoTheNext)
{
    io.inputEvents().addNoteOn(3, 0, 60, 1.0f);
    process();
    ASSERT_EQ(eventsAt(3), 1u);
    ASSERT_TRUE(io.beginBlock(kFrames));
    process();
    for (int32 frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(eventsAt(frame), 0u) << frame;
}

TEST_F(Midi, ControllerParametersBecomeMidiEventsAtTheBlockStart)
{
    const struct
    {
        ParamID id;
        double value;
        uint32 expected;
    } cases[] = {
        {1007, 1.0, encode(0xB0, 7, 127)},
        {1001, 0.5, encode(0xB0, 1, 63)},
        {1127, 0.0, encode(0xB0, 127, 0)},
        {1128, 1.0, encode(0xD0, 128 & 0xFF, 127)},  // channel pressure carries 128 in data 1
        {1129, 0.5, encode(0xE0, 0, 64)},
        {1129, 1.0, encode(0xE0, 127, 127)},
        {1129, 0.0, encode(0xE0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Each case opens a fresh block, so only its own two points are queued.
        ASSERT_TRUE(io.beginBlock(kFrames));
        io.inputChanges().addPoint(c.id, 3, 0.2);
        io.inputChanges().addPoint(c.id, 9, c.value);  // the last point counts
        process();
        // Although the points sit at frames 3 and 9, exactly one event is expected, and only at
        // frame 0.
        EXPECT_EQ(eventsAt(0), 1u);
        EXPECT_EQ(lastEventAt(0), c.expected);
        for (int32 frame = 1; frame < kFrames; ++frame)
            EXPECT_EQ(eventsAt(frame), 0u);
    }
}

TEST_F(Midi, NoEventListAtAll)
{
    io.inputChanges().addPoint(1007, 0, 1.0);
    ProcessData data = io.data();
    // Only the event list is nulled, after data() has built the rest, so the parameter changes and
    // buffers stay in place.
    data.inputEvents = nullptr;
    ASSERT_EQ(plugin().process(data), kResultOk);
    EXPECT_EQ(eventsAt(0), 1u);
    EXPECT_EQ(lastEventAt(0), encode(0xB0, 7, 127));
    for (int32 frame = 1; frame < kFrames; ++frame)
        EXPECT_EQ(eventsAt(frame), 0u);
}

TEST_F(Midi, EveryControllerChangeOfABlockIsDelivered)
{
    io.inputChanges().addPoint(1001, 0, 1.0);
    io.inputChanges().addPoint(0x20000, 0, 0.0);  // bypass off
    io.inputChanges().addPoint(1002, 0, 1.0);
    int32 index = 0;
    // A queue with no points, which is expected to produce no event; the index it returns is not
    // used again.
    io.inputChanges().addParameterData(1003, index);  // no points
    io.inputChanges().addPoint(1004, 0, 1.0);
    io.inputEvents().addNoteOn(0, 0, 60, 1.0f);
    process();
    // Three controllers first, then the host's note at frame 0.
    EXPECT_EQ(eventsAt(0), 4u);
    EXPECT_EQ(lastEventAt(0), encode(0x90, 60, 127));
}

} // namespace
