// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/restoredvalue.h"

#include <cmath>

double restoredValue(const PluginParameter& parameter, double stored) {
    const double value = parameter.sanitizedActual(stored);
    // Truncates after clamping, so a stored 2.7 on a list parameter restores as entry 2, never
    // rounded up.
    return parameter.kind == kUnsignedListParameter ? std::trunc(value) : value;
}
