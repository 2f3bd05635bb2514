// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/bypassedblock.h"

#include <cstring>

#include "pluginkernel/samplecleaning.h"

void writeBypassedBlock(const AudioBlockInfo& block) {
    for (uint32_t c = 0; c < block.outputCount; ++c) {
        float* out = block.outputs[c];
        // A mono input feeds every output, as the running effect does; an
        // output without an input of its own gets silence.
        const float* in = block.inputCount == 1 ? block.inputs[0]
                          : c < block.inputCount ? block.inputs[c]
                                                 : nullptr;
        if (!in) {
            std::memset(out, 0, block.frameCount * sizeof(float));
            continue;
        }
        // Every ordinary sample passes bit for bit; what the effect takes
        // as silence (NaN, infinity, tiny values) comes out as 0, as it does
        // from the running effect.
        for (uint32_t i = 0; i < block.frameCount; ++i)
            out[i] = isAudibleSample(in[i]) ? in[i] : 0.0f;
    }
}
