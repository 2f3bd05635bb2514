// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Host time for one processing call. The frame driver advances frameIndex
// and timeSeconds frame by frame.
struct HostTimeInfo {
    uint64_t frameIndex = 0;
    double timeSeconds = 0.0;
    double tempoBpm = 0.0;
    float timeSignatureNumerator = 0.0f;
    uint32_t timeSignatureDenominator = 0;
    // Further transport values; the shell leaves them zero.
    double positionBeats = 0.0;
    double barStartBeats = 0.0;
    double cycleStartBeats = 0.0;
    double cycleEndBeats = 0.0;
    uint32_t transportState = 0;
    // The shell's copy of the descriptor's sample-accurate automation flag.
    bool sampleAccurateAutomation = false;
};
