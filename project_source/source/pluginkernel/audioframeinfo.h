// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "pluginkernel/channelformat.h"
#include "pluginkernel/hosttimeinfo.h"
#include "pluginkernel/imidieventqueue.h"

// One frame, built by the frame driver; the frame pointers lead to the
// driver's 128-channel frame arrays.
struct AudioFrameInfo {
    float* inputFrame = nullptr;
    float* outputFrame = nullptr;
    float* auxInputFrame = nullptr;
    float* auxOutputFrame = nullptr;
    uint32_t inputCount = 0;
    uint32_t outputCount = 0;
    uint32_t auxInputCount = 0;
    uint32_t auxOutputCount = 0;
    ChannelPair mainPair;
    ChannelPair auxPair;
    uint32_t currentFrame = 0;
    HostTimeInfo* hostTime = nullptr;
    IMidiEventQueue* midiSource = nullptr;
};
