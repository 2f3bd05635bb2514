// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// What the shell knows when processing (re)starts.
struct ResetRequest {
    double sampleRate = 44100.0;
    uint32_t sampleSizeValue = 16;
};
