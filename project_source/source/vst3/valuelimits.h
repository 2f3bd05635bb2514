// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace Oriel {

// A normalized value from a host brought into [0, 1] before any conversion:
// list parameters index their strings with it, so a stray value must never
// reach them. NaN has no position at all and reads as 0.
inline double clampNormalized (double normalized)
{
	if (!(normalized > 0.0))
		return 0.0;
	if (normalized > 1.0)
		return 1.0;
	return normalized;
}

// A plain value read back from a stored state, made safe for the kernel: a
// value outside the parameter's range is pulled to the nearest end, and NaN,
// which has no nearest end, becomes the default. Values inside the range,
// negative zero included, pass unchanged so that a state survives a round
// trip byte for byte.
inline double limitRestoredValue (double stored, double minValue, double maxValue,
                                  double defaultValue)
{
	if (std::isnan (stored))
		return defaultValue;
	if (stored < minValue)
		return minValue;
	if (stored > maxValue)
		return maxValue;
	return stored;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
