// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A normalized value from a host brought into [0, 1] before any conversion:
// list parameters index their strings with it, so a stray value must never
// reach them. NaN has no position at all and reads as 0.
inline double clampNormalized(double normalized)
{
    if (!(normalized > 0.0))
        return 0.0;
    if (normalized > 1.0)
        return 1.0;
    return normalized;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
