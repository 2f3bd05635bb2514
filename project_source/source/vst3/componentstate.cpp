// SPDX-License-Identifier: GPL-3.0-or-later
#include "componentstate.h"

#include "base/source/fstreamer.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {

constexpr int64 kStateVersion = 0;

// The SDK's streamer over a host stream, made patient: a stream may move
// fewer bytes per call than asked (the interface allows it), so each field
// is read or written in as many calls as it takes. A call that moves nothing
// or claims more than was asked ends the field as failed.
class PatientStreamer : public IBStreamer
{
public:
    explicit PatientStreamer(IBStream* hostStream) : IBStreamer(hostStream, kLittleEndian) {}

    TSize readRaw(void* buffer, TSize size) override
    {
        return transfer(buffer, size, [this](char* at, int32 count, int32* moved) {
            return stream->read(at, count, moved);
        });
    }

    TSize writeRaw(const void* buffer, TSize size) override
    {
        return transfer(const_cast<void*>(buffer), size, [this](char* at, int32 count, int32* moved) {
            return stream->write(at, count, moved);
        });
    }

private:
    template <class Call>
    static TSize transfer(void* buffer, TSize size, Call call)
    {
        auto* at = static_cast<char*>(buffer);
        TSize done = 0;
        while (done < size) {
            const auto wanted = static_cast<int32>(size - done);
            int32 moved = 0;
            const tresult result = call(at + done, wanted, &moved);
            if (moved <= 0 || moved > wanted)
                break;
            done += moved;
            if (result != kResultOk)
                break;
        }
        return done;
    }
};

} // namespace

bool writeComponentState(IBStream* stream, const ComponentState& state)
{
    if (!stream)
        return false;
    PatientStreamer streamer(stream);
    if (!streamer.writeInt64(kStateVersion))
        return false;
    for (double value : state.values) {
        if (!streamer.writeDouble(value))
            return false;
    }
    return streamer.writeInt16(state.bypassed ? int16(1) : int16(0));
}

bool readComponentState(IBStream* stream, std::size_t valueCount, ComponentState& state)
{
    if (!stream)
        return false;
    PatientStreamer streamer(stream);
    int64 version = 0;
    if (!streamer.readInt64(version))
        return false;

    ComponentState decoded;
    decoded.values.resize(valueCount);
    for (double& value : decoded.values) {
        if (!streamer.readDouble(value))
            return false;
    }
    int16 bypass = 0;
    if (!streamer.readInt16(bypass))
        return false;
    decoded.bypassed = bypass != 0;

    state = std::move(decoded);
    return true;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
