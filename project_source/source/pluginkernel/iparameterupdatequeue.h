// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A per-parameter source of sample-accurate normalized values, attached by
// the shell for one block (implemented by the shell).
class IParameterUpdateQueue {
public:
    virtual ~IParameterUpdateQueue() = default;
    virtual uint32_t queueParameterId() = 0;
    // True, with the value, when there is a new value at that offset.
    virtual bool valueAtSample(uint32_t sampleOffset, double& normalizedValue) = 0;
    // Serves the next frame; true, with the value, when there is a new one.
    virtual bool nextValue(double& normalizedValue) = 0;
};
