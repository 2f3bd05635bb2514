// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/memory_stream.h"

#include <cstring>
#include <limits>

namespace vst3host {

using namespace Steinberg;

namespace {
// Streams beyond this size are refused: a state is never this large, and a
// hostile seek followed by a write must not take the whole machine's memory.
constexpr int64 kMaxStreamSize = int64 (1) << 31;
} // namespace

MemoryStream::MemoryStream () = default;

// The cursor starts at 0, so the first read returns the first of the given bytes.
MemoryStream::MemoryStream (std::vector<char> bytes) : bytes_ (std::move (bytes)) {}

void MemoryStream::clear ()
{
    bytes_.clear ();
    // Unlike setStreamSize, clearing also moves the cursor back to the start.
    cursor_ = 0;
}

tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // Zeroed first, so every error return also reports 0 bytes read.
    if (numBytesRead)
        *numBytesRead = 0;
    // A zero-byte request with a null buffer is allowed.
    if (numBytes < 0 || (numBytes > 0 && !buffer))
        return kInvalidArgument;
    int64 size = static_cast<int64> (bytes_.size ());
    // After a seek past the end the cursor can lie beyond the data; then nothing is available.
    // With 10 bytes and the cursor at 8, a request for 5 gives count 2 and leaves the cursor at
    // 10.
    int64 available = cursor_ < size ? size - cursor_ : 0;
    int32 count = available < numBytes ? static_cast<int32> (available) : numBytes;
    if (count > 0)
    {
        std::memcpy (buffer, bytes_.data () + cursor_, static_cast<size_t> (count));
        cursor_ += count;
    }
    if (numBytesRead)
        *numBytesRead = count;
    // A short read still returns kResultOk; the caller learns the amount from numBytesRead.
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten)
        *numBytesWritten = 0;
    if (numBytes < 0 || (numBytes > 0 && !buffer))
        return kInvalidArgument;
    // A zero-length write does not grow the stream, even when the cursor lies past the end.
    if (numBytes == 0)
        return kResultOk;
    // The cursor never exceeds kMaxStreamSize (seek keeps it there) and numBytes fits in int32, so
    // the sum cannot overflow int64.
    int64 end = cursor_ + numBytes;
    // Refused before anything changes: with the cursor 4 bytes below the limit, an 8-byte write is
    // refused and the stream stays as it was.
    if (end > kMaxStreamSize)
        return kOutOfMemory;
    try
    {
        // Growing zero-fills the gap between the old end and the cursor: with 4 bytes and the
        // cursor at 10, a 2-byte write makes 12 bytes, bytes 4 to 9 zero.
        if (end > static_cast<int64> (bytes_.size ()))
            bytes_.resize (static_cast<size_t> (end), 0);
    }
    catch (...)
    {
        return kOutOfMemory;
    }
    // Within the current size the write overwrites bytes in place.
    std::memcpy (bytes_.data () + cursor_, buffer, static_cast<size_t> (numBytes));
    cursor_ = end;
    if (numBytesWritten)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    int64 base = 0;
    switch (mode)
    {
        case kIBSeekSet: base = 0; break;
        case kIBSeekCur: base = cursor_; break;
        case kIBSeekEnd: base = static_cast<int64> (bytes_.size ()); break;
        default: return kInvalidArgument;
    }
    // Only a positive offset can overflow, since base is never negative; the check runs before the
    // addition.
    bool overflows = pos > 0 ? base > std::numeric_limits<int64>::max () - pos : false;
    // The target must lie in 0..kMaxStreamSize, past the current end being allowed; a refusal
    // leaves the cursor unchanged and reports it in result.
    if (overflows || base + pos < 0 || base + pos > kMaxStreamSize)
    {
        if (result)
            *result = cursor_;
        return kInvalidArgument;
    }
    cursor_ = base + pos;
    if (result)
        *result = cursor_;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    if (!pos)
        return kInvalidArgument;
    *pos = cursor_;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize (int64& size)
{
    size = static_cast<int64> (bytes_.size ());
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize (int64 size)
{
    if (size < 0 || size > kMaxStreamSize)
        return kInvalidArgument;
    try
    {
        // The cursor is not touched and may end up past the new size, where reads return 0 bytes.
        bytes_.resize (static_cast<size_t> (size), 0);
    }
    catch (...)
    {
        return kOutOfMemory;
    }
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::queryInterface (const TUID queryIid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // The class has two interface bases; each cast yields the pointer to that base, which is what
    // the caller must get for the id it asked.
    if (FUnknownPrivate::iidEqual (queryIid, FUnknown::iid) || FUnknownPrivate::iidEqual (queryIid, IBStream::iid))
        *obj = static_cast<IBStream*> (this);
    else if (FUnknownPrivate::iidEqual (queryIid, ISizeableStream::iid))
        *obj = static_cast<ISizeableStream*> (this);
    else
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // The reference is added only when an interface is handed out.
    addRef ();
    return kResultOk;
}

uint32 PLUGIN_API MemoryStream::addRef ()
{
    // atomicAdd returns the count after the change, which is what addRef reports.
    return static_cast<uint32> (FUnknownPrivate::atomicAdd (refCount_, 1));
}

uint32 PLUGIN_API MemoryStream::release ()
{
    // The count starts at 1 for the creator; the last release deletes the object, so a stream must
    // be created with new.
    int32 count = FUnknownPrivate::atomicAdd (refCount_, -1);
    if (count == 0)
    {
        delete this;
        return 0;
    }
    return static_cast<uint32> (count);
}

} // namespace vst3host
