// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The LV2 plug-ins' URIs and port layout, shared by the plug-in and its UI.
//
// Ports, the same in all three plug-ins:
//   0 .. 17   one input control port per kernel parameter, port i for the
//             parameter at registry index i, in the units the parameter
//             holds (Hz, %, ms, list index)
//   18        "enabled", the host's bypass: 1 processes, 0 bypasses
//   19 ..     the audio ports: the inputs, then the outputs
//             stereo:       19 in_l, 20 in_r, 21 out_l, 22 out_r
//             mono-stereo:  19 in,            20 out_l, 21 out_r
//             mono:         19 in,            20 out
// The kernel reports nothing back, so there are no control output ports.
namespace BrisvanLv2 {

constexpr const char* kStereoUri = "http://orbrook.audio/plugins/brisvan/stereo";
constexpr const char* kMonoStereoUri = "http://orbrook.audio/plugins/brisvan/mono-stereo";
constexpr const char* kMonoUri = "http://orbrook.audio/plugins/brisvan/mono";
constexpr const char* kUiUri = "http://orbrook.audio/plugins/brisvan/ui";

constexpr uint32_t kParameterPortCount = 18;
constexpr uint32_t kEnabledPort = kParameterPortCount;
constexpr uint32_t kFirstAudioPort = kEnabledPort + 1;

// The audio ports of one layout.
struct AudioLayout {
    const char* uri;
    uint32_t inputCount;
    uint32_t outputCount;
};

constexpr AudioLayout kLayouts[] = {
    {kStereoUri, 2, 2},
    {kMonoStereoUri, 1, 2},
    {kMonoUri, 1, 1},
};

constexpr uint32_t portCount(const AudioLayout& layout) {
    return kFirstAudioPort + layout.inputCount + layout.outputCount;
}

} // namespace BrisvanLv2
