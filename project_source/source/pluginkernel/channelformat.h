// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The kernel's numeric channel-layout code: 1 mono, 2 stereo, up to 26.
using ChannelFormat = uint32_t;

// Channel counts of the layout codes; unknown codes have no channels.
uint32_t channelCountOf(ChannelFormat format);

// A supported pairing of input and output layouts.
struct ChannelPair {
    ChannelFormat inputFormat = 2;
    ChannelFormat outputFormat = 2;
};
