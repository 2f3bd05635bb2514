// SPDX-License-Identifier: GPL-3.0-or-later
// The component state format on its own, over well-behaved and odd streams.
#include "componentstate.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst::Oriel;

namespace {

// A stream that accepts a fixed number of bytes and then refuses.
class FullStream : public MemoryStream
{
public:
    // Counts down the bytes still accepted across all calls, so the stream never holds more than
    // the capacity given here.
    explicit FullStream(int32 capacity) : remaining(capacity) {}
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        // A request larger than what remains is cut short and the writer sees a partial count,
        // e.g. capacity 7 and an 8-byte write moves 7 bytes.
        const int32 n = numBytes < remaining ? numBytes : remaining;
        remaining -= n;
        // The count is zeroed first, so a caller that gets kResultFalse never reads a stale value;
        // on success the base write sets it.
        if (numBytesWritten)
            *numBytesWritten = 0;
        // Once the capacity is spent every further write is refused, so a writer that retries
        // short writes must eventually give up and report failure.
        if (n == 0)
            return kResultFalse;
        return MemoryStream::write(buffer, n, numBytesWritten);
    }

private:
    int32 remaining;
};

// A stream that moves at most one byte per call, as the interface allows.
class TrickleStream : public MemoryStream
{
public:
    using MemoryStream::MemoryStream;
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // One byte per call forces readComponentState and writeComponentState to loop until the
        // full count has moved; a zero request stays zero.
        return MemoryStream::read(buffer, numBytes > 0 ? 1 : 0, numBytesRead);
    }
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        return MemoryStream::write(buffer, numBytes > 0 ? 1 : 0, numBytesWritten);
    }
};

// A stream that claims to have read more than it was asked for.
class BoastingStream : public MemoryStream
{
public:
    // Copies nothing yet reports one byte more than requested; the reader has to treat a count
    // above the request as failure rather than trust it.
    tresult PLUGIN_API read(void*, int32 numBytes, int32* numBytesRead) override
    {
        if (numBytesRead)
            *numBytesRead = numBytes + 1;
        return kResultOk;
    }
};

// Copies the whole buffer from its start, whatever the current seek position is.
std::vector<unsigned char> bytesOf(MemoryStream& stream)
{
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return std::vector<unsigned char>(data, data + stream.getSize());
}

// Eighteen values from -1.0 in steps of 0.5 up to 7.5, so index 4 holds 1.0; index 3 becomes
// negative zero to check that the sign bit survives, and bypass is on.
ComponentState sampleState()
{
    ComponentState state;
    for (int i = 0; i < 18; ++i)
        state.values.push_back(i * 0.5 - 1.0);
    state.values[3] = -0.0;
    state.bypassed = true;
    return state;
}

} // namespace

TEST(ComponentState, WritesTheLittleEndianLayout)
{
    MemoryStream stream;
    ASSERT_TRUE(writeComponentState(&stream, sampleState()));
    const auto bytes = bytesOf(stream);
    // 154 bytes is an 8-byte lead of zeros, 18 doubles of 8 bytes (144) and two bypass bytes at
    // 152 and 153.
    ASSERT_EQ(bytes.size(), 154u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    // 1.0 as a little-endian double: 00 .. 00 F0 3F.
    const std::size_t third = 8 + 4 * 8;
    // Offset 40 = 8 + 4 * 8 is where value index 4 begins, so its top two bytes are at 46 and 47.
    EXPECT_EQ(bytes[third + 6], 0xF0);
    EXPECT_EQ(bytes[third + 7], 0x3F);
    EXPECT_EQ(bytes[8 + 3 * 8 + 7], 0x80); // negative zero keeps its sign
    // Bypass on is written as 1 in the low byte and 0 in the high byte.
    EXPECT_EQ(bytes[152], 1);
    EXPECT_EQ(bytes[153], 0);
}

TEST(ComponentState, RoundTripsAndReadsAnyNonZeroBypassAsOn)
{
    MemoryStream stream;
    ASSERT_TRUE(writeComponentState(&stream, sampleState()));
    auto bytes = bytesOf(stream);
    // 5 instead of the written 1 checks that the reader tests for non-zero rather than for exactly
    // 1.
    bytes[152] = 5;
    bytes.push_back(0xAB); // trailing bytes are left unread

    MemoryStream reader(bytes.data(), static_cast<TSize>(bytes.size()));
    ComponentState read;
    ASSERT_TRUE(readComponentState(&reader, 18, read));
    ASSERT_EQ(read.values.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i) {
        // memcmp compares bit patterns, so index 3 only passes if -0.0 comes back as -0.0; ==
        // would accept +0.0 too.
        EXPECT_EQ(std::memcmp(&read.values[i], &sampleState().values[i], sizeof(double)), 0) << i;
    }
    EXPECT_TRUE(read.bypassed);
}

TEST(ComponentState, ShortOrMissingStreamLeavesTheTargetUntouched)
{
    MemoryStream full;
    ASSERT_TRUE(writeComponentState(&full, sampleState()));
    const auto bytes = bytesOf(full);

    ComponentState target;
    target.values = {42.0};
    target.bypassed = false;
    EXPECT_FALSE(readComponentState(nullptr, 18, target));
    // Every prefix from empty up to 153 bytes must fail, and the target keeps {42.0} with bypass
    // off each time, so the reader may only assign after all 154 bytes have arrived.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + length);
        MemoryStream reader(cut.data(), static_cast<TSize>(cut.size()));
        EXPECT_FALSE(readComponentState(&reader, 18, target)) << length;
        ASSERT_EQ(target.values.size(), 1u);
        EXPECT_EQ(target.values[0], 42.0);
        EXPECT_FALSE(target.bypassed);
    }
}

TEST(ComponentState, FailedWritesAreReported)
{
    EXPECT_FALSE(writeComponentState(nullptr, sampleState()));
    // 0 refuses at once, 7 and 8 stop inside or right after the lead, 100 stops among the values,
    // 152 and 153 among the bypass bytes; only 154 suffices.
    for (int32 capacity : {0, 7, 8, 100, 152, 153}) {
        FullStream stream(capacity);
        EXPECT_FALSE(writeComponentState(&stream, sampleState())) << capacity;
    }
    FullStream roomy(154);
    EXPECT_TRUE(writeComponentState(&roomy, sampleState()));
}

TEST(ComponentState, StreamsThatMoveFewBytesPerCallStillWork)
{
    TrickleStream out;
    ASSERT_TRUE(writeComponentState(&out, sampleState()));
    ASSERT_EQ(out.getSize(), 154);
    // MemoryStream keeps one position for reading and writing, so it must go back to the start
    // before the state can be read.
    out.seek(0, IBStream::kIBSeekSet, nullptr);
    ComponentState read;
    ASSERT_TRUE(readComponentState(&out, 18, read));
    EXPECT_EQ(read.values[4], sampleState().values[4]);
    EXPECT_TRUE(read.bypassed);

    BoastingStream boasting;
    // A default BoastingStream holds no data; the read must fail on the inflated count alone.
    EXPECT_FALSE(readComponentState(&boasting, 18, read));
}
