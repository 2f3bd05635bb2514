// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A keyed 64-bit value attached to a parameter; its reading is agreed
// between writer and reader.
struct AuxAttribute {
    uint32_t key = 0;
    uint64_t value = 0;
};
