// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The entry of a list of `count` entries that a normalized value names, as
// VST3 hosts and their list parameters map it: every entry owns an equal
// share of [0, 1] and the last one also owns 1. Automation, presets and the
// host's own display must all land on the same entry, so every path that
// turns a normalized list value into an entry goes through here.
inline uint32_t listIndexFromNormalized(double normalized, uint32_t count) {
    if (count == 0 || !(normalized > 0.0))  // also NaN
        return 0;
    const double scaled = normalized * static_cast<double>(count);
    const uint32_t last = count - 1;
    return scaled >= static_cast<double>(last) ? last : static_cast<uint32_t>(scaled);
}
