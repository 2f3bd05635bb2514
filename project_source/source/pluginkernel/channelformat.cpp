// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/channelformat.h"

uint32_t channelCountOf(ChannelFormat format) {
    static constexpr uint32_t kCounts[27] = {0, 1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 7, 8, 8,
                                             8, 9, 9, 10, 10, 11, 12, 0, 12, 13, 13, 14, 24};
    // Codes from 27 up lie past the table and give 0; the check keeps the index inside its 27
    // entries.
    return format < 27 ? kCounts[format] : 0;
}
