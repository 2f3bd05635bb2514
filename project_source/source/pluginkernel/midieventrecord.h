// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One MIDI event as the kernel sees it; a value record, copied whole.
struct MidiEventRecord {
    uint32_t status = 0;  // 0x80 note off, 0x90 note on, 0xA0 poly pressure,
                          // 0xB0 control change, 0xD0 channel pressure, 0xE0 pitch bend
    uint32_t channel = 0;
    uint32_t data1 = 0;
    uint32_t data2 = 0;
    uint32_t sampleOffset = 0;
    // Room for further event data; nothing here reads it.
    uint32_t auxUintData1 = 0;
    uint32_t auxUintData2 = 0;
    int32_t auxIntData1 = 0;
    int32_t auxIntData2 = 0;
    double auxDoubleData1 = 0.0;
    double auxDoubleData2 = 0.0;
};
