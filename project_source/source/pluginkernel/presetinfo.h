// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One stored parameter value of a preset (an actual value).
struct PresetValue {
    uint32_t controlId = 0;
    double value = 0.0;
};

// A stored preset: its index, name and parameter values.
struct PresetInfo {
    PresetInfo(uint32_t presetIndex, std::string presetName)
        : index(presetIndex), name(std::move(presetName)) {}

    uint32_t index;
    std::string name;
    std::vector<PresetValue> presetParameters;
};
