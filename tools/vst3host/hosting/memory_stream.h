// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <vector>

namespace vst3host {

// COM-style objects: released through release(), never deleted through an
// interface pointer, so the interfaces' non-virtual destructors are safe.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// A growable in-memory IBStream. Seeking past the end is allowed; reading
// there gives 0 bytes, and writing there fills the gap with zero bytes.
// Negative positions are refused and leave the cursor where it was.
class MemoryStream : public Steinberg::IBStream, public Steinberg::ISizeableStream
{
public:
    MemoryStream ();
    explicit MemoryStream (std::vector<char> bytes);
    virtual ~MemoryStream () = default;

    MemoryStream (const MemoryStream&) = delete;
    MemoryStream& operator= (const MemoryStream&) = delete;

    const std::vector<char>& bytes () const { return bytes_; }
    Steinberg::int64 position () const { return cursor_; }
    void rewind () { cursor_ = 0; }
    void clear ();

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead = nullptr) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten = nullptr) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
                                        Steinberg::int64* result = nullptr) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    // Cuts or zero-extends the stream; the cursor stays where it is.
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queryIid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef () override;
    Steinberg::uint32 PLUGIN_API release () override;

private:
    std::vector<char> bytes_;
    Steinberg::int64 cursor_ = 0;
    Steinberg::int32 refCount_ = 1;
};
#pragma GCC diagnostic pop

} // namespace vst3host
