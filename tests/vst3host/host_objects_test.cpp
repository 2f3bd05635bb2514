// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/event_list.h"
#include "hosting/memory_stream.h"
#include "hosting/parameter_changes.h"
#include "hosting/process_data.h"
#include "hosting/string_conversion.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::EventList;
using vst3host::HostProcessData;
using vst3host::MemoryStream;
using vst3host::ParameterChanges;
using vst3host::ParamValueQueue;

namespace {

// Reads every point of a queue as (offset, value) pairs. Both outputs start at -1, so a getPoint
// that fails to fill them shows up in the pairs.
std::vector<std::pair<int32, double>> pointsOf (IParamValueQueue& queue)
{
    std::vector<std::pair<int32, double>> points;
    for (int32 i = 0; i < queue.getPointCount (); ++i)
    {
        int32 offset = -1;
        ParamValue value = -1;
        EXPECT_EQ (queue.getPoint (i, offset, value), kResultOk);
        points.emplace_back (offset, value);
    }
    return points;
}

} // namespace

// addPoint keeps the points sorted by offset and reports the index of the point added. 32 goes in
// at 0, then 0 goes in before it at 0, and 63 goes in at 2. A second 32 replaces the value at
// index 1 instead of adding a point. The 1.5 point then makes four points in all.
TEST (ParamValueQueue, KeepsPointsInOffsetOrderAndReplacesSameOffset)
{
    ParamValueQueue queue (7);
    int32 index = -1;
    ASSERT_EQ (queue.addPoint (32, 0.5, index), kResultOk);
    EXPECT_EQ (index, 0);
    ASSERT_EQ (queue.addPoint (0, 0.1, index), kResultOk);
    EXPECT_EQ (index, 0);
    ASSERT_EQ (queue.addPoint (63, 0.9, index), kResultOk);
    EXPECT_EQ (index, 2);
    ASSERT_EQ (queue.addPoint (32, 0.7, index), kResultOk);
    EXPECT_EQ (index, 1);
    // Values outside [0, 1] go to the plug-in as they are: its clamping is under test.
    ASSERT_EQ (queue.addPoint (40, 1.5, index), kResultOk);

    EXPECT_EQ (queue.getParameterId (), 7u);
    using Points = std::vector<std::pair<int32, double>>;
    EXPECT_EQ (pointsOf (queue), (Points {{0, 0.1}, {32, 0.7}, {40, 1.5}, {63, 0.9}}));
}

// A refused point is not stored. On an empty queue, reading index 0 and index -1 both fail.
TEST (ParamValueQueue, RefusesNegativeOffsetsAndOutOfRangeReads)
{
    ParamValueQueue queue (1);
    int32 index = 0;
    EXPECT_EQ (queue.addPoint (-1, 0.5, index), kInvalidArgument);
    EXPECT_EQ (queue.getPointCount (), 0);
    int32 offset = 0;
    ParamValue value = 0;
    EXPECT_NE (queue.getPoint (0, offset, value), kResultOk);
    EXPECT_NE (queue.getPoint (-1, offset, value), kResultOk);
}

// addPoint takes (id, offset, value). Ids 10 and 20 get one queue each, in the order first added,
// and the second point for id 10 joins its existing queue.
TEST (ParameterChanges, OneQueuePerIdInFirstAddedOrder)
{
    ParameterChanges changes (1); // fewer reserved queues than used: growth must work
    EXPECT_TRUE (changes.addPoint (10, 5, 0.25));
    EXPECT_TRUE (changes.addPoint (20, 0, 0.5));
    EXPECT_TRUE (changes.addPoint (10, 1, 0.75));

    ASSERT_EQ (changes.getParameterCount (), 2);
    EXPECT_EQ (changes.getParameterData (0)->getParameterId (), 10u);
    EXPECT_EQ (changes.getParameterData (1)->getParameterId (), 20u);
    EXPECT_EQ (changes.getParameterData (0)->getPointCount (), 2);
    // Indexes outside 0 to count - 1 give null instead of a queue.
    EXPECT_EQ (changes.getParameterData (2), nullptr);
    EXPECT_EQ (changes.getParameterData (-1), nullptr);

    int32 index = -1;
    // Adding an id that already has a queue returns that same queue and its index; no second queue
    // is made.
    EXPECT_EQ (changes.addParameterData (20, index), changes.getParameterData (1));
    EXPECT_EQ (index, 1);
}

// clear drops every queue and id lookup. The next id added starts at index 0 with no points, even
// when its queue object is reused from the block before.
TEST (ParameterChanges, ClearStartsAnEmptyBlockWithFreshQueues)
{
    ParameterChanges changes;
    changes.addPoint (10, 0, 0.25);
    changes.addPoint (11, 0, 0.5);
    changes.clear ();
    EXPECT_EQ (changes.getParameterCount (), 0);
    EXPECT_EQ (changes.find (10), nullptr);

    int32 index = -1;
    IParamValueQueue* queue = changes.addParameterData (11, index);
    ASSERT_NE (queue, nullptr);
    EXPECT_EQ (index, 0);
    EXPECT_EQ (queue->getParameterId (), 11u);
    EXPECT_EQ (queue->getPointCount (), 0) << "a reused queue must not keep the old block's points";
}

// Events are sorted by sample offset, and events at the same offset keep the order they were added
// in. So 61 comes before 62 at offset 5, between 63 at 0 and 60 at 9.
TEST (EventList, OrdersByOffsetAndKeepsInsertionOrderWithinAnOffset)
{
    EventList events (1);
    EXPECT_TRUE (events.addNoteOn (9, 0, 60, 1.0f));
    EXPECT_TRUE (events.addNoteOn (5, 0, 61, 0.5f));
    EXPECT_TRUE (events.addNoteOff (5, 0, 62, 0.0f));
    EXPECT_TRUE (events.addPolyPressure (0, 1, 63, 0.25f));

    ASSERT_EQ (events.getEventCount (), 4);
    Event e {};
    const int16 expectedPitch[] = {63, 61, 62, 60};
    const int32 expectedOffset[] = {0, 5, 5, 9};
    for (int32 i = 0; i < 4; ++i)
    {
        ASSERT_EQ (events.getEvent (i, e), kResultOk);
        EXPECT_EQ (e.sampleOffset, expectedOffset[i]);
        // pitch sits at the same place in note-on, note-off and poly-pressure
        EXPECT_EQ (e.type == Event::kPolyPressureEvent ? e.polyPressure.pitch : e.noteOn.pitch, expectedPitch[i]);
    }
    ASSERT_EQ (events.getEvent (2, e), kResultOk);
    EXPECT_EQ (e.type, Event::kNoteOffEvent);

    // Reads outside 0 to 3 fail, and an event with a negative offset is refused.
    EXPECT_NE (events.getEvent (4, e), kResultOk);
    EXPECT_NE (events.getEvent (-1, e), kResultOk);
    Event negative {};
    negative.sampleOffset = -3;
    EXPECT_EQ (events.addEvent (negative), kInvalidArgument);
    events.clear ();
    EXPECT_EQ (events.getEventCount (), 0);
}

// A write leaves the cursor at the end, so rewind is needed before reading back.
TEST (MemoryStream, ReadsWhatWasWrittenAndStopsAtTheEnd)
{
    MemoryStream stream;
    char data[] = "abcdef";
    int32 count = -1;
    ASSERT_EQ (stream.write (data, 6, &count), kResultOk);
    EXPECT_EQ (count, 6);
    stream.rewind ();

    char buffer[8] = {};
    ASSERT_EQ (stream.read (buffer, 4, &count), kResultOk);
    EXPECT_EQ (count, 4);
    EXPECT_EQ (std::string (buffer, 4), "abcd");
    // A read across the end returns kResultOk with a short count. A read at the end returns
    // kResultOk with a count of 0, not an error.
    ASSERT_EQ (stream.read (buffer, 8, &count), kResultOk);
    EXPECT_EQ (count, 2) << "a read across the end gives what is left";
    ASSERT_EQ (stream.read (buffer, 8, &count), kResultOk);
    EXPECT_EQ (count, 0);

    EXPECT_EQ (stream.read (nullptr, 4, &count), kInvalidArgument);
    EXPECT_EQ (stream.read (buffer, -1, &count), kInvalidArgument);
    EXPECT_EQ (stream.write (data, -1, &count), kInvalidArgument);
    // A refused write still sets the count to 0.
    EXPECT_EQ (count, 0);
}

TEST (MemoryStream, SeekEdges)
{
    MemoryStream stream (std::vector<char> {'0', '1', '2', '3'});
    int64 position = -1;
    struct Case
    {
        int64 pos;
        int32 mode;
        tresult result;
        int64 expected;
    };
    // The cases run in order on a 4-byte stream, each starting from the cursor left by the one
    // before. Set 2 gives 2. Current + 1 gives 3. End - 4 gives 0. Set -1 and current - 1 from 0
    // would be negative, so they are refused and the cursor stays at 0. End + 10 gives 14.
    // INT64_MAX from 14 would overflow, so it is refused.
    const Case cases[] = {
        {2, IBStream::kIBSeekSet, kResultOk, 2},
        {1, IBStream::kIBSeekCur, kResultOk, 3},
        {-4, IBStream::kIBSeekEnd, kResultOk, 0},
        {-1, IBStream::kIBSeekSet, kInvalidArgument, 0},   // refused, cursor stays
        {-1, IBStream::kIBSeekCur, kInvalidArgument, 0},
        {10, IBStream::kIBSeekEnd, kResultOk, 14},         // past the end is allowed
        {INT64_MAX, IBStream::kIBSeekCur, kInvalidArgument, 14},
        {0, 7, kInvalidArgument, 14},                      // unknown mode
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ (stream.seek (c.pos, c.mode, &position), c.result) << c.pos << " mode " << c.mode;
        EXPECT_EQ (position, c.expected) << c.pos << " mode " << c.mode;
    }

    char buffer[4] = {};
    int32 count = -1;
    // The cursor is at 14, beyond the 4 bytes stored, so the read returns nothing.
    EXPECT_EQ (stream.read (buffer, 4, &count), kResultOk);
    EXPECT_EQ (count, 0) << "reading past the end gives nothing";

    char x = 'x';
    // Writing at 14 grows the stream to 15 bytes, with bytes 4 to 13 filled with zero.
    ASSERT_EQ (stream.write (&x, 1, &count), kResultOk);
    ASSERT_EQ (stream.bytes ().size (), 15u);
    EXPECT_EQ (stream.bytes ()[4], 0) << "the gap is filled with zero bytes";
    EXPECT_EQ (stream.bytes ()[14], 'x');

    int64 size = 0;
    EXPECT_EQ (stream.getStreamSize (size), kResultOk);
    EXPECT_EQ (size, 15);
    // setStreamSize truncates the stream, and a negative size is refused.
    EXPECT_EQ (stream.setStreamSize (2), kResultOk);
    EXPECT_EQ (stream.bytes ().size (), 2u);
    EXPECT_EQ (stream.setStreamSize (-1), kInvalidArgument);
    EXPECT_EQ (stream.tell (nullptr), kInvalidArgument);
}

TEST (MemoryStream, AnswersBothStreamInterfaces)
{
    MemoryStream stream;
    void* object = nullptr;
    ASSERT_EQ (stream.queryInterface (ISizeableStream::iid, &object), kResultOk);
    // Each successful queryInterface adds a reference, which release gives back. A failed query
    // returns kNoInterface and sets the out pointer to null.
    static_cast<ISizeableStream*> (object)->release ();
    ASSERT_EQ (stream.queryInterface (IBStream::iid, &object), kResultOk);
    static_cast<IBStream*> (object)->release ();
    EXPECT_EQ (stream.queryInterface (IParameterChanges::iid, &object), kNoInterface);
    EXPECT_EQ (object, nullptr);
}

TEST (HostProcessData, BuildsBuffersForEveryBusLayout)
{
    // mono main input, empty side-chain, stereo main output, 6-channel aux output
    HostProcessData process ({1, 0}, {2, 6}, 64, 44100.0);
    // Gives one AudioBusBuffers per bus on each side, including a bus with no channels.
    ProcessData& data = process.data ();
    ASSERT_EQ (data.numInputs, 2);
    ASSERT_EQ (data.numOutputs, 2);
    EXPECT_EQ (data.inputs[0].numChannels, 1);
    EXPECT_EQ (data.inputs[1].numChannels, 0);
    EXPECT_EQ (data.outputs[1].numChannels, 6);
    EXPECT_EQ (data.symbolicSampleSize, kSample32);
    EXPECT_EQ (data.processContext->sampleRate, 44100.0);
    EXPECT_EQ (data.inputParameterChanges, &process.inputChanges ());
    EXPECT_EQ (data.inputEvents, &process.inputEvents ());

    EXPECT_EQ (data.inputs[0].channelBuffers32[0], process.input (0, 0));
    // Channel lookups return null for a bus with no channels, for a channel past the bus's count
    // (6 is one past), and for a bus past the bus count.
    EXPECT_EQ (process.input (1, 0), nullptr);
    EXPECT_EQ (process.output (1, 6), nullptr);
    EXPECT_EQ (process.output (2, 0), nullptr);

    // Every channel is its own memory of maxBlockSize samples.
    for (int32 c = 0; c < 6; ++c)
        std::fill (process.output (1, c), process.output (1, c) + 64, static_cast<float> (c));
    for (int32 c = 0; c < 6; ++c)
        EXPECT_EQ (process.output (1, c)[63], static_cast<float> (c));

    // The arguments are (input side, bus, present). Marking output bus 1 absent nulls its buffer
    // array. Marking it present again points it back at the same channel memory.
    process.setBuffersPresent (false, 1, false);
    EXPECT_EQ (data.outputs[1].channelBuffers32, nullptr);
    process.setBuffersPresent (false, 1, true);
    EXPECT_EQ (data.outputs[1].channelBuffers32[2], process.output (1, 2));
}

TEST (HostProcessData, BlockSetUpSilenceFlagsAndTransport)
{
    HostProcessData process ({2}, {2}, 16, 48000.0);
    // A block longer than the 16-sample maximum, or a negative one, is refused.
    EXPECT_FALSE (process.beginBlock (17));
    EXPECT_FALSE (process.beginBlock (-1));
    process.inputChanges ().addPoint (1, 0, 0.5);
    process.inputEvents ().addNoteOn (0, 0, 60, 1.0f);
    process.data ().outputs[0].silenceFlags = 3;

    // Starting a block sets numSamples, empties the parameter changes and events left from before,
    // and resets the output silence flags.
    ASSERT_TRUE (process.beginBlock (8));
    EXPECT_EQ (process.data ().numSamples, 8);
    EXPECT_EQ (process.inputChanges ().getParameterCount (), 0);
    EXPECT_EQ (process.inputEvents ().getEventCount (), 0);
    EXPECT_EQ (process.data ().outputs[0].silenceFlags, 0u);

    process.clearInputs ();
    process.input (0, 1)[7] = 0.5f;
    process.input (0, 0)[8] = 0.5f; // beyond this block: does not count
    // Silence flags have one bit per channel and look only at the block's first numSamples
    // samples. Channel 1 has a sample at index 7, inside the 8-sample block. Channel 0's sample is
    // at index 8, outside it. So only bit 0 is set, giving 1.
    process.updateInputSilenceFlags ();
    EXPECT_EQ (process.data ().inputs[0].silenceFlags, 1u);

    // In a 0-sample block no sample is looked at, so both channels count as silent and the flags
    // are 3.
    ASSERT_TRUE (process.beginBlock (0)); // a parameter flush is a valid block
    process.updateInputSilenceFlags ();
    EXPECT_EQ (process.data ().inputs[0].silenceFlags, 3u);

    ASSERT_TRUE (process.beginBlock (16));
    // Each advance moves the transport by one 16-sample block: 2 × 16 = 32 samples. The expected
    // music time is the elapsed seconds times 2 quarter notes per second.
    process.advanceTime ();
    process.advanceTime ();
    EXPECT_EQ (process.context ().projectTimeSamples, 32);
    EXPECT_DOUBLE_EQ (process.context ().projectTimeMusic, 32.0 / 48000.0 * 2.0);
}

TEST (StringConversion, RoundTripsNonAsciiAndCutsAt127Units)
{
    const std::string text = "Gain \xC3\xA9 \xE2\x88\x9E \xF0\x9F\x8E\xB8"; // é ∞ and a guitar outside the BMP
    std::u16string wide = vst3host::toUtf16 (text);
    // UTF-16 units: "Gain " is 5, é is 1, the space is 1, ∞ is 1, the space is 1, and the
    // character outside the BMP is a surrogate pair of 2, giving 11.
    EXPECT_EQ (wide.size (), 11u);
    std::vector<TChar> terminated (wide.begin (), wide.end ());
    terminated.push_back (0);
    EXPECT_EQ (vst3host::toUtf8 (terminated.data ()), text);

    String128 out;
    // A 300-character text is cut to 127 units so the terminator fits in the last of the 128
    // slots.
    vst3host::copyToString128 (std::string (300, 'a'), out);
    EXPECT_EQ (out[126], u'a');
    EXPECT_EQ (out[127], 0);

    // A null pointer gives an empty string. An invalid UTF-8 byte and a lone high surrogate each
    // become the replacement character U+FFFD, and the text after it is kept.
    EXPECT_EQ (vst3host::toUtf8 (nullptr), "");
    EXPECT_EQ (vst3host::toUtf16 ("\xFF"), std::u16string (1, u'\xFFFD'));
    const TChar lone[] = {0xD800, u'a', 0};
    EXPECT_EQ (vst3host::toUtf8 (lone), "\xEF\xBF\xBD" "a");
}
