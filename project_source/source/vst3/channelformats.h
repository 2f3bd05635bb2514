// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/channelformat.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// The kernel's ChannelFormat code of a speaker arrangement; 0 for any
// arrangement the kernel has no code for.
ChannelFormat channelFormatOf(SpeakerArrangement arrangement);

// The ChannelFormat code for a side-chain of this many channels; 0 when
// there is none.
ChannelFormat channelFormatOfCount(int32 channelCount);

// The arrangement's long name ("Stereo", "Mono", "5.1"), "" when unknown.
std::string arrangementName(SpeakerArrangement arrangement);

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
