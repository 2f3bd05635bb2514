// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "pluginkernel/plugincore.h"

TEST(PluginCore, RegistersEighteenParametersAndOnePreset) {
    PluginCore core;
    EXPECT_EQ(core.parameterCount(), 18u);
    EXPECT_EQ(core.presetCount(), 1u);
    EXPECT_EQ(core.presetNameAt(0), "Factory Preset");
}
