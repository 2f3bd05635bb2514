// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One sub-block in sub-block mode. The channel arrays are the block's, not
// offset: a sub-block covers frames startFrame .. startFrame + subBlockLength - 1.
struct SubBlockInfo {
    const float* const* inputs = nullptr;
    float* const* outputs = nullptr;
    const float* const* auxInputs = nullptr;
    float* const* auxOutputs = nullptr;
    uint32_t inputCount = 0;
    uint32_t outputCount = 0;
    uint32_t auxInputCount = 0;
    uint32_t auxOutputCount = 0;
    uint32_t subBlockIndex = 0;
    uint32_t subBlockLength = 0;
    uint32_t startFrame = 0;
    double timeSeconds = 0.0;
    double tempoBpm = 0.0;
    double timeSignatureNumerator = 0.0;
    uint32_t timeSignatureDenominator = 0;
};
