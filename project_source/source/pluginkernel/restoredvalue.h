// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/pluginparameter.h"

// A value read back from a saved state as this parameter can hold it: inside
// its range, NaN as the default, and a list index whole, cut toward zero as
// the kernel reads it, so that a host's list shows the entry the kernel
// plays. A corrupt or hand-made state cannot push the kernel outside what it
// can render.
double restoredValue(const PluginParameter& parameter, double stored);
