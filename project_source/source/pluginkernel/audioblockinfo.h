// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "pluginkernel/channelformat.h"
#include "pluginkernel/hosttimeinfo.h"
#include "pluginkernel/imidieventqueue.h"

// One host processing call as the shell hands it to renderBuffer.
struct AudioBlockInfo {
    const float* const* inputs = nullptr;
    float* const* outputs = nullptr;
    const float* const* auxInputs = nullptr;   // may be null
    float* const* auxOutputs = nullptr;        // may be null
    uint32_t inputCount = 0;
    uint32_t outputCount = 0;
    uint32_t auxInputCount = 0;
    uint32_t auxOutputCount = 0;
    uint32_t frameCount = 0;
    ChannelPair mainPair;
    ChannelPair auxPair;
    HostTimeInfo* hostTime = nullptr;
    IMidiEventQueue* midiSource = nullptr;     // may be null
};
