// SPDX-License-Identifier: GPL-3.0-or-later
#include "componentstate.h"

#include "base/source/fstreamer.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

namespace {
constexpr int64 kStateVersion = 0;
}

bool writeComponentState(IBStream* stream, const ComponentState& state)
{
    if (!stream)
        return false;
    IBStreamer streamer(stream, kLittleEndian);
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
    IBStreamer streamer(stream, kLittleEndian);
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
