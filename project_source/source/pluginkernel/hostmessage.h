// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A message from the kernel to the host side.
struct HostMessage {
    enum Code : uint32_t { ParameterUpdates = 0 };

    struct ParameterUpdate {
        uint32_t controlId = 0;
        double actualValue = 0.0;
    };

    uint32_t code = ParameterUpdates;
    std::vector<ParameterUpdate> parameterUpdates;
};
